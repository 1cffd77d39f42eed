/*
 * Runs a non-modal Find and Replace tool window with Find, Replace and Goto tabs. The tab bar's
 * index selects the page of picTabs_ and, through TabClick, which buttons show, so kFind, kReplace
 * and kGoto follow the order in which the pages are added. Each press reads the editor anew
 * through currentEditor_, copies the active page's text and options into it, and lets the editor
 * find or replace. The Goto page's block list follows the parser of editor_, which SetEditor sets.
 * Parser events start the zero-delay refill_ timer, or mark the list stale while the window is
 * hidden, and FillBlockList rebuilds the list. Closing only hides the window.
 */
#include "app/FrmFindReplace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/CParser.h"
#include "app/AppIdentity.h"
#include "editor/CONEditor.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/TextEncoding.h"

namespace {

const char* const kGotoCharacter = "Character";
const char* const kGotoLine = "Line";
const char* const kGotoBlock = "Block";

// Widgets made by these helpers have no parent until a layout places them; from then on the dialog
// owns them.
QLineEdit* NamedLineEdit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QLatin1String(name));
  return edit;
}

QCheckBox* NamedCheckBox(const char* name, const char* caption) {
  auto* box = new QCheckBox(QLatin1String(caption));
  box->setObjectName(QLatin1String(name));
  return box;
}

QLabel* NamedLabel(const char* name, const char* caption, QWidget* buddy) {
  auto* label = new QLabel(QLatin1String(caption));
  label->setObjectName(QLatin1String(name));
  label->setBuddy(buddy);
  return label;
}

QPushButton* NamedButton(const char* name, const char* caption) {
  auto* button = new QPushButton(QLatin1String(caption));
  button->setObjectName(QLatin1String(name));
  // Turned off so that Enter goes only to the button that TabClick makes the default.
  button->setAutoDefault(false);
  return button;
}

// A number typed into the Goto box, 0 when there is none.
long long GotoNumber(const QString& text) {
  // Empty or unparsable text gives 0. The validator allows at most 12 digits, which fits in long
  // long.
  bool ok = false;
  const long long value = text.toLongLong(&ok);
  return ok ? value : 0;
}

}  // namespace

FrmFindReplace::FrmFindReplace(QWidget* mainWindow, std::function<CONEditor*()> currentEditor)
    : QDialog(mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      currentEditor_(std::move(currentEditor)),
      refill_(new QTimer(this)) {
  setObjectName(QStringLiteral("FrmFindReplace"));
  setWindowTitle(QStringLiteral("Find and Replace"));
  setModal(false);
  BuildWidgets();
  ConnectWidgets();
  // Single-shot with no delay: each parser event in a burst restarts the timer, so the burst leads
  // to one refill.
  refill_->setSingleShot(true);
  refill_->setInterval(0);
  ChangeTab(kFind);
}

FrmFindReplace::~FrmFindReplace() {
  // Removes the parser handlers, whose lambdas hold this window.
  DisconnectParser();
}

// --- Widgets

void FrmFindReplace::BuildWidgets() {
  tabMain_ = new QTabBar;
  tabMain_->setObjectName(QStringLiteral("tabMain"));
  tabMain_->addTab(QStringLiteral("&Find"));
  tabMain_->addTab(QStringLiteral("&Replace"));
  tabMain_->addTab(QStringLiteral("&Goto"));
  picTabs_ = new QStackedWidget;
  picTabs_->setObjectName(QStringLiteral("picTabs"));
  picTabs_->addWidget(BuildFindPage());
  picTabs_->addWidget(BuildReplacePage());
  picTabs_->addWidget(BuildGotoPage());

  cmdReplace_ = NamedButton("cmdReplace", "Replace");
  cmdReplaceAll_ = NamedButton("cmdReplaceAll", "Replace All");
  cmdFindNext_ = NamedButton("cmdFindNext", "Find Next");
  cmdGoto_ = NamedButton("cmdGoto", "Goto");
  cmdCancel_ = NamedButton("cmdCancel", "Cancel");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {cmdFindNext_, cmdGoto_, cmdReplace_, cmdReplaceAll_, cmdCancel_})
    buttons->addWidget(button);
  buttons->addStretch();

  auto* pages = new QVBoxLayout;
  pages->addWidget(tabMain_);
  pages->addWidget(picTabs_);
  pages->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(pages, 1);
  layout->addLayout(buttons);
  // The window takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* FrmFindReplace::BuildFindPage() {
  auto* page = new QWidget;
  txtFindFindWhat_ = NamedLineEdit("txtFindFindWhat");
  chkFindMatchCase_ = NamedCheckBox("chkFindMatchCase", "Match case");
  chkFindWholeWord_ = NamedCheckBox("chkFindWholeWord", "Find whole words only");
  auto* layout = new QGridLayout(page);
  layout->addWidget(NamedLabel("lblFindFindWhat", "Find what:", txtFindFindWhat_), 0, 0);
  layout->addWidget(txtFindFindWhat_, 0, 1);
  layout->addWidget(chkFindMatchCase_, 1, 1);
  layout->addWidget(chkFindWholeWord_, 2, 1);
  txtFindFindWhat_->setMinimumWidth(txtFindFindWhat_->fontMetrics().averageCharWidth() * 36);
  return page;
}

