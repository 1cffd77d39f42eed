// The editor's part in bookmarks: it announces the changes they follow and shows a symbol in
// the margin beside each bookmarked line.
#include <algorithm>

#include "editor/CONEditor.h"
#include "ui/RichEdit.h"

namespace {

// Scintilla's marker number for bookmarks; the symbol margin (1) shows it by default.
constexpr int kBookmarkMarker = 1;
// Colours are red + 256 × green + 65536 × blue.
constexpr long kBookmarkFill = 70 + 256 * 120 + 65536 * 210;
constexpr long kBookmarkOutline = 30 + 256 * 60 + 65536 * 130;

}  // namespace

void CONEditor::WireBookmarks() {
  rtb->SendScintilla(RichEdit::SCI_MARKERDEFINE, kBookmarkMarker, long(RichEdit::SC_MARK_BOOKMARK));
  rtb->SendScintilla(RichEdit::SCI_MARKERSETBACK, kBookmarkMarker, kBookmarkFill);
  rtb->SendScintilla(RichEdit::SCI_MARKERSETFORE, kBookmarkMarker, kBookmarkOutline);
  connect(rtb, &RichEdit::TextChanging, this, [this](long position, long removed, long inserted) {
    // Events are ignored while a file is loaded, and only then.
    if (m_bIgnoreEvents)
      emit TextLoading();
    else
      emit TextChanging(position, removed, inserted);
  });
  connect(rtb, &RichEdit::TextChangedMany, this,
          [this](const std::vector<TextChange>& changes) { emit TextChangedMany(changes); });
}

void CONEditor::ShowBookmarks(const std::vector<long>& positions) {
  const long length = rtb->Length();
  std::vector<long> lines;
  lines.reserve(positions.size());
  for (long position : positions)
    lines.push_back(rtb->LineFromChar(std::clamp(position, 0L, length)));
  const auto shownAt = [this](int handle) {
    return long(rtb->SendScintilla(RichEdit::SCI_MARKERLINEFROMHANDLE, handle));
  };
  if (std::equal(lines.begin(), lines.end(), m_aBookmarkHandles.begin(), m_aBookmarkHandles.end(),
                 [&](long line, int handle) { return shownAt(handle) == line; }))
    return;
  // A stretch of lines replaced whole gets its markers back under new handles.
  rtb->SendScintilla(RichEdit::SCI_MARKERDELETEALL, kBookmarkMarker);
  m_aBookmarkHandles.clear();
  for (long line : lines)
    m_aBookmarkHandles.push_back(
        int(rtb->SendScintilla(RichEdit::SCI_MARKERADD, line, long(kBookmarkMarker))));
}
