// Brace matching: the brace beside the caret and its partner are highlighted, a brace without
// one in the error colour.
#include "analysis/BraceMatch.h"
#include "analysis/CParser.h"
#include "editor/CONEditor.h"
#include "ui/RichEdit.h"

void CONEditor::ConnectBraceMatching() {
  // An edit can give a brace its partner or take it away without moving the caret.
  for (auto signal : {&RichEdit::SelectionChanged, &RichEdit::TextChanged})
    connect(rtb, signal, this, [this] { Guarded([this] { HighlightBraceAtCaret(); }); });
}

void CONEditor::HighlightBraceAtCaret() {
  const std::optional<BraceMatch> match =
      SelLength() == 0 ? BraceMatch::AtCaret(*m_oParser, size_t(SelStart())) : std::nullopt;
  if (!match) {
    rtb->HighlightBraces(-1, -1);
    return;
  }
  rtb->HighlightBraces(long(match->brace), match->partner ? long(*match->partner) : -1);
}
