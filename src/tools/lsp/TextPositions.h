#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// A place in a text as the Language Server Protocol counts it: a 0-based line and a 0-based
// character offset in UTF-16 code units within that line.
struct LinePosition {
  int line = 0;
  int character = 0;
  bool operator==(const LinePosition&) const = default;
};

// Converts between byte offsets of a text and line positions. Lines end at CR LF, a lone CR or
// a lone LF. The text is UTF-8 (what a client sends, and scripts stored as UTF-8) or one byte
// per character (Windows-1252, every character of which is one UTF-16 unit). Building reads
// the text once; each conversion reads one line.
class TextPositions {
 public:
  TextPositions() = default;
  TextPositions(std::string_view text, bool utf8);

  LinePosition PositionOf(size_t offset) const;
  // The byte offset of a position; a character past the line's end gives the line's end, a
  // line past the last gives the text's end. Never inside a UTF-8 sequence.
  size_t OffsetOf(LinePosition position) const;
  size_t LineCount() const { return starts_.size(); }
  // [start, end) of a line's bytes without its line break.
  size_t LineStart(size_t line) const { return starts_[line]; }
  size_t LineEnd(size_t line) const;

 private:
  std::string_view text_;
  bool utf8_ = true;
  std::vector<size_t> starts_ = {0};
};

// UTF-16 code units of a UTF-8 sequence's lead byte (0 for a continuation byte).
inline int Utf16UnitsOfLead(unsigned char byte) {
  if (byte < 0x80) return 1;
  if (byte < 0xC0) return 0;
  return byte >= 0xF0 ? 2 : 1;
}
