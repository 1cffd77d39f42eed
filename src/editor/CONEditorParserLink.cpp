// The link to the document's parser: the clean-up after a pause, finding blocks in the text,
// inserting and removing text for them, the block under the caret, and the context menu.
#include <QMenu>
#include <QTimer>

#include "analysis/CParser.h"
#include "analysis/ScriptChecker.h"
#include "core/LineBreaks.h"
#include "core/ModString.h"
#include "editor/CONEditor.h"
#include "editor/ControlText.h"
#include "settings/AppSettings.h"
#include "ui/Cp1252.h"
#include "ui/RichEdit.h"

namespace {

// How long the user pauses before the blocks are brought in line with the text.
constexpr int kCleanUpPauseMs = 300;

}  // namespace

void CONEditor::ConnectParser() {
  // The parser gets a raw pointer to the control text, while the editor keeps owning it through
  // m_oControlText.
  m_oParser->ShareDocument(m_oControlText.get());
  // Single-shot at 300 ms, it fires once per start. CleanUpBlocks stops it, so a clean-up run
  // directly cancels a pending one.
  m_tmrCleanUp = new QTimer(this);
  m_tmrCleanUp->setSingleShot(true);
  m_tmrCleanUp->setInterval(kCleanUpPauseMs);
  connect(m_tmrCleanUp, &QTimer::timeout, this, [this] {
    Guarded([this] {
      CleanUpBlocks();
      // The lookup comes after the clean-up because it reads the blocks the clean-up has just
      // matched to the text.
      LookUpBlockUnderCaret();  // its block may have changed or be new
    });
  });
  m_oParser->ParseProgress.Connect(
      [this](long position, long length) { emit ParseProgress(position, length); });
  // Each range the parser reports changed goes to MarkUnstyled to be styled again.
  m_oParser->RegionChanged.Connect([this](size_t from, size_t to) { MarkUnstyled(from, to); });
  ConnectFolding();
  ConnectBraceMatching();
}

void CONEditor::SetDefinition(CDefinition* definition) {
  m_oParser->SetDefinition(definition);
  // The last check read the text with the old definition's words.
  m_oChecker.reset();
  // Every stretch is restyled, because the styles were taken with the old definition's words.
  RestyleAll();
}

void CONEditor::CleanUpBlocks() {
  // Stopping the timer first keeps a pause-triggered clean-up from repeating this one just
  // afterwards.
  m_tmrCleanUp->stop();
  m_oParser->CleanUpBlocks();
}

// --- Block ranges

void CONEditor::GetRangeFromBlock(const CBlock& block, long& begin, long& end) const {
  // Both ends are -1 for a block with no place in the text; callers test only begin < 0.
  begin = end = -1;
  if (!block.IsPlaced()) return;
  const CParser::Place place = m_oParser->PlaceOf(block);
  begin = long(place.start);
  end = long(place.end);
}

void CONEditor::UpdateBlock(const CBlock& oldBlock, CBlock& newBlock) {
  long begin = 0, end = 0;
  GetRangeFromBlock(oldBlock, begin, end);
  if (begin < 0) return;
  const std::string text(newBlock.Text());
  // Selecting the old range and then inserting makes the replacement go through InsertText, so
  // line breaks are converted and the new text ends up selected.
  rtb->Select(begin, end - begin);
  InsertText(text, true);
}

void CONEditor::GotoBlock(const CBlock& block) {
  long begin = 0, end = 0;
  GetRangeFromBlock(block, begin, end);
  if (begin < 0) return;
  const std::string_view text = rtb->RangeView(begin, end - begin);
  const size_t lineBreak = text.find("\r\n");
  // A length of lineBreak + 1 takes the CR but not the LF. A block "abc\r\ndef" selects the 4
  // characters "abc\r", and a block of one line is selected whole.
  rtb->Select(begin, long(lineBreak == std::string_view::npos ? text.size() : lineBreak + 1));
  rtb->setFocus();
}

void CONEditor::RemoveBlock(const CBlock& block) {
  long begin = 0, end = 0;
  GetRangeFromBlock(block, begin, end);
  if (begin < 0) return;
  rtb->Select(begin, end - begin);
  // The removal is recorded under the Delete kind of undo step.
  rtb->ReplaceSelection(std::string_view(), UndoKind::Delete);
  if (SettingIsOn("Code_DynamicParsing")) CleanUpBlocks();
}

// --- Insertion

void CONEditor::InsertText(const std::string& text, bool selectInserted) {
  // Line breaks are converted to CR LF before insertion, the form the document holds its text in.
  const std::string inserted = WithCrLf(text);
  rtb->ReplaceSelection(inserted);
  // The start is counted back from the caret by the inserted length, and read before CleanUpBlocks
  // runs.
  const long start = SelStart() - long(inserted.size());
  if (SettingIsOn("Code_DynamicParsing")) CleanUpBlocks();
  if (selectInserted) rtb->Select(start, long(inserted.size()));
}