QWidget* FrmFindReplace::BuildReplacePage() {
  auto* page = new QWidget;
  txtReplaceFindWhat_ = NamedLineEdit("txtReplaceFindWhat");
  txtReplaceReplaceWith_ = NamedLineEdit("txtReplaceReplaceWith");
  chkReplaceMatchCase_ = NamedCheckBox("chkReplaceMatchCase", "Match case");
  chkReplaceWholeWord_ = NamedCheckBox("chkReplaceWholeWord", "Find whole words only");
  auto* layout = new QGridLayout(page);
  layout->addWidget(NamedLabel("lblReplaceFindWhat", "Find what:", txtReplaceFindWhat_), 0, 0);
  layout->addWidget(txtReplaceFindWhat_, 0, 1);
  layout->addWidget(NamedLabel("lblReplaceReplaceWith", "Replace with:", txtReplaceReplaceWith_), 1,
                    0);
  layout->addWidget(txtReplaceReplaceWith_, 1, 1);
  layout->addWidget(chkReplaceMatchCase_, 2, 1);
  layout->addWidget(chkReplaceWholeWord_, 3, 1);
  return page;
}

QWidget* FrmFindReplace::BuildGotoPage() {
  auto* page = new QWidget;
  cboGoto_ = new QComboBox;
  cboGoto_->setObjectName(QStringLiteral("cboGoto"));
  cboGoto_->addItems({kGotoCharacter, kGotoLine, kGotoBlock});
  // Lines are what a user goes to most (a compiler's message, a finding).
  cboGoto_->setCurrentText(kGotoLine);
  txtGoto_ = NamedLineEdit("txtGoto");
  // Digits only: a position or a line number.
  txtGoto_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,12}")), txtGoto_));
  cboGotoBlock_ = new QComboBox;
  cboGotoBlock_->setObjectName(QStringLiteral("cboGotoBlock"));
  cboGotoBlock_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cboGotoBlock_->setMinimumContentsLength(24);
  cboGotoBlock_->setAccessibleName(QLatin1String(kGotoBlock));
  auto* layout = new QGridLayout(page);
  layout->addWidget(NamedLabel("lblGoto", "Goto:", cboGoto_), 0, 0);
  layout->addWidget(cboGoto_, 0, 1);
  layout->addWidget(txtGoto_, 1, 1);
  // Shares cell (1, 1) with txtGoto_; ShowGotoBox shows one of the two at a time.
  layout->addWidget(cboGotoBlock_, 1, 1);
  layout->setRowStretch(2, 1);
  cboGotoBlock_->hide();
  return page;
}

void FrmFindReplace::ConnectWidgets() {
  connect(tabMain_, &QTabBar::currentChanged, this, &FrmFindReplace::TabClick);
  connect(cmdFindNext_, &QPushButton::clicked, this, &FrmFindReplace::FindNextClick);
  connect(cmdReplace_, &QPushButton::clicked, this, &FrmFindReplace::ReplaceClick);
  connect(cmdReplaceAll_, &QPushButton::clicked, this, &FrmFindReplace::ReplaceAllClick);
  connect(cmdGoto_, &QPushButton::clicked, this, &FrmFindReplace::GotoClick);
  connect(cmdCancel_, &QPushButton::clicked, this, &FrmFindReplace::reject);
  connect(cboGoto_, &QComboBox::currentIndexChanged, this, &FrmFindReplace::ShowGotoBox);
  connect(refill_, &QTimer::timeout, this, &FrmFindReplace::FillBlockList);
}

// --- Tabs

void FrmFindReplace::ChangeTab(int tab) {
  // setCurrentIndex emits currentChanged only on a change, so when the tab is already current,
  // TabClick runs directly.
  if (tabMain_->currentIndex() == tab)
    TabClick(tab);
  else
    tabMain_->setCurrentIndex(tab);
}

void FrmFindReplace::SetFindText(const QString& text) {
  txtFindFindWhat_->setText(text);
}

