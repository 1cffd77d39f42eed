#pragma once

#include <cstddef>
#include <string_view>

#include "analysis/DocumentText.h"
#include "analysis/ScriptLexer.h"

// The word at or before a place in a script, and whether the place lies where the game reads
// no words (a comment or the text of a text-taking command): what completion, call tips and
// the hover over a word need to know about where the user is.

// A stretch of the text: [start, end).
struct WordSpan {
  size_t start = 0;
  size_t end = 0;
  bool Empty() const { return start >= end; }
};

// A word character: anything but white space and the braces, which scripts write as words of
// their own but which may touch a word while it is typed.
inline bool IsCompletionWordChar(char c) {
  return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '{' && c != '}';
}

// No name is longer: the scans stop there, so that a long run of text costs no more.
constexpr size_t kLongestWord = 256;

// The word that ends at `position` (empty at `position` when none does).
WordSpan WordBefore(const DocumentText& document, size_t position);
// The word that holds the character at `position` (empty when that is no word character).
WordSpan WordAround(const DocumentText& document, size_t position);

// Whether typing at `position` (a caret: between two characters) types into a comment or
// the text of a text-taking command. `lexer` has lexed the document as it is now.
bool IsQuietCaret(const ScriptLexer& lexer, const DocumentText& document, size_t position);
