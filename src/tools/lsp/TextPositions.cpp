/*
 * Records each line's start offset once. Conversions then binary-search those starts and walk
 * along one line, counting UTF-16 units by lead byte when the text is UTF-8 and one unit per byte
 * otherwise.
 */
#include "tools/lsp/TextPositions.h"

#include <algorithm>

TextPositions::TextPositions(std::string_view text, bool utf8) : text_(text), utf8_(utf8) {
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '\r' && c != '\n') continue;
    // CR LF is a single break: skipping the LF keeps it from opening an empty line. For "a\r\nb"
    // the starts are {0, 3}.
    if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    starts_.push_back(at + 1);
  }
}

size_t TextPositions::LineEnd(size_t line) const {
  // The last line has no following start, so it ends at the text's end.
  if (line + 1 >= starts_.size()) return text_.size();
  // Each later start comes right after its break, so this is the break's last byte; for CR LF one
  // more step back drops the CR. For "a\r\nb", end goes from 2 to 1.
  size_t end = starts_[line + 1] - 1;
  if (end > starts_[line] && text_[end] == '\n' && text_[end - 1] == '\r') --end;
  return end;
}

LinePosition TextPositions::PositionOf(size_t offset) const {
  offset = std::min(offset, text_.size());
  // `upper_bound` finds the first start after the offset, and the line before it holds the offset.
  // `starts_` always begins with 0, so the subtraction never goes below 0.
  const size_t line =
      size_t(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
  const size_t start = starts_[line];
  // An offset inside a line break reports the line's end position.
  offset = std::min(offset, LineEnd(line));
  int character = 0;
  if (!utf8_) {
    character = int(offset - start);
  } else {
    for (size_t at = start; at < offset; ++at)
      character += Utf16UnitsOfLead(static_cast<unsigned char>(text_[at]));
  }
  return {int(line), character};
}

size_t TextPositions::OffsetOf(LinePosition position) const {
  if (position.line < 0) return 0;
  if (size_t(position.line) >= starts_.size()) return text_.size();
  const size_t start = starts_[size_t(position.line)];
  const size_t end = LineEnd(size_t(position.line));
  if (!utf8_) return start + std::min(end - start, size_t(std::max(position.character, 0)));
  size_t at = start;
  for (int units = 0; at < end;) {
    const int step = Utf16UnitsOfLead(static_cast<unsigned char>(text_[at]));
    // Stops before any character whose units would pass the requested count. A character that
    // falls in the middle of a surrogate pair therefore lands on the pair's start.
    if (units + step > position.character) break;
    units += step;
    // The whole sequence: its continuation bytes count no units.
    for (++at; at < end && Utf16UnitsOfLead(static_cast<unsigned char>(text_[at])) == 0;)
      ++at;
  }
  return at;
}
