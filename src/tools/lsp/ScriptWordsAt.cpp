/*
 * Finds script words as byte spans by scanning from an offset until `IsWordBreak` holds.
 * `WordAround` scans both ways, `WordsIn` scans forward over a range, and `WordBefore` reuses
 * `WordAround` after stepping back over blanks.
 */
#include "tools/lsp/ScriptWordsAt.h"

#include <algorithm>

#include "analysis/ScriptWords.h"

WordSpan WordAround(std::string_view text, size_t offset) {
  // An offset past the text is treated as its end, so a word ending the text is still found there.
  offset = std::min(offset, text.size());
  size_t start = offset, end = offset;
  // For "ab cd" and offset 3, start stays at 3 because text[2] is a blank, and end moves to 5,
  // giving "cd".
  while (start > 0 && !IsWordBreak(text[start - 1]))
    --start;
  while (end < text.size() && !IsWordBreak(text[end]))
    ++end;
  return {start, end};
}

std::vector<WordSpan> WordsIn(std::string_view text, size_t start, size_t end) {
  std::vector<WordSpan> words;
  end = std::min(end, text.size());
  for (size_t at = start; at < end;) {
    if (IsWordBreak(text[at])) {
      ++at;
      continue;
    }
    const size_t wordStart = at;
    while (at < end && !IsWordBreak(text[at]))
      ++at;
    words.push_back({wordStart, at});
  }
  return words;
}

WordSpan WordBefore(std::string_view text, size_t offset) {
  size_t at = WordAround(text, offset).start;
  // Steps back over blanks and TABs only. A line break before the word gives an empty span at its
  // start, never a word from the line above.
  while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t'))
    --at;
  if (at == 0 || IsLineBreak(text[at - 1])) return {at, at};
  const WordSpan before = WordAround(text, at);
  return before;
}
