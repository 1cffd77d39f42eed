// Indentation, commenting and case: the line commands over a selection, the bulk indenter, and
// the layout help while typing (indent after Enter, outdent of a typed "}", Tab over lines).
#include <QKeyEvent>

#include "analysis/BulkIndenter.h"
#include "analysis/CParser.h"
#include "analysis/ScriptLexer.h"
#include "core/LineEdits.h"
#include "core/ModString.h"
#include "editor/CONEditor.h"
#include "settings/AppSettings.h"
#include "ui/RichEdit.h"
#include "ui/TextEncoding.h"

namespace {

// Below this the layout help leaves the text alone.
constexpr long kShortestHelpedText = 3;

bool IsMultiLine(const std::string& text) {
  return CountLines(text) > 1;
}

}  // namespace

void CONEditor::ApplyLineEdits(LineCommand command) {
  const long start = SelStart();
  const std::string selected = SelText();
  std::vector<TextEdit> edits = command(selected, size_t(start));
  const long growth = LengthChange(edits);
  rtb->ApplyEdits(std::move(edits), UndoKind::LastAction);
  rtb->Select(start, long(selected.size()) + growth);
  rtb->setFocus();
}

void CONEditor::SelIndent() {
  ApplyLineEdits(IndentEdits);
}

void CONEditor::SelOutdent() {
  ApplyLineEdits(OutdentEdits);
}

// One line: "//" at the start of the caret's line, the selection staying on its characters.
void CONEditor::SelComment() {
  if (IsMultiLine(SelText())) {
    ApplyLineEdits(CommentEdits);
    return;
  }
  const long start = SelStart();
  const long length = SelLength();
  const long lineStart = rtb->LineStart(rtb->LineFromChar(start));
  rtb->ApplyEdits({{size_t(lineStart), 0, "//"}}, UndoKind::LastAction);
  rtb->Select(start + 2, length);
}

// One line: the "//" at the very start of the caret's line goes, as SelComment put it there.
void CONEditor::SelUncomment() {
  if (IsMultiLine(SelText())) {
    ApplyLineEdits(UncommentEdits);
    return;
  }
  const long start = SelStart();
  const long length = SelLength();
  const long lineStart = rtb->LineStart(rtb->LineFromChar(start));
  if (rtb->RangeView(lineStart, 2) != "//") return;
  rtb->ApplyEdits({{size_t(lineStart), 2, {}}}, UndoKind::LastAction);
  rtb->Select(std::max(start - 2, lineStart), length);
}

std::string CONEditor::ClearIndents(std::string_view text) {
  return WithEdits(text, ClearIndentEdits(text));
}

void CONEditor::DeleteIndents() {
  rtb->ApplyEdits(ClearIndentEdits(rtb->Text()), UndoKind::LastAction);
}

void CONEditor::BulkIndent() {
  // The parser's lexing is brought up to date first: reading it may move the text's gap.
  const ScriptLexer& lexer = m_oParser->Lexer();
  rtb->ApplyEdits(BulkIndentEdits(rtb->Text(), lexer), UndoKind::LastAction);
  CleanUpBlocks();
}

void CONEditor::SetSelCase(int value) {
  const long start = SelStart();
  const long length = SelLength();
  if (value == 0 || value == 1) {
    const std::string changed = CaseChanged(SelText(), value == 0, rtb->IsUtf8());
    if (changed != SelText()) {
      rtb->ApplyEdits({{size_t(start), size_t(length), changed}}, UndoKind::LastAction);
      rtb->Select(start, long(changed.size()));
      return;
    }
  }
  rtb->Select(start, length);
}

// --- While typing

void CONEditor::OnKeyTyped(int key, const QString& text) {
  if (!SettingIsOn("Code_AutoIndent") || rtb->Length() < kShortestHelpedText) return;
  if (key == Qt::Key_Return || key == Qt::Key_Enter)
    AutoIndentNewLine();
  else if (text == QLatin1String("}"))
    OutdentClosingBrace();
}

// The new line starts with the previous line's TABs, one more after a line that opens a level.
void CONEditor::AutoIndentNewLine() {
  const long caret = SelStart();
  const long line = rtb->LineFromChar(caret);
  if (line == 0 || SelLength() != 0) return;
  const long previousStart = rtb->LineStart(line - 1);
  const long previousEnd = rtb->LineEnd(line - 1);
  const std::string_view previous = rtb->RangeView(previousStart, previousEnd - previousStart);
  const size_t tabs = NewLineTabs(previous);
  if (tabs > 0) rtb->TypeAtCaret(std::string(tabs, '\t'));
}

// A "}" typed on a line of nothing but TABs and braces moves one TAB to the left; the line
// keeps its length, so the caret stays where it is.
void CONEditor::OutdentClosingBrace() {
  const long caret = SelStart();
  const long line = rtb->LineFromChar(caret);
  const long lineStart = rtb->LineStart(line);
  const std::string_view text = rtb->RangeView(lineStart, rtb->LineEnd(line) - lineStart);
  const bool onlyBraces = text.find_first_not_of("} \t") == std::string_view::npos;
  if (!onlyBraces || text.empty() || text.front() != '\t' || caret - lineStart < 2) return;
  if (rtb->RangeView(caret - 2, 2) != "\t}") return;
  rtb->ApplyEdits({{size_t(caret - 2), 2, "} "}}, UndoKind::Typing);
  rtb->SetSelStart(caret);
}

// Tab and Shift+Tab over a selection of several lines indent and outdent them, in place of the
// TAB the key would type.
bool CONEditor::TakeTabKey(const QKeyEvent& event) {
  const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
  if (!tab || !IsUserChangeAllowed() || !IsMultiLine(SelText())) return false;
  const bool outdent =
      event.key() == Qt::Key_Backtab ||
      (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  Guarded([&] { outdent ? SelOutdent() : SelIndent(); });
  return true;
}