// Find and Replace carry their texts and options over to each other; the Goto tab is never
// remembered, so Find, Goto, Replace still carries the Find page's over.
void FrmFindReplace::TabClick(int tab) {
  picTabs_->setCurrentIndex(tab);
  cmdReplace_->setEnabled(tab == kReplace);
  cmdReplaceAll_->setEnabled(tab == kReplace);
  cmdGoto_->setVisible(tab == kGoto);
  cmdFindNext_->setVisible(tab != kGoto);
  (tab == kGoto ? cmdGoto_ : cmdFindNext_)->setDefault(true);
  // Returns before tabBefore_ is updated, so tabBefore_ keeps the last Find or Replace tab shown.
  if (tab == kGoto) {
    ShowGotoBox();
    return;
  }
  // Coming back to the same tab copies nothing, so that tab's own edits stay.
  if (tab != tabBefore_) {
    if (tabBefore_ == kFind) {
      txtReplaceFindWhat_->setText(txtFindFindWhat_->text());
      chkReplaceMatchCase_->setChecked(chkFindMatchCase_->isChecked());
      chkReplaceWholeWord_->setChecked(chkFindWholeWord_->isChecked());
    } else if (tabBefore_ == kReplace) {
      txtFindFindWhat_->setText(txtReplaceFindWhat_->text());
      chkFindMatchCase_->setChecked(chkReplaceMatchCase_->isChecked());
      chkFindWholeWord_->setChecked(chkReplaceWholeWord_->isChecked());
    }
  }
  tabBefore_ = tab;
  (tab == kFind ? txtFindFindWhat_ : txtReplaceFindWhat_)->setFocus();
}

// --- Find and replace

CONEditor* FrmFindReplace::EditorWithSearch() {
  // Fetched at each press, so the search goes to whichever document is current at that moment.
  // Null when none is open, and then the press does nothing.
  CONEditor* editor = currentEditor_();
  if (!editor) return nullptr;
  const bool replacing = tabMain_->currentIndex() == kReplace;
  const QString what = (replacing ? txtReplaceFindWhat_ : txtFindFindWhat_)->text();
  // EncodedText converts the text to the editor's encoding, as chosen by IsUtf8.
  editor->SetFindWhat(EncodedText(what, editor->IsUtf8()));
  editor->SetFindMatchCase((replacing ? chkReplaceMatchCase_ : chkFindMatchCase_)->isChecked());
  editor->SetFindWholeWord((replacing ? chkReplaceWholeWord_ : chkFindWholeWord_)->isChecked());
  return editor;
}

void FrmFindReplace::Inform(const QString& text) {
  Dialogs::Current().Message(this, text, Dialogs::Buttons::Ok, Dialogs::Icon::Information,
                             QLatin1String(kAppTitle));
}

bool FrmFindReplace::ReportFinished(bool finished) {
  // True from FindNext means the search has finished: the message is shown and the flag is passed
  // back.
  if (finished) Inform(QLatin1String(kAppTitle) + " has finished searching the document.");
  return finished;
}

void FrmFindReplace::FindNextClick() {
  CONEditor* editor = EditorWithSearch();
  if (!editor) return;
  ReportFinished(editor->FindNext());
  editor->setFocus();
}

// The first press finds; each further press replaces the occurrence found and finds the next.
void FrmFindReplace::ReplaceClick() {
  CONEditor* editor = EditorWithSearch();
  if (!editor) return;
  const QString replacement = txtReplaceReplaceWith_->text();
  // True after an earlier press found the word, so it is replaced before the next search. If
  // TakesText refuses the replacement, nothing is replaced and no search follows.
  if (editor->IsSearchWordSelected()) {
    if (!editor->TakesText(replacement)) return;
    editor->SetSelText(EncodedText(replacement, editor->IsUtf8()));
  }
  ReportFinished(editor->FindNext());
  editor->setFocus();
}

void FrmFindReplace::ReplaceAllClick() {
  CONEditor* editor = EditorWithSearch();
  const QString replacement = txtReplaceReplaceWith_->text();
  // A null editor or a refused replacement ends the press before anything changes.
  if (!editor || !editor->TakesText(replacement)) return;
  const long count = editor->ReplaceAll(EncodedText(replacement, editor->IsUtf8()));
  Inform(QLatin1String(kAppTitle) + " has completed its search of the document and has made " +
         QString::number(count) + " replacements.");
  editor->setFocus();
}

// --- Goto

void FrmFindReplace::ShowGotoBox() {
  const bool block = cboGoto_->currentText() == QLatin1String(kGotoBlock);
  txtGoto_->setVisible(!block);
  cboGotoBlock_->setVisible(block);
  // The box below has no label of its own: what it goes to names it.
  txtGoto_->setAccessibleName(cboGoto_->currentText());
  // Catches up a refill that was pending or put off, so the block list is up to date when it
  // appears.
  if (block && (refill_->isActive() || listStale_)) FillBlockList();
}

