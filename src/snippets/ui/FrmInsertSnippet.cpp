/*
 * Builds the Insert Snippet dialog and keeps its preview in step with the entered values.
 * SetSnippet fills the field list, an empty value per field and the preview, and sets the
 * cancelled flag again. Choosing a field loads its stored value into the edit box. Editing that
 * box stores the value under the field's name and recomputes InsertText through FillInSnippet.
 * Only the Insert button clears the cancelled flag.
 */
#include "snippets/ui/FrmInsertSnippet.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "snippets/CSnippet.h"
#include "snippets/ui/SnippetText.h"
#include "ui/WindowHelpers.h"

FrmInsertSnippet::FrmInsertSnippet(QWidget* parent) : QDialog(parent) {
  BuildWindow();
  Connect();
  ApplyCompatibleLook(this);
}

void FrmInsertSnippet::BuildWindow() {
  setObjectName("FrmInsertSnippet");
  setWindowTitle(QStringLiteral("Insert Snippet"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* label1 = Place(new QLabel(QStringLiteral("Click on any fields you wish to fill in the "
                                                 "left-hand list-box and enter a value in to the "
                                                 "right-hand input box. Click the Code tab to "
                                                 "preview the code."),
                                  this),
                       "Label1", 7, 7, 274, 43);
  label1->setWordWrap(true);
  // The help text takes the lines the font in use needs; what follows moves down with it.
  const int below = std::max(0, label1->heightForWidth(label1->width()) - label1->height());
  label1->resize(label1->width(), label1->height() + below);
  setFixedSize(295, 278 + below);

  tabMain = Place(new QTabWidget(this), "tabMain", 7, 56 + below, 281, 183);
  auto* fields = new QWidget;
  fields->setObjectName("picTabs0");
  auto* lblFields = Place(new QLabel(QStringLiteral("Fields:"), fields), "lblFields", 7, 7, 120, 14);
  lstFields = Place(new QListWidget(fields), "lstFields", 7, 21, 120, 121);
  SetLabelFor(lblFields, lstFields);
  auto* lblValue = Place(new QLabel(QStringLiteral("Value:"), fields), "lblValue", 133, 7, 134, 14);
  txtValue = Place(new QLineEdit(fields), "txtValue", 133, 21, 134, 19);
  lblValue->setBuddy(txtValue);
  auto* code = new QWidget;
  code->setObjectName("picTabs1");
  auto* lblPreview =
      Place(new QLabel(QStringLiteral("Code Preview:"), code), "lblPreview", 7, 7, 260, 14);
  txtPreview = Place(new QPlainTextEdit(code), "txtPreview", 7, 21, 260, 120);
  lblPreview->setBuddy(txtPreview);
  txtPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtPreview->setReadOnly(true);
  tabMain->addTab(fields, QStringLiteral("Fields"));
  tabMain->addTab(code, QStringLiteral("Code"));

  cmdInsert =
      Place(new QPushButton(QStringLiteral("Insert"), this), "cmdInsert", 98, 245 + below, 92, 25);
  cmdInsert->setDefault(true);
  cmdCancel =
      Place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", 196, 245 + below, 92, 25);
}

void FrmInsertSnippet::Connect() {
  connect(lstFields, &QListWidget::itemClicked, this, &FrmInsertSnippet::FieldClicked);
  // itemClicked covers a click on the row already chosen. currentRowChanged covers arrow keys and
  // the setCurrentRow in SetSnippet.
  connect(lstFields, &QListWidget::currentRowChanged, this, &FrmInsertSnippet::FieldClicked);
  // textEdited, not textChanged, so the setText in FieldClicked is not taken as a typed value.
  connect(txtValue, &QLineEdit::textEdited, this, &FrmInsertSnippet::ValueChanged);
  connect(cmdInsert, &QPushButton::clicked, this, [this] {
    m_bCancelled = false;
    accept();
  });
  // Cancel, Escape and the close box all leave IsCancelled true.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmInsertSnippet::SetSnippet(std::shared_ptr<const CSnippet> snippet) {
  snippet_ = std::move(snippet);
  m_bCancelled = true;
  values_.clear();
  lstFields->clear();
  for (const auto& field : snippet_->Fields()) {
    lstFields->addItem(FromCp1252(field->FieldName()));
    // operator[] creates an empty value under each name. Two fields with the same name share one
    // entry and so one value.
    values_[field->FieldName()];
  }
  lstFields->setCurrentRow(0);
  ComputePreview();
}

void FrmInsertSnippet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  txtValue->setFocus();
}

void FrmInsertSnippet::FieldClicked() {
  const QListWidgetItem* item = lstFields->currentItem();
  if (!item) return;
  txtValue->setText(FromCp1252(values_[ToCp1252(item->text())]));
  txtValue->selectAll();
  // Focus moves only when the dialog is visible; before that, showEvent gives it focus.
  if (isVisible()) txtValue->setFocus();
}

void FrmInsertSnippet::ValueChanged(const QString& text) {
  const QListWidgetItem* item = lstFields->currentItem();
  if (!item) return;
  values_[ToCp1252(item->text())] = ToCp1252(text);
  ComputePreview();
}

void FrmInsertSnippet::ComputePreview() {
  m_sInsertText = FillInSnippet(*snippet_, values_);
  // The preview shows ShownText of the result, while InsertText keeps the bytes FillInSnippet
  // produced.
  txtPreview->setPlainText(ShownText(m_sInsertText));
}
