/*
 * Implements the `Dialogs` interface with Qt's message box, file, colour and folder dialogs, and
 * holds the program-wide choice of instance. `Install` sets the `installed` pointer (not owned),
 * and `Current` returns it when set, or else a static `QtDialogs`. The helpers map the interface's
 * enums to `QMessageBox` flags and back, and set up a `QFileDialog` from a `FileRequest` before
 * running it.
 */
#include "ui/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Set by `Install`; null means `Current` gives the real dialogs.
Dialogs* installed = nullptr;

QMessageBox::StandardButtons ToStandardButtons(Dialogs::Buttons buttons) {
  using B = QMessageBox;
  switch (buttons) {
    case Dialogs::Buttons::Ok:
      return B::Ok;
    case Dialogs::Buttons::OkCancel:
      return B::Ok | B::Cancel;
    case Dialogs::Buttons::YesNo:
      return B::Yes | B::No;
    case Dialogs::Buttons::YesNoCancel:
      return B::Yes | B::No | B::Cancel;
    case Dialogs::Buttons::RetryCancel:
      return B::Retry | B::Cancel;
    case Dialogs::Buttons::AbortRetryIgnore:
      return B::Abort | B::Retry | B::Ignore;
  }
  // Reached only for a value outside the enum.
  return B::Ok;
}

QMessageBox::Icon ToMessageIcon(Dialogs::Icon icon) {
  switch (icon) {
    case Dialogs::Icon::None:
      return QMessageBox::NoIcon;
    case Dialogs::Icon::Information:
      return QMessageBox::Information;
    case Dialogs::Icon::Warning:
      return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
      return QMessageBox::Critical;
    case Dialogs::Icon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

Dialogs::Answer ToAnswer(int button) {
  switch (button) {
    case QMessageBox::Ok:
      return Dialogs::Answer::Ok;
    case QMessageBox::Yes:
      return Dialogs::Answer::Yes;
    case QMessageBox::No:
      return Dialogs::Answer::No;
    case QMessageBox::Retry:
      return Dialogs::Answer::Retry;
    case QMessageBox::Abort:
      return Dialogs::Answer::Abort;
    case QMessageBox::Ignore:
      return Dialogs::Answer::Ignore;
    // Any other result, including Cancel itself, reads as Cancel.
    default:
      return Dialogs::Answer::Cancel;
  }
}

// Sets up a file dialog from a request; the caller runs it.
void Prepare(QFileDialog& dialog, const Dialogs::FileRequest& request) {
  dialog.setWindowTitle(request.title);
  const QStringList filters = QtDialogs::NameFilters(request.filter);
  dialog.setNameFilters(filters);
  // `filterIndex` is 1-based: with two filters, only 1 and 2 select one, and any other value
  // leaves Qt's first filter chosen.
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  if (!request.initialFolder.isEmpty()) dialog.setDirectory(request.initialFolder);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
  // A rejected dialog, or one accepted with no file, counts as cancelled; otherwise the first
  // selected file is the answer.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace

Dialogs& Dialogs::Current() {
  // Built on the first call and kept for the program's lifetime, so installing nullptr always has
  // real dialogs to fall back on.
  static QtDialogs real;
  return installed ? *installed : real;
}

void Dialogs::Install(Dialogs* dialogs) {
  installed = dialogs;
}

void Dialogs::ShowFailure(QWidget* parent, int number, const QString& description,
                          const QString& title) {
  // The number and description are joined by CR LF, giving "42\r\ntext", and the title defaults to
  // the application's name.
  Current().Message(parent, QString::number(number) + "\r\n" + description, Buttons::Ok, Icon::None,
                    title.isEmpty() ? QApplication::applicationName() : title);
}

Dialogs::Answer QtDialogs::Message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                                   const QString& title) {
  QMessageBox box(ToMessageIcon(icon), title, text, ToStandardButtons(buttons), parent);
  return ToAnswer(box.exec());
}

std::optional<QString> QtDialogs::OpenFile(QWidget* parent, const FileRequest& request) {
  QFileDialog dialog(parent);
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // With `fileMustExist` the user can pick only an existing file; otherwise any name is accepted.
  dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  return RunFileDialog(dialog);
}

std::optional<QString> QtDialogs::SaveFile(QWidget* parent, const FileRequest& request) {
  QFileDialog dialog(parent);
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The option is inverted: when `overwritePrompt` is true, Qt keeps its overwrite confirmation.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  return RunFileDialog(dialog);
}

std::optional<QColor> QtDialogs::Color(QWidget* parent, const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent);
  // `QColorDialog::getColor` returns an invalid colour when the user cancels.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<QString> QtDialogs::Folder(QWidget* parent, const QString& title,
                                         const QString& initialFolder) {
  const QString folder = QFileDialog::getExistingDirectory(parent, title, initialFolder);
  // An empty path means the user cancelled.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

QStringList QtDialogs::NameFilters(const QString& filter) {
  // The parts come in description/pattern pairs. A trailing description without patterns is
  // dropped.
  const QStringList parts = filter.split('|');
  QStringList result;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    // Qt separates patterns with blanks, while the request uses ';': "*.con;*.txt" becomes "*.con
    // *.txt".
    patterns.replace(';', ' ');
    const QString suffix = " (" + patterns + ")";
    // Descriptions often show their patterns already: "Scripts (*.con)|*.con".
    result << (parts[i].endsWith("(" + patterns + ")") ? parts[i] : parts[i] + suffix);
  }
  return result;
}
