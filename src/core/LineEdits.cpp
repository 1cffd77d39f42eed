/*
 * Turns the editor's line commands into TextEdit lists. LineStartEdits emits edits at the start of
 * each line in ascending document offsets (start plus the offset in the selection). It trims the
 * selection's trailing breaks first, so no edit reaches the line after it. Removal edits are
 * emitted only where the marker actually stands.
 */
#include "core/LineEdits.h"

namespace {

// `marker` inserted (or, with `remove`, removed where it stands) at the start of the selection
// and after every LF inside it.
std::vector<TextEdit> LineStartEdits(std::string_view selected, size_t start,
                                     std::string_view marker, bool remove) {
  // Offsets are counted in the trimmed view, which has the same start as the selection, so start +
  // offset stays correct.
  const std::string_view lines = WithoutTrailingBreaks(selected);
  std::vector<TextEdit> edits;
  const auto atLineStart = [&](size_t offset) {
    if (!remove)
      edits.push_back({start + offset, 0, std::string(marker)});
    else if (lines.substr(offset, marker.size()) == marker)
      edits.push_back({start + offset, marker.size(), {}});
  };
  // A selection made only of line breaks, or an empty one, yields no edits.
  if (lines.empty()) return edits;
  atLineStart(0);
  for (size_t lf = lines.find('\n'); lf != std::string_view::npos; lf = lines.find('\n', lf + 1))
    atLineStart(lf + 1);
  return edits;
}

}  // namespace

std::string_view WithoutTrailingBreaks(std::string_view text) {
  const size_t last = text.find_last_not_of("\r\n");
  // When the text holds nothing but CR and LF, the view is empty.
  return last == std::string_view::npos ? text.substr(0, 0) : text.substr(0, last + 1);
}

std::vector<TextEdit> IndentEdits(std::string_view selected, size_t start) {
  return LineStartEdits(selected, start, "\t", false);
}

std::vector<TextEdit> OutdentEdits(std::string_view selected, size_t start) {
  return LineStartEdits(selected, start, "\t", true);
}

std::vector<TextEdit> CommentEdits(std::string_view selected, size_t start) {
  return LineStartEdits(selected, start, "//", false);
}

std::vector<TextEdit> UncommentEdits(std::string_view selected, size_t start) {
  return LineStartEdits(selected, start, "//", true);
}

std::vector<TextEdit> ClearIndentEdits(std::string_view text) {
  std::vector<TextEdit> edits;
  // Line starts are found only after a CR or LF, so the first line never changes. Positions are
  // offsets in `text` itself.
  for (size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
       at = text.find_first_of("\r\n", at + 1)) {
    const size_t lineStart = at + 1;
    const size_t tabs = text.find_first_not_of('\t', lineStart);
    const size_t end = tabs == std::string_view::npos ? text.size() : tabs;
    // In "a\r\n\t\tb" the CR gives a start at the LF, which is not a TAB, so no edit is made. The
    // LF then gives the edit {3, 2}.
    if (end > lineStart) edits.push_back({lineStart, end - lineStart, {}});
  }
  return edits;
}
