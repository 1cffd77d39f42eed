#include "analysis/FoldLevels.h"

#include <algorithm>

FoldLevels::FoldLevels(CParser& parser, FoldLines& lines)
    : parser_(parser), lexer_(parser.Lexer()), lines_(lines) {}

void FoldLevels::Compute(size_t first, size_t end) {
  block_.reset();
  if (first == 0)
    Scan(0, 0, kAllLines, end);
  else
    Scan(first - 1, lines_.Level(first - 1).depth, kAllLines, end);
}

// The lines before the one of `from` are as they were, and so is the depth at its start.
void FoldLevels::Update(size_t from, size_t to, size_t end) {
  block_.reset();
  const size_t line = lines_.LineOf(from);
  Scan(line, line == 0 ? 0 : lines_.Level(line).depth, to, end);
}

size_t FoldLevels::FoldEnd(size_t line) {
  const size_t count = lines_.LineCount();
  if (line + 1 >= count) return count;
  const std::optional<CParser::Place> block = parser_.PlaceAfter(lines_.LineStart(line));
  if (!block || block->start >= lines_.LineStart(line + 1)) return line + 1;
  return std::min(lines_.LineOf(block->end) + 1, count);
}

// A line that starts after the changed stretch keeps the level of its own text: once its depth
// agrees, so do the depths of all lines after it.
void FoldLevels::Scan(size_t line, int depth, size_t settledAfter, size_t end) {
  const size_t count = std::min(lines_.LineCount(), end);
  const size_t length = parser_.Document().Length();
  for (size_t start = lines_.LineStart(line); line < count; ++line) {
    const size_t next = line + 1 < lines_.LineCount() ? lines_.LineStart(line + 1) : length;
    const int nextDepth = DepthAfterLine(start, next, depth);
    lines_.SetLevel(line, {depth, nextDepth > depth});
    depth = nextDepth;
    start = next;
    if (start > settledAfter && line + 1 < count && lines_.Level(line + 1).depth == depth) return;
  }
}

// The blocks that share the line, in text order: each opens one level on the line it begins on
// and closes all of its levels with its end.
int FoldLevels::DepthAfterLine(size_t start, size_t next, int depth) {
  for (size_t at = start;;) {
    if (!block_ || block_->end <= at) block_ = parser_.PlaceAfter(at);
    if (!block_ || block_->start >= next) return 0;
    depth = block_->start >= at ? 1 : std::max(depth, 1);
    depth = CountBraces(std::max(at, block_->start), std::min(block_->end, next), depth);
    if (block_->end > next) return depth;
    at = block_->end;
  }
}

int FoldLevels::CountBraces(size_t from, size_t to, int depth) const {
  if (to <= from) return depth;
  const std::string_view text = parser_.Document().Range(from, to - from);
  lexer_.ForEachCodeStretch(from, to, [&](size_t codeFrom, size_t codeTo) {
    for (size_t i = codeFrom - from; i < codeTo - from; ++i) {
      if (text[i] == '{')
        depth = std::min(depth + 1, kMaxDepth);
      else if (text[i] == '}')
        depth = std::max(depth - 1, 1);
    }
  });
  return depth;
}
