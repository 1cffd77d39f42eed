#pragma once

#include <cstddef>
#include <string_view>

#include "analysis/DocumentText.h"
#include "analysis/ScriptLexer.h"
#include "analysis/ScriptWords.h"

// A stretch of a text seen through a window: `text` holds the document's bytes from `base` on,
// `before` is the byte just before the window (`atStart` when the window begins the document)
// and `atEnd` says whether the window reaches the document's end.
struct TextWindow {
  std::string_view text;
  size_t base = 0;
  char before = '\n';
  bool atStart = true;
  bool atEnd = true;

  // Whether text[start, start + length) stands as a word of its own: a break (or the
  // document's edge) on either side. An edge of the piece that is itself a break needs no
  // break beside it, so a line break as a marker ends a one-line structure.
  bool IsWholeWord(size_t start, size_t length) const {
    const std::string_view piece = text.substr(start, length);
    if (piece.empty()) return false;
    if (!IsWordBreak(piece.front()) && !BreakBefore(start)) return false;
    return IsWordBreak(piece.back()) || BreakAt(start + length);
  }
  bool BreakBefore(size_t position) const {
    if (position > 0) return IsWordBreak(text[position - 1]);
    return atStart || IsWordBreak(before);
  }
  bool BreakAt(size_t position) const {
    return position < text.size() ? IsWordBreak(text[position]) : atEnd;
  }
  // Whether judging text[start, start + length) as a word needs the byte after the window.
  bool NeedsByteAfter(size_t start, size_t length) const {
    return !atEnd && length > 0 && start + length >= text.size() &&
           !IsWordBreak(text[start + length - 1]);
  }
  size_t End() const { return base + text.size(); }
};

// The window of the document's [start, start + length), clipped to the text.
TextWindow ReadWindow(const DocumentText& document, size_t start, size_t length);

// The line start test of a block's begin marker: looking back from just before a position,
// blanks, TABs and LFs are passed over; a CR or the start of the document means the position
// starts a line, any other byte means it does not. A lone LF is no line break here.
bool IsAtLineStart(const DocumentText& document, size_t position);
// The same, where block comments before the position on its line are passed over too, as the
// game passes them: "/* note */ define X 1" begins a block.
bool IsAtLineStartPastComments(const DocumentText& document, const ScriptLexer& lexer,
                               size_t position);
// The plain test inside a window, given the answer at the window's first byte.
bool IsAtLineStart(const TextWindow& window, size_t position, bool answerAtStart);

// The position just after the last CR or LF before `position`, or 0.
size_t LineStartBefore(const DocumentText& document, size_t position);
