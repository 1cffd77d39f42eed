// Search and replace with the document's stored search settings.
#include "core/TextSearch.h"
#include "editor/CONEditor.h"
#include "ui/RichEdit.h"

TextSearch CONEditor::Search() const {
  return TextSearch(m_sFindWhat, {m_bFindMatchCase, m_bFindWholeWord, rtb->IsUtf8()});
}

bool CONEditor::IsSearchWordSelected() const {
  return !m_sFindWhat.empty() && Search().SameText(rtb->RangeView(SelStart(), SelLength()));
}

// The only wrap-around: a search from the very end starts again at the top.
bool CONEditor::FindNext() {
  long start = SelStart();
  if (start == rtb->Length()) start = 0;
  if (IsSearchWordSelected()) start += SelLength();
  const size_t found = Search().FindFrom(rtb->Text(), size_t(start));
  if (found == std::string_view::npos) return true;
  rtb->Select(long(found), long(m_sFindWhat.size()));
  return false;
}

// One pass from the top: text inside a replacement is never searched again. All replacements
// are one undo step, and the blocks follow at once.
long CONEditor::ReplaceAll(const std::string& replacement) {
  const std::vector<size_t> found = Search().FindAll(rtb->Text());
  rtb->SetSelStart(0);
  if (found.empty()) return 0;
  std::vector<TextEdit> edits;
  edits.reserve(found.size());
  for (size_t at : found)
    edits.push_back({at, m_sFindWhat.size(), replacement});
  rtb->ApplyEdits(std::move(edits), UndoKind::LastAction);
  // The caret ends after the last replacement.
  const long growth = long(replacement.size()) - long(m_sFindWhat.size());
  rtb->SetSelStart(long(found.back()) + growth * long(found.size() - 1) + long(replacement.size()));
  CleanUpBlocks();
  return long(found.size());
}
