/*
 * Turns a block's comma-separated problem codes into the text of a small fixed-size dialog.
 * ErrorCodes splits the string into numbers, and ErrorsText looks each number up in the table
 * below, joining the titles and descriptions it finds. SetErrors puts that text into the read-only
 * box, and ShownText reads back what the box holds. The dialog changes nothing: Done only closes
 * it.
 */
#include "insertion/FrmStructureErrors.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "analysis/CBlock.h"
#include "ui/WindowHelpers.h"

namespace {

// One problem the checks can report: the code they use for it, and the title and description the
// dialog shows for it.
struct ErrorEntry {
  int code;
  const char* title;
  const char* description;
};

// Code 3's title says "Error 2" too: users know the messages by these words.
constexpr ErrorEntry kEntries[] = {
    {kProblemNoEndMarker, "Error 1: Missing End Marker",
     "The ending marker for the structure was not found."},
    {kProblemExtraClosing, "Error 2: Missing Block Begin",
     "A required opening brace \"{\" was not found."},
    {kProblemExtraOpening, "Error 2: Missing Block End",
     "A required closing brace \"}\" was not found."},
};

}  // namespace

FrmStructureErrors::FrmStructureErrors(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmStructureErrors"));
  setWindowTitle(QStringLiteral("Errors Found"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Every widget below is placed at fixed pixel coordinates, so the dialog cannot be resized
  // without moving them too.
  setFixedSize(312, 206);
  Label1 = Place(new QLabel(QStringLiteral("The following errors were found:"), this), "Label1", 7,
                 7, 295, 16);
  txtErrors = Place(new QPlainTextEdit(this), "txtErrors", 7, 28, 295, 141);
  txtErrors->setReadOnly(true);
  txtErrors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Label1->setBuddy(txtErrors);
  cmdDone = Place(new QPushButton(QStringLiteral("Done"), this), "cmdDone", 217, 175, 85, 25);
  cmdDone->setDefault(true);
  connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
  cmdDone->setFocus();
}

std::vector<int> FrmStructureErrors::ErrorCodes(const std::string& errorString) {
  std::vector<int> codes;
  // QString::split keeps empty parts, so an empty string gives one empty part, which reads as the
  // code 0.
  const QStringList parts =
      QString::fromLatin1(errorString.data(), qsizetype(errorString.size())).split(',');
  // Example: "1, x,3" splits into "1", " x" and "3", which trim and convert to 1, 0 and 3.
  for (const QString& part : parts)
    codes.push_back(part.trimmed().toInt());  // 0 when not a number
  return codes;
}

QString FrmStructureErrors::ErrorsText(const std::string& errorString) {
  QString text;
  // The outer loop follows the string, so entries come out in the codes' order, and a code given
  // twice is shown twice; a code with no table entry, such as 0, adds nothing.
  for (const int code : ErrorCodes(errorString))
    for (const ErrorEntry& entry : kEntries)
      if (entry.code == code)
        text += QLatin1String(entry.title) + QLatin1String("\r\n") +
                QLatin1String(entry.description) + QLatin1String("\r\n\r\n");
  return text;
}

void FrmStructureErrors::SetErrors(const std::string& errorString) {
  // The text box keeps its lines apart by LF.
  txtErrors->setPlainText(
      ErrorsText(errorString).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QString FrmStructureErrors::ShownText() const {
  return txtErrors->toPlainText();
}
