#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The words of a script around a place, as the game splits them: runs of characters between
// blanks, TABs and line breaks.

struct WordSpan {
  size_t start = 0;
  size_t end = 0;
  bool Empty() const { return start >= end; }
};

// The word that holds the offset or ends at it (empty when there is none).
WordSpan WordAround(std::string_view text, size_t offset);
// The words of [start, end), in order.
std::vector<WordSpan> WordsIn(std::string_view text, size_t start, size_t end);
// The word before `offset` on the same line, not the one that holds it.
WordSpan WordBefore(std::string_view text, size_t offset);

inline std::string_view WordText(std::string_view text, WordSpan span) {
  return text.substr(span.start, span.end - span.start);
}
