#include "analysis/CaretContext.h"

#include <algorithm>

WordSpan WordBefore(const DocumentText& document, size_t position) {
  position = std::min(position, document.Length());
  const size_t from = position - std::min(position, kLongestWord);
  const std::string_view before = document.Range(from, position - from);
  size_t start = before.size();
  while (start > 0 && IsCompletionWordChar(before[start - 1]))
    --start;
  return {from + start, position};
}

WordSpan WordAround(const DocumentText& document, size_t position) {
  if (position >= document.Length()) return {position, position};
  const size_t from = position - std::min(position, kLongestWord);
  const std::string_view text = document.Range(from, position - from + kLongestWord);
  const size_t at = position - from;
  if (!IsCompletionWordChar(text[at])) return {position, position};
  size_t start = at;
  while (start > 0 && IsCompletionWordChar(text[start - 1]))
    --start;
  size_t end = at;
  while (end < text.size() && IsCompletionWordChar(text[end]))
    ++end;
  return {from + start, from + end};
}

bool IsQuietCaret(const ScriptLexer& lexer, const DocumentText& document, size_t position) {
  if (position == 0) return false;
  // The quiet range that holds the character before the caret, if any.
  const size_t index = lexer.FirstEndingAfter(position - 1);
  if (index >= lexer.Count()) return false;
  const ScriptLexer::Range range = lexer.At(index);
  if (range.start >= position) return false;
  if (position < range.end) return true;
  // At its end: a line comment or text runs on to the line break, so typing there extends it;
  // a block comment is left behind its "*/" unless it never closed.
  if (range.kind != ScriptLexer::Kind::BlockComment) return true;
  return range.end - range.start < 4 || document.Range(range.end - 2, 2) != "*/";
}
