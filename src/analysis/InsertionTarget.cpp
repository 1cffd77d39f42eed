#include "analysis/InsertionTarget.h"

#include <algorithm>

namespace {

// The start of the line that holds `position`.
size_t LineStartBefore(std::string_view text, size_t position) {
  const size_t lineFeed = position == 0 ? std::string_view::npos : text.rfind('\n', position - 1);
  return lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
}

// The end of the line that holds `position`, after its line break; the text's end for the
// last line.
size_t LineEndAfter(std::string_view text, size_t position) {
  const size_t lineFeed = text.find('\n', position);
  return lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
}

}  // namespace

InsertionTarget::InsertionTarget(std::string_view text, size_t start, size_t length,
                                 bool replacesLine)
    : start_(std::min(start, text.size())), replacesLine_(replacesLine) {
  length_ = std::min(length, text.size() - start_);
  linesStart_ = LineStartBefore(text, start_);
  const size_t last = start_ + length_;
  // A selection that ends just after a line break does not reach into the next line.
  const bool endsAtLineStart = length_ > 0 && text[last - 1] == '\n';
  const size_t linesEnd = endsAtLineStart ? last : LineEndAfter(text, last);
  lines_.assign(text.substr(linesStart_, linesEnd - linesStart_));
}

void InsertionTarget::FollowEdit(size_t position, size_t removed, size_t inserted) {
  const bool endsInBreak = !lines_.empty() && lines_.back() == '\n';
  if (position > LinesEnd() || (position == LinesEnd() && endsInBreak)) return;
  if (position + removed <= linesStart_) {
    linesStart_ = linesStart_ - removed + inserted;
    start_ = start_ - removed + inserted;
    return;
  }
  lost_ = true;
}

bool InsertionTarget::StillHolds(std::string_view text) const {
  return !lost_ && linesStart_ <= text.size() &&
         text.substr(linesStart_, lines_.size()) == std::string_view(lines_);
}

std::string InsertionTarget::TextFor(std::string_view code) const {
  if (!replacesLine_) return std::string(code);
  const std::string_view line(lines_);
  const size_t indentEnd = line.find_first_not_of(" \t");
  const size_t breakStart = line.find_last_not_of("\r\n") + 1;
  const std::string_view indent = line.substr(0, std::min(indentEnd, breakStart));
  return std::string(indent) + std::string(code) + std::string(line.substr(breakStart));
}
