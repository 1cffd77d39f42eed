/*
 * Checks the pattern matcher: its scanner reports leftmost matches without overlap, the lower
 * pattern number winning when two begin at one place; case-insensitive patterns fold letters
 * beyond ASCII; and callbacks list every occurrence or those at one position.
 */
#include "analysis/TextMatcher.h"

#include <gtest/gtest.h>

namespace {

using Matches = std::vector<std::pair<size_t, int>>;

Matches Leftmost(const TextMatcher& matcher, std::string_view text, size_t from = 0) {
  Matches found;
  TextMatcher::Scanner scan(matcher, text, from);
  for (TextMatcher::Match m; scan.Next(m);)
    found.push_back({m.start, m.pattern});
  return found;
}

TEST(TextMatcherTest, LeftmostMatchesWithoutOverlapAndLowerNumbersFirst) {
  const TextMatcher matcher({{"ab", true}, {"abcd", true}, {"bc", true}, {"Cd", false}});
  // At 1 both "ab" and "abcd" begin and pattern 0 wins; the scan goes on from 3, where the
  // lowercase "cd" does not match the case-sensitive "Cd", and "Cd" at 5 matches as written.
  EXPECT_EQ(Leftmost(matcher, "xabcdCd"), (Matches{{1, 0}, {5, 3}}));
  EXPECT_EQ(Leftmost(matcher, "ABCD"), (Matches{{0, 0}}));  // then "CD" is not "Cd"
  EXPECT_EQ(Leftmost(matcher, "xbcd", 2), (Matches{}));
  EXPECT_EQ(Leftmost(TextMatcher({{"abcd", true}, {"bc", true}}), "abcd"), (Matches{{0, 0}}));
  EXPECT_EQ(Leftmost(TextMatcher({{"abcx", true}, {"bc", true}}), "abcd"), (Matches{{1, 1}}));
  EXPECT_EQ(Leftmost(TextMatcher(), "abc"), (Matches{}));
}

TEST(TextMatcherTest, WindowsLettersMatchEitherCase) {
  const TextMatcher matcher({{"\xE4\x9A", true}});
  EXPECT_EQ(Leftmost(matcher, "x\xC4\x8A"), (Matches{{1, 0}}));
}

TEST(TextMatcherTest, EveryOccurrenceAndOccurrencesAtAPosition) {
  const TextMatcher matcher({{"aa", true}, {"a", true}, {"", true}});
  Matches all;
  matcher.ForEachMatch("aaa", [&](const TextMatcher::Match& m) {
    all.push_back({m.start, m.pattern});
  });
  // Each start lists its patterns, 1 before 0, and the empty pattern is never reported.
  EXPECT_EQ(all, (Matches{{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}}));
  std::vector<int> at;
  matcher.ForEachMatchAt("aab", 0, [&](int pattern) { at.push_back(pattern); });
  EXPECT_EQ(at, (std::vector<int>{1, 0}));
  at.clear();
  matcher.ForEachMatchAt("a", 0, [&](int pattern) { at.push_back(pattern); });
  EXPECT_EQ(at, (std::vector<int>{1}));
}

}  // namespace
