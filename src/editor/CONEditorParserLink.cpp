// The link to the document's parser: parsing inserted text, appending blocks added from
// outside, finding blocks in the text, the block under the caret, and the context menu.
#include <QMenu>
#include <QTimer>

#include "analysis/CParser.h"
#include "core/ModString.h"
#include "settings/AppSettings.h"
#include "editor/BlockPlaces.h"
#include "editor/CONEditor.h"
#include "editor/ControlText.h"
#include "ui/Cp1252.h"
#include "core/LineBreaks.h"
#include "ui/RichEdit.h"

namespace {

// How long the user pauses before blocks that lookups added while typing are cleaned up.
constexpr int kCleanUpPauseMs = 400;

}  // namespace

void CONEditor::ConnectParser() {
  // Blocks found in the document refer to its bytes; each change is announced to them.
  m_oParser->ShareDocument(m_oControlText.get());
  connect(rtb, &RichEdit::TextChanging, this, [this](long position, long removed, long inserted) {
    m_oParser->DocumentChanging(size_t(position), size_t(removed), size_t(inserted));
  });

  // Typing on a block's first line makes each key's lookup add a block; the clean-up over the
  // whole text that must follow runs once, when the typing pauses.
  m_tmrCleanUp = new QTimer(this);
  m_tmrCleanUp->setSingleShot(true);
  m_tmrCleanUp->setInterval(kCleanUpPauseMs);
  connect(m_tmrCleanUp, &QTimer::timeout, this, &CONEditor::CleanUpLookedUpBlocks);
  m_oParser->SetCleanUpScheduler([this] { m_tmrCleanUp->start(); });

  // A block added while the parser is neither parsing nor looking up came from outside.
  m_oParser->BlockAdded.Connect([this](CBlock& block) {
    if (m_oParser->IsParsing() || m_oParser->IsLoading()) return;
    Guarded([&] { AppendText(std::string(block.Text()), true); });
  });
  m_oParser->ParseComplete.Connect([this] {
    if (SettingIsOn("Code_AutoFormat")) FormatCode();
  });
  m_oParser->ParseProgress.Connect(
      [this](long position, long length) { emit ParseProgress(position, length); });
}

void CONEditor::IgnoringEvents(const std::function<void()>& action) {
  const bool before = m_bIgnoreEvents;
  m_bIgnoreEvents = true;
  try {
    action();
  } catch (...) {
    m_bIgnoreEvents = before;
    throw;
  }
  m_bIgnoreEvents = before;
}

// --- Block ranges

void CONEditor::GetRangeFromSignature(const std::string& beginSignature,
                                      const std::string& endSignature, bool, long& begin,
                                      long& end) {
  const std::string_view text = rtb->Text();
  begin = FirstOccurrences({beginSignature}, text).ignoringCase.front();
  if (begin < 0) {
    end = -1;
    return;
  }
  end = FindIgnoringCase(text, endSignature, begin);
  if (end < 0) end = long(text.size());
}

void CONEditor::GetRangeFromBlock(const CBlock& block, long& begin, long& end) {
  GetRangeFromSignature(std::string(block.BeginSignature()), block.EndSignature(), true, begin,
                        end);
}

void CONEditor::UpdateBlock(CBlock& oldBlock, CBlock& newBlock) {
  long begin = 0, end = 0;
  GetRangeFromBlock(oldBlock, begin, end);
  if (begin < 0) return;
  rtb->Select(begin, long(oldBlock.Text().size()));
  InsertText(std::string(newBlock.Text()), true);
}

void CONEditor::GotoBlock(const CBlock& block) {
  IgnoringEvents([&] {
    long begin = 0, end = 0;
    GetRangeFromBlock(block, begin, end);
    if (begin < 0) return;
    rtb->Select(begin, long(block.BeginSignature().size()));
    rtb->setFocus();
  });
}

// --- Insertion

void CONEditor::InsertText(const std::string& text, bool selectInserted) {
  const std::string inserted = WithCrLf(text);
  rtb->ReplaceSelection(inserted);
  const long start = SelStart() - long(inserted.size());
  if (SettingIsOn("Code_DynamicParsing")) {
    m_tmrCleanUp->stop();  // done here
    m_oParser->CleanUpBlocks(rtb->Text());
    m_oParser->Parse(inserted, true);
    if (SettingIsOn("Code_AutoFormat")) FormatCode();
  }
  if (selectInserted) rtb->Select(start, long(inserted.size()));
}

// Before the text's last character, or before its final CR LF as a whole.
void CONEditor::AppendText(const std::string& text, bool selectInserted) {
  const long length = rtb->Length();
  long at = length > 0 ? length - 1 : 0;
  if (length >= 2 && rtb->CharAt(length - 2) == '\r' && rtb->CharAt(length - 1) == '\n')
    at = length - 2;
  SetSelStart(at);
  InsertText(text, selectInserted);
}

// --- Block under the caret

void CONEditor::CleanUpLookedUpBlocks() {
  Guarded([&] { m_oParser->CleanUpBlocks(rtb->Text()); });
}

// The lookup gets only the stretch around the caret that it reads: reading the whole text
// would close Scintilla's gap, a move of megabytes on every key. The clean-up it may ask for
// is scheduled and gets the whole text then.
std::shared_ptr<CBlock> CONEditor::BlockAtCaret() {
  const long position = SelStart() + 1;
  const long start = std::max(0L, position - CParser::kLookupReach);
  const std::string_view around = rtb->RangeView(start, position - start + CParser::kLookupReach);
  return m_oParser->GetObjectAtPos(around, position - start);
}

void CONEditor::LookUpBlockUnderCaret() {
  if (!SettingIsOn("Code_DynamicParsing")) return;
  m_oCurrentBlock = BlockAtCaret();
  emit SelBlockChange(m_oCurrentBlock);
  if (SelLength() == 0 && SettingIsOn("Code_AutoFormat")) SetTypingFormat();
}

// --- Context menu

void CONEditor::BuildContextMenu() {
  mnuEdit = new QMenu(QStringLiteral("&Edit"), this);
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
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
  mnuEditBar3 = bar("mnuEditBar3");
  mnuEditProperties = item("mnuEditProperties", "&Edit", &CONEditor::EditCurrentBlock);
  mnuEditPrimitive = item("mnuEditPrimitive", "&Edit", &CONEditor::EditLinePrimitive);
}

// The lookups use the caret, not the point clicked.
void CONEditor::ShowContextMenu(const QPoint& globalPosition) {
  mnuEditBar3->setVisible(false);
  PrepareBlockMenuItem();
  PreparePrimitiveMenuItem();
  mnuEdit->popup(globalPosition);
}

void CONEditor::PrepareBlockMenuItem() {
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

// The first stand-alone primitive with parameters named on the caret's line.
std::shared_ptr<CPrimitive> CONEditor::GetLinePrimitive() {
  for (const auto& found : m_oParser->ParseKeyWords(SelLineText())) {
    const auto& primitive = found->Primitive();
    if (primitive && primitive->IsStandAlone() && primitive->Parameters().Count() > 0)
      return primitive;
  }
  return nullptr;
}

void CONEditor::EditCurrentBlock() {
  emit ObjectEdit(m_oCurrentBlock);
}

void CONEditor::EditLinePrimitive() {
  SelectLine(SelLine());
  const auto primitive = GetLinePrimitive();
  emit KeyWordEdit(primitive, TrimWhitespace(SelLineText()));
}
