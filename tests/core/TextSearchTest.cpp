/*
 * Checks TextSearch, built from a search text and SearchOptions, whose FindFrom returns a byte
 * position or npos. The cases show the three options as matching case, whole words only, and
 * reading UTF-8, with a byte-per-character reading when UTF-8 is off.
 */
#include "core/TextSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr size_t npos = std::string_view::npos;

TEST(TextSearch, FindFrom) {
  struct Case {
    std::string text, what;
    SearchOptions options;
    size_t from, expected;
  };
  // Whole-word search from 1 skips "stateX" and "xstate" and finds 20. Without UTF-8 a byte above
  // 127 counts as a letter, so "caf" inside the longer word is not whole.
  const std::vector<Case> cases = {
      {"actor ENDA enda", "enda", {true, false, false}, 0, 11},
      {"actor ENDA enda", "enda", {false, false, false}, 0, 6},
      {"actor ENDA enda", "enda", {false, false, false}, 7, 11},
      {"", "a", {}, 0, npos},
      {"abc", "", {}, 0, npos},    // an empty text finds nothing
      {"ab", "abc", {}, 0, npos},  // longer than the text
      {"abc", "c", {}, 3, npos},   // from the end
      {"state stateX xstate state", "state", {true, true, false}, 1, 20},
      {"a_b ab", "ab", {false, true, false}, 0, 4},  // "_" is a word character
      {"x9 9", "9", {false, true, false}, 0, 3},
      {"caf\xE9 caf", "caf", {false, true, false}, 0, 5},  // é is a letter in Windows-1252
      {"caf\xC3\xA9 caf", "caf", {false, true, true}, 0, 6},
      {"\xC4nde \xE4nde", "\xE4NDE", {false, false, false}, 0, 0},  // Windows-1252 Ä/ä
      {"\x8A\x9A", "\x9A\x9A", {false, false, false}, 0, 0},        // Š/š
      {"\xC3\x84nde", "\xC3\xA4NDE", {false, false, true}, 0, 0},   // UTF-8 Ä/ä
      {"\xC3\x84nde", "\xC3\xA4NDE", {true, false, true}, 0, npos},
      {"a+b", "+", {false, true, false}, 0, 1},  // no word to be whole around punctuation
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextSearch(c.what, c.options).FindFrom(c.text, c.from), c.expected)
        << c.text << " / " << c.what << " from " << c.from;
}

TEST(TextSearch, FindAllNeverOverlapsItsMatches) {
  // Search resumes after each match's end, so "aaaaa" gives 0 and 2; default options ignore case.
  EXPECT_EQ(TextSearch("aa", {}).FindAll("aaaaa"), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(TextSearch("x", {}).FindAll("y"), std::vector<size_t>{});
  EXPECT_EQ(TextSearch("Ab", {}).FindAll("ab AB aB"), (std::vector<size_t>{0, 3, 6}));
}

TEST(TextSearch, SameTextComparesAsTheSearchDoes) {
  // SameText compares whole texts under the same case rule as the search.
  EXPECT_TRUE(TextSearch("Actor", {}).SameText("aCTOR"));
  EXPECT_FALSE(TextSearch("Actor", {true, false, false}).SameText("aCTOR"));
  EXPECT_FALSE(TextSearch("Actor", {}).SameText("Actors"));
}

}  // namespace