// Before the text's last character, or before its final CR LF as a whole.
void CONEditor::AppendText(const std::string& text, bool selectInserted) {
  const long length = rtb->Length();
  long at = length > 0 ? length - 1 : 0;
  // With a length of 10 that ends in CR LF, the insertion goes at 8. For a text "ab" it goes at 1,
  // and for an empty text at 0.
  if (length >= 2 && rtb->CharAt(length - 2) == '\r' && rtb->CharAt(length - 1) == '\n')
    at = length - 2;
  SetSelStart(at);
  InsertText(text, selectInserted);
}

// --- Block under the caret

std::shared_ptr<CBlock> CONEditor::BlockAtCaret() {
  return m_oParser->GetObjectAtPos(SelStart() + 1);
}

void CONEditor::LookUpBlockUnderCaret() {
  // With dynamic parsing off, m_oCurrentBlock keeps its old value and no signal is emitted.
  if (!SettingIsOn("Code_DynamicParsing")) return;
  m_oCurrentBlock = BlockAtCaret();
  emit SelBlockChange(m_oCurrentBlock);
}

// --- Context menu

void CONEditor::BuildContextMenu() {
  mnuEdit = new QMenu(QStringLiteral("&Edit"), this);
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  // The helper adds a captioned action, names it, and runs the given member through Guarded. It
  // returns the action so the items that change later can be kept.
  auto item = [this](const char* name, const char* caption, void (CONEditor::*action)()) {
    QAction* added = mnuEdit->addAction(QString::fromLatin1(caption));
    added->setObjectName(QString::fromLatin1(name));
    connect(added, &QAction::triggered, this,
            [this, action] { Guarded([&] { (this->*action)(); }); });
    return added;
  };
  auto bar = [this](const char* name) {
    QAction* added = mnuEdit->addSeparator();
    added->setObjectName(QString::fromLatin1(name));
    return added;
  };
  item("mnuEditUndo", "&Undo", &CONEditor::Undo);
  bar("mnuEditBar1");
  item("mnuEditCut", "Cu&t", &CONEditor::Cut);
  item("mnuEditCopy", "&Copy", &CONEditor::Copy);
  item("mnuEditPaste", "&Paste", &CONEditor::Paste);
  item("mnuEditDelete", "&Delete", &CONEditor::Clear);
  bar("mnuEditBar2");
  item("mnuEditSelectAll", "Select &All", &CONEditor::SelectAll);
  // The third separator is kept because ShowContextMenu shows or hides it along with the two items
  // that follow it.
  mnuEditBar3 = bar("mnuEditBar3");
  // Both items share the caption "&Edit" until PrepareBlockMenuItem and PreparePrimitiveMenuItem
  // give them their real text.
  mnuEditProperties = item("mnuEditProperties", "&Edit", &CONEditor::EditCurrentBlock);
  mnuEditPrimitive = item("mnuEditPrimitive", "&Edit", &CONEditor::EditLinePrimitive);
}

// The lookups use the caret, not the point clicked.
void CONEditor::ShowContextMenu(const QPoint& globalPosition) {
  // The separator is hidden first, and either Prepare call shows it again, so it appears only when
  // an item follows it.
  mnuEditBar3->setVisible(false);
  PrepareBlockMenuItem();
  PreparePrimitiveMenuItem();
  mnuEdit->popup(globalPosition);
}

void CONEditor::PrepareBlockMenuItem() {
  // The block is stored so that EditCurrentBlock emits the block seen when the menu opened.
  m_oCurrentBlock = BlockAtCaret();
  mnuEditProperties->setVisible(m_oCurrentBlock != nullptr);
  if (!m_oCurrentBlock) return;
  mnuEditBar3->setVisible(true);
  mnuEditProperties->setText(FromCp1252("&Edit Block " + m_oCurrentBlock->ToString() + "..."));
}

void CONEditor::PreparePrimitiveMenuItem() {
  mnuEditPrimitive->setVisible(false);
  const auto primitive = GetLinePrimitive();
  if (!primitive) return;
  mnuEditPrimitive->setText(FromCp1252("Edit P&rimitive " + primitive->PrimitiveName() + "..."));
  mnuEditPrimitive->setVisible(true);
  mnuEditBar3->setVisible(true);
}

// The first stand-alone primitive with parameters named on the caret's line, as the document
// reads (a line inside a comment names none).
std::shared_ptr<CPrimitive> CONEditor::GetLinePrimitive() {
  const long line = rtb->LineFromChar(SelStart());
  std::shared_ptr<CPrimitive> found;
  // The scan walks all of the line's keywords, but the !found test keeps the first match.
  m_oParser->ForEachKeyword(
      size_t(rtb->LineStart(line)), size_t(rtb->LineEnd(line)),
      [&](size_t, size_t, const std::shared_ptr<CPrimitive>& primitive) {
        if (!found && primitive->IsStandAlone() && primitive->Parameters().Count() > 0)
          found = primitive;
      });
  return found;
}

void CONEditor::EditCurrentBlock() {
  emit ObjectEdit(m_oCurrentBlock);
}

void CONEditor::EditLinePrimitive() {
  // The whole line is selected first; the caret stays on it, so GetLinePrimitive finds the same
  // primitive, and the emitted text is the line without surrounding whitespace.
  SelectLine(SelLine());
  const auto primitive = GetLinePrimitive();
  emit KeyWordEdit(primitive, TrimWhitespace(SelLineText()));
}
