#pragma once

#include <bit>
#include <cstddef>
#include <string_view>
#include <vector>

// The line start test: looking backwards from the character before `position` (0-based),
// spaces, TABs and LFs are passed over; a CR or the start of the text means the position
// starts a line, any other character means it does not. A lone LF is no line break here.
inline bool IsAtLineStart(std::string_view text, size_t position) {
  for (size_t i = position; i-- > 0;) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n') continue;
    return c == '\r';
  }
  return true;
}

// The line start test for positions asked in roughly increasing order, as a scan meets
// match starts: each position's answer follows from the one before, so every byte is read
// once. A position may lie up to `lookBack` before the furthest one asked so far.
class LineStartTracker {
 public:
  LineStartTracker(std::string_view text, size_t from, size_t lookBack)
      : text_(text), answers_(std::bit_ceil(lookBack + 2)), mask_(answers_.size() - 1) {
    Restart(from);
  }

  // Positions asked from now on lie at or after `from`.
  void Restart(size_t from) {
    known_ = from;
    answers_[from & mask_] = IsAtLineStart(text_, from);
  }

  bool operator()(size_t position) {
    for (; known_ < position; ++known_) {
      const char c = text_[known_];
      const bool blank = c == ' ' || c == '\t' || c == '\n';
      answers_[(known_ + 1) & mask_] = c == '\r' || (blank && answers_[known_ & mask_]);
    }
    return answers_[position & mask_];
  }

 private:
  std::string_view text_;
  size_t known_;  // answers_ holds this position's answer and those just before it
  std::vector<bool> answers_;
  size_t mask_;
};
