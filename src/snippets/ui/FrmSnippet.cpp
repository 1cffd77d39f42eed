/*
 * Runs the window that edits one snippet: label, category, body text and its fields (shown as
 * tags). The window works on its own clone, snippet_, which every edit updates at once and which
 * the caller reads back after exec. Field rows carry each field's collection key, which
 * SelectedField uses. Save refuses names and a body the snippet file could not read back, and only
 * then clears the cancelled flag.
 */
#include "snippets/ui/FrmSnippet.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "snippets/CSnippet.h"
#include "snippets/SnippetFile.h"
#include "snippets/ui/SnippetText.h"
#include "ui/Dialogs.h"
#include "ui/WindowHelpers.h"

namespace {
constexpr int kSnippetWindowWidth = 323;
// The collapsed height ends just below the button row (210 + 25 = 235). The expanded height also
// takes in the Tags frame (245 + 169 = 414).
constexpr int kCollapsedHeight = 241;
constexpr int kExpandedHeight = 421;
// List items carry their field's key.
constexpr int kFieldKeyRole = Qt::UserRole;

// A label naming `buddy` for assistive tools.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, int x, int y,
                 QWidget* buddy) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->move(x, y);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// snippet_ starts as an empty snippet, so the edit slots have an object even before SetSnippet.
FrmSnippet::FrmSnippet(QWidget* parent) : QDialog(parent), snippet_(std::make_shared<CSnippet>()) {
  BuildWindow();
  Connect();
}

