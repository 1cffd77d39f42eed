/*
 * Cuts windows out of a document and answers line start questions by reading it backwards in fixed
 * pieces. SearchBack is the shared backward scan. The document tests pass blanks, TABs and LFs and
 * count only a CR or the document's start as a line start, while LineStartBefore stops at any line
 * break.
 */
#include "analysis/TextWindow.h"

#include <algorithm>

namespace {

// Documents are read backwards in pieces of this size.
constexpr size_t kBackwardPiece = 256;

// Looks back from `position` piece by piece until `stop` returns true for a byte; returns the
// position just after that byte, or 0 when no byte stops the search.
template <typename Stop>
size_t SearchBack(const DocumentText& document, size_t position, Stop stop) {
  while (position > 0) {
    const size_t start = position > kBackwardPiece ? position - kBackwardPiece : 0;
    const std::string_view piece = document.Range(start, position - start);
    // Bytes are tested from the piece's end down, so the nearest stopping byte is found first.
    for (size_t i = piece.size(); i-- > 0;)
      if (stop(piece[i])) return start + i + 1;
    position = start;
  }
  return 0;
}

bool PassedInLineStartTest(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

TextWindow ReadWindow(const DocumentText& document, size_t start, size_t length) {
  TextWindow window;
  start = std::min(start, document.Length());
  window.base = start;
  window.atStart = start == 0;
  // With start 0 the default '\n' in `before` stays, and atStart already marks the edge.
  if (start > 0) window.before = document.Range(start - 1, 1).front();
  window.text = document.Range(start, length);
  // A window clipped by the document's end reaches it, so atEnd is true then too.
  window.atEnd = start + window.text.size() >= document.Length();
  return window;
}

bool IsAtLineStart(const DocumentText& document, size_t position) {
  const size_t after = SearchBack(document, std::min(position, document.Length()),
                                  [](char c) { return !PassedInLineStartTest(c); });
  // An `after` of 0 means only passed bytes lie between the document's start and the position.
  return after == 0 || document.Range(after - 1, 1).front() == '\r';
}

bool IsAtLineStartPastComments(const DocumentText& document, const ScriptLexer& lexer,
                               size_t position) {
  for (position = std::min(position, document.Length());;) {
    const size_t after =
        SearchBack(document, position, [](char c) { return !PassedInLineStartTest(c); });
    if (after == 0 || document.Range(after - 1, 1).front() == '\r') return true;
    const size_t index = lexer.FirstEndingAfter(after - 1);
    if (index >= lexer.Count()) return false;
    const ScriptLexer::Range comment = lexer.At(index);
    if (comment.end != after || comment.kind != ScriptLexer::Kind::BlockComment) return false;
    position = comment.start;
  }
}

// Only the window's bytes are read; when every byte before the position is passed over, the
// caller's answer for the window's first byte decides.
bool IsAtLineStart(const TextWindow& window, size_t position, bool answerAtStart) {
  for (size_t i = position; i-- > 0;) {
    const char c = window.text[i];
    if (PassedInLineStartTest(c)) continue;
    return c == '\r';
  }
  return answerAtStart;
}

size_t LineStartBefore(const DocumentText& document, size_t position) {
  // IsLineBreak stops at LF as well, unlike the line start tests above.
  return SearchBack(document, std::min(position, document.Length()), IsLineBreak);
}
