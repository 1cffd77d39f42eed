/*
 * Checks the caret helpers against short texts in which a '|' marks the caret. The first test asks
 * whether typing at that place lands in a comment or in a definequote's text. The second asks
 * which word ends at the caret and which word covers it. The third checks that a word scan stops
 * after kLongestWord characters. Mark removes the marker and keeps its offset, so each caret is an
 * index into the text without the '|'.
 */
#include "analysis/CaretContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A text with the caret written as "|": the text without it and the caret's place.
struct Marked {
  std::string text;
  size_t caret;
};

Marked Mark(std::string text) {
  // The marker's index becomes the caret, and erasing that one character moves everything after it
  // left by one, so "ab|c" gives the text "abc" with caret 2.
  const size_t caret = text.find('|');
  text.erase(caret, 1);
  return {text, caret};
}

TEST(CaretContext, TellsWhetherTheCaretTypesIntoACommentOrText) {
  struct Case {
    const char* marked;
    bool quiet;
  };
  const std::vector<Case> cases = {
      {"ifp|", false},
      {"|// x", false},
      {"/|/ x", true},
      {"// ifp|", true},
      {"// ifp|\r\nspawn", true},
      {"// ifp\r\n|spawn", false},
      {"/* ifp| */", true},
      {"/* ifp */|", false},
      {"/* ifp */ sp|", false},
      {"/* ifp|", true},
      {"/*|", true},
      {"state a // b\r\n  ifp|", false},
      {"definequote 1 some te|xt", true},
      {"definequote 1 text|\r\nifp", true},
      {"|", false},
  };
  for (const Case& c : cases) {
    const Marked m = Mark(c.marked);
    // The lexer runs over the same document before the query, because IsQuietCaret reads both the
    // tokens and the text.
    const ViewText document(m.text);
    ScriptLexer lexer;
    lexer.Lex(document);
    EXPECT_EQ(IsQuietCaret(lexer, document, m.caret), c.quiet) << c.marked;
  }
}

TEST(CaretContext, FindsTheWordBeforeAndAroundAPlace) {
  struct Case {
    const char* marked;
    const char* before;
    const char* around;
  };
  // Words end at tabs, braces, spaces and line breaks. WordBefore is empty when the caret follows
  // a space or starts the text, while WordAround also takes the characters after the caret, so
  // "|spawn" gives "" and "spawn".
  const std::vector<Case> cases = {
      {"\tifp|", "ifp", ""},        {"\tif|pdistl 5", "if", "ifpdistl"},
      {"{spa|wn}", "spa", "spawn"}, {"spawn |x", "", "x"},
      {"|spawn", "", "spawn"},      {"a\r\n|", "", ""},
  };
  for (const Case& c : cases) {
    const Marked m = Mark(c.marked);
    const ViewText document(m.text);
    const WordSpan before = WordBefore(document, m.caret);
    const WordSpan around = WordAround(document, m.caret);
    // The word before always ends exactly at the caret, so only its start is checked against the
    // case.
    EXPECT_EQ(before.end, m.caret);
    EXPECT_EQ(m.text.substr(before.start, before.end - before.start), c.before) << c.marked;
    EXPECT_EQ(m.text.substr(around.start, around.end - around.start), c.around) << c.marked;
  }
}

TEST(CaretContext, AWordScanLooksNoFurtherThanTheLongestName) {
  // The text is one unbroken run ten times kLongestWord long. Scanning back from its end reaches
  // only kLongestWord characters, and a word around its middle spans at most that many on each
  // side.
  const std::string text(10 * kLongestWord, 'x');
  const ViewText document(text);
  EXPECT_EQ(WordBefore(document, text.size()).start, text.size() - kLongestWord);
  const WordSpan around = WordAround(document, text.size() / 2);
  EXPECT_LE(around.end - around.start, 2 * kLongestWord);
}

}  // namespace