void FrmSnippet::BuildWindow() {
  setObjectName("FrmSnippet");
  setWindowTitle(QStringLiteral("Add Snippet"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  txtLabel = Place(new QLineEdit(this), "txtLabel", 84, 7, 232, 20);
  AddLabel(this, "lblLabel", QStringLiteral("Label:"), 7, 7, txtLabel);
  txtCategory = Place(new QLineEdit(this), "txtCategory", 84, 33, 232, 20);
  AddLabel(this, "lblCategory", QStringLiteral("Category:"), 7, 33, txtCategory);
  txtText = Place(new QPlainTextEdit(this), "txtText", 7, 77, 309, 127);
  AddLabel(this, "lblText", QStringLiteral("Text:"), 7, 63, txtText);
  txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab goes on to the next control, as in every other box of the window.
  txtText->setTabChangesFocus(true);
  cmdMore = Place(new QPushButton(QStringLiteral("&Tags >>"), this), "cmdMore", 7, 210, 78, 25);
  cmdSave = Place(new QPushButton(QStringLiteral("&Save"), this), "cmdSave", 154, 210, 78, 25);
  cmdCancel = Place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", 238, 210, 78, 25);
  // Keeps Save and Tags from becoming the default button when they take focus.
  cmdSave->setAutoDefault(false);
  cmdMore->setAutoDefault(false);

  // Inside the frame, placed relative to it (the window's places less the frame's).
  fraTags = Place(new QGroupBox(QStringLiteral("Tags"), this), "fraTags", 7, 245, 309, 169);
  cmdTagAdd = Place(new QPushButton(QStringLiteral("&Add"), fraTags), "cmdTagAdd", 7, 21, 64, 25);
  cmdTagSave =
      Place(new QPushButton(QStringLiteral("&Save"), fraTags), "cmdTagSave", 74, 21, 64, 25);
  cmdTagDelete =
      Place(new QPushButton(QStringLiteral("&Delete"), fraTags), "cmdTagDelete", 141, 21, 64, 25);
  cmdTagInsert =
      Place(new QPushButton(QStringLiteral("&Insert"), fraTags), "cmdTagInsert", 208, 21, 64, 25);
  for (QPushButton* button : {cmdTagAdd, cmdTagSave, cmdTagDelete, cmdTagInsert})
    button->setAutoDefault(false);
  // Add and Save wait for a field name (TagLabelChanged), and Insert waits for a listed field
  // (EnableTagInsert). Delete stays enabled and does nothing without a selection.
  cmdTagAdd->setEnabled(false);
  cmdTagSave->setEnabled(false);
  cmdTagInsert->setEnabled(false);
  lvwTags = Place(new QListWidget(fraTags), "lvwTags", 7, 56, 141, 106);
  txtTagLabel = Place(new QLineEdit(fraTags), "txtTagLabel", 154, 70, 148, 19);
  AddLabel(fraTags, "lblTagLabel", QStringLiteral("Label:"), 154, 56, txtTagLabel);
  txtTagDataType =
      Place(new QLineEdit(QStringLiteral("0"), fraTags), "txtTagDataType", 154, 105, 92, 19);
  AddLabel(fraTags, "lblTagDataType", QStringLiteral("Data Type:"), 154, 91, txtTagDataType);
  lvwTags->setAccessibleName(QStringLiteral("Tags"));
  ShowTags(false);
}

void FrmSnippet::Connect() {
  connect(txtLabel, &QLineEdit::textEdited, this,
          [this](const QString& text) { snippet_->SetLabel(ToCp1252(text)); });
  connect(txtCategory, &QLineEdit::textEdited, this,
          [this](const QString& text) { snippet_->SetCategory(ToCp1252(text)); });
  connect(txtText, &QPlainTextEdit::textChanged, this,
          [this] { snippet_->SetText(TypedText(txtText->toPlainText())); });
  // The frame's state is read from the window's height: at the collapsed height it opens,
  // otherwise it closes.
  connect(cmdMore, &QPushButton::clicked, this, [this] { ShowTags(height() <= kCollapsedHeight); });
  connect(txtTagLabel, &QLineEdit::textChanged, this, &FrmSnippet::TagLabelChanged);
  connect(txtTagDataType, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Each keystroke replaces the box with what SnippetDataType makes of it. E.g. typing "40000"
    // or a letter shows 0.
    txtTagDataType->setText(QString::number(SnippetDataType(ToCp1252(text))));
  });
  connect(lvwTags, &QListWidget::itemClicked, this, &FrmSnippet::TagClicked);
  connect(cmdTagAdd, &QPushButton::clicked, this, &FrmSnippet::TagAdd);
  connect(cmdTagSave, &QPushButton::clicked, this, &FrmSnippet::TagSave);
  connect(cmdTagDelete, &QPushButton::clicked, this, &FrmSnippet::TagDelete);
  connect(cmdTagInsert, &QPushButton::clicked, this, &FrmSnippet::TagInsert);
  connect(cmdSave, &QPushButton::clicked, this, &FrmSnippet::Save);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSnippet::SetSnippet(const CSnippet& snippet) {
  snippet_ = snippet.Clone();
  txtLabel->setText(FromCp1252(snippet_->Label()));
  txtCategory->setText(FromCp1252(snippet_->Category()));
  txtText->setPlainText(ShownText(snippet_->Text()));
  lvwTags->clear();
  for (const auto& field : snippet_->Fields()) {
    auto* item = new QListWidgetItem(FromCp1252(field->FieldName()), lvwTags);
    item->setData(kFieldKeyRole, field->Index());
  }
  EnableTagInsert();
}

// The taller window shows the Tags frame below the buttons.
void FrmSnippet::ShowTags(bool shown) {
  setFixedSize(kSnippetWindowWidth, shown ? kExpandedHeight : kCollapsedHeight);
  cmdMore->setText(shown ? QStringLiteral("&Tags <<") : QStringLiteral("&Tags >>"));
}

void FrmSnippet::TagLabelChanged() {
  // A name made only of blanks does not count.
  const bool named = !txtTagLabel->text().trimmed().isEmpty();
  cmdTagAdd->setEnabled(named);
  cmdTagSave->setEnabled(named);
}

std::shared_ptr<CSnippetField> FrmSnippet::SelectedField() const {
  const QListWidgetItem* item = lvwTags->currentItem();
  // The row's key, not its position, finds the field.
  return item ? snippet_->Fields().Peek(item->data(kFieldKeyRole).toInt()) : nullptr;
}

void FrmSnippet::TagClicked() {
  if (const auto field = SelectedField()) {
    txtTagLabel->setText(FromCp1252(field->FieldName()));
    txtTagDataType->setText(QString::number(field->DataType()));
  }
}

void FrmSnippet::TagAdd() {
  const std::string name = ToCp1252(txtTagLabel->text());
  if (!AcceptName(QStringLiteral("field name"), txtTagLabel->text())) return;
  // When FindItem finds the name among the fields, no field or row is added.
  if (!snippet_->Fields().FindItem(name)) {
    CSnippetField& field =
        snippet_->AddField(name, SnippetDataType(ToCp1252(txtTagDataType->text())));
    auto* item = new QListWidgetItem(txtTagLabel->text(), lvwTags);
    // The row takes the key AddField gave the field, so SelectedField reaches it later.
    item->setData(kFieldKeyRole, field.Index());
    lvwTags->setCurrentItem(item);
  }
  EnableTagInsert();
}

void FrmSnippet::TagSave() {
  const auto field = SelectedField();
  if (!field || !AcceptName(QStringLiteral("field name"), txtTagLabel->text())) return;
  field->SetFieldName(ToCp1252(txtTagLabel->text()));
  field->SetDataType(SnippetDataType(ToCp1252(txtTagDataType->text())));
  lvwTags->currentItem()->setText(txtTagLabel->text());
}

void FrmSnippet::TagDelete() {
  const auto field = SelectedField();
  if (!field) return;
  // The row is removed first, then the field by its key. With rows left, the first becomes
  // current; otherwise the boxes go back to empty and 0.
  delete lvwTags->takeItem(lvwTags->currentRow());
  snippet_->Fields().Delete(field->Index());
  if (lvwTags->count() == 0) {
    txtTagLabel->clear();
    txtTagDataType->setText(QStringLiteral("0"));
  } else {
    lvwTags->setCurrentRow(0);
  }
  EnableTagInsert();
}

void FrmSnippet::TagInsert() {
  const auto field = SelectedField();
  if (!field) return;
  // Inserts the same "<name>" that FillInSnippet later replaces.
  txtText->insertPlainText(QStringLiteral("<") + FromCp1252(field->FieldName()) +
                           QStringLiteral(">"));
  txtText->setFocus();
}

void FrmSnippet::EnableTagInsert() {
  cmdTagInsert->setEnabled(lvwTags->count() > 0);
}

bool FrmSnippet::AcceptName(const QString& what, const QString& name) {
  // An empty problem means the name reads back; otherwise the reason follows the message.
  const std::string problem = SnippetNameProblem(ToCp1252(name));
  if (problem.empty()) return true;
  Dialogs::Current().Message(this,
                             QStringLiteral("The %1 \"%2\" cannot be stored in a snippet file. %3")
                                 .arg(what, name, FromCp1252(problem)),
                             Dialogs::Buttons::Ok, Dialogs::Icon::Warning, windowTitle());
  return false;
}

void FrmSnippet::Save() {
  if (!AcceptName(QStringLiteral("label"), txtLabel->text()) ||
      !AcceptName(QStringLiteral("category"), txtCategory->text()))
    return;
  // The first field name that fails stops the save.
  for (const auto& field : snippet_->Fields())
    if (!AcceptName(QStringLiteral("field name"), FromCp1252(field->FieldName()))) return;
  if (BodyStartsWithFieldLine(snippet_->Text())) {
    Dialogs::Current().Message(this,
                               QStringLiteral("The text cannot begin with a \"/** field ... */\" "
                                              "line: the snippet file would read it as a field."),
                               Dialogs::Buttons::Ok, Dialogs::Icon::Warning, windowTitle());
    return;
  }
  // Cancel goes through reject and never clears this flag.
  m_bCancelled = false;
  accept();
}