// Numbers beyond either end of the text go to that end.
void FrmFindReplace::GotoClick() {
  CONEditor* editor = currentEditor_();
  if (!editor) return;
  const QString kind = cboGoto_->currentText();
  const long long length = static_cast<long long>(editor->Text().size());
  if (kind == QLatin1String(kGotoCharacter)) {
    // The typed number plus one, held to 0..length. In a 100-character text, typing 5 sets 6,
    // typing 500 sets 100, and an empty box sets 1.
    editor->SetSelStart(long(std::clamp(GotoNumber(txtGoto_->text()) + 1, 0LL, length)));
  } else if (kind == QLatin1String(kGotoLine)) {
    const long long lines = editor->GetLineFromChar(long(length)) + 1;
    editor->SetSelLine(long(std::clamp(GotoNumber(txtGoto_->text()), 1LL, lines)));
  } else {
    const int key = cboGotoBlock_->currentData().toInt();
    const CObjectCollection<CBlock>& blocks = editor->Parser().Blocks();
    // An empty list has invalid data, which reads as 0 and ends here. Contains also rejects a key
    // that has no block in this editor's parser.
    if (key == 0 || !blocks.Contains(key)) return;
    editor->GotoBlock(*blocks.Peek(key));
  }
  editor->setFocus();
}

// --- The block list follows the document's parser

void FrmFindReplace::SetEditor(CONEditor* editor) {
  // Same editor: the subscriptions and the list stay as they are.
  if (editor == editor_) return;
  DisconnectParser();
  editor_ = editor;
  ConnectParser();
  FillBlockList();
}

void FrmFindReplace::ConnectParser() {
  if (!editor_) return;
  CParser& parser = editor_->Parser();
  // A parse adds thousands of blocks: the list is filled once they are all there, and a hidden
  // window fills it when it shows again.
  const auto refill = [this] {
    // Visible: restart the zero-delay timer, so many events give one refill. Hidden: only mark the
    // list for showEvent or ShowGotoBox to fill.
    if (isVisible())
      refill_->start();
    else
      listStale_ = true;
  };
  // Keeps the returned ids for DisconnectParser. Each lambda copies refill, which holds this.
  blockAdded_ = parser.BlockAdded.Connect([refill](CBlock&) { refill(); });
  blockDeleted_ = parser.BlockDeleted.Connect([refill](int) { refill(); });
  blockChanged_ = parser.BlockChanged.Connect([refill](CBlock&) { refill(); });
  // The parser goes with its document.
  connect(editor_, &QObject::destroyed, this, [this] {
    // Once the editor is destroyed, its parser can no longer be disconnected, so the ids are
    // dropped and the list is emptied.
    blockAdded_ = blockDeleted_ = blockChanged_ = 0;
    cboGotoBlock_->clear();
  });
}

void FrmFindReplace::DisconnectParser() {
  if (!editor_) return;
  // Removes the destroyed handler first, so the old editor's later destruction no longer touches
  // this window.
  disconnect(editor_, &QObject::destroyed, this, nullptr);
  CParser& parser = editor_->Parser();
  parser.BlockAdded.Disconnect(blockAdded_);
  parser.BlockDeleted.Disconnect(blockDeleted_);
  parser.BlockChanged.Disconnect(blockChanged_);
  blockAdded_ = blockDeleted_ = blockChanged_ = 0;
}

// Each entry carries its block's key, so that two blocks of one name are told apart.
void FrmFindReplace::FillBlockList() {
  // Stopping the timer and clearing the flag first keeps a pending timeout from rebuilding the
  // list a second time.
  refill_->stop();
  listStale_ = false;
  // Remembers the chosen block key. If block 42 was chosen and is still listed, it is chosen
  // again; otherwise the combo keeps its own default.
  const int chosen = cboGotoBlock_->currentData().toInt();
  cboGotoBlock_->clear();
  // No editor: the list stays empty.
  if (!editor_) return;
  for (const auto& block : editor_->Parser().Blocks())
    cboGotoBlock_->addItem(FromCp1252(block->ToString()), block->Index());
  const int index = cboGotoBlock_->findData(chosen);
  if (index >= 0) cboGotoBlock_->setCurrentIndex(index);
}

// --- Closing only hides the window

void FrmFindReplace::closeEvent(QCloseEvent* event) {
  // Ignored, so the window survives closing with its texts, its tab and its parser subscriptions.
  event->ignore();
  hide();
}

void FrmFindReplace::reject() {
  // Cancel and Escape both call reject, which only hides the window and keeps it for the next use.
  hide();
}

void FrmFindReplace::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Fills the list if refills were put off while the window was hidden.
  if (refill_->isActive() || listStale_) FillBlockList();
}
