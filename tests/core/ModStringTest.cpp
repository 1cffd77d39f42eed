/*
 * Checks the text helpers. FindText takes and returns 1-based positions, with 0 for not found. The
 * file also covers counting occurrences and lines, first and last lines, trimming, blankness,
 * recognizing numbers and times, and upper case for Windows-1252.
 */
#include "core/ModString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kBlock = "actor X\r\nenda";

TEST(ModString, FindText) {
  struct Case {
    long start;
    std::string text, searched;
    CompareMode mode;
    long expected;
  };
  // "enda" at index 6 is reported as 7. An empty search text is found at the start position only
  // while that does not pass the text's length. Ignoring case also covers bytes above 127.
  const std::vector<Case> cases = {
      {1, "actor enda", "enda", CompareMode::Exact, 7},
      {1, "actor ENDA", "enda", CompareMode::Exact, 0},
      {1, "actor ENDA", "enda", CompareMode::IgnoreCase, 7},
      {1, "\xE4nde", "\xC4NDE", CompareMode::IgnoreCase, 1},
      {8, "actor enda", "enda", CompareMode::Exact, 0},
      {3, "abc", "", CompareMode::Exact, 3},
      {4, "abc", "", CompareMode::Exact, 0},
      {1, "", "", CompareMode::Exact, 0},
      {5, "abc", "c", CompareMode::Exact, 0},
      {1, "ab", "abc", CompareMode::IgnoreCase, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindText(c.start, c.text, c.searched, c.mode), c.expected)
        << c.start << " " << c.text << " / " << c.searched;
  // Positions start at 1, so a start of 0 is refused.
  EXPECT_THROW(FindText(0, "abc", "a"), std::invalid_argument);
}

TEST(ModString, CountOccurrencesAndLines) {
  // Matches do not overlap, so "aaa" holds "aa" once, and an empty pattern counts 0.
  EXPECT_EQ(CountOccurrences("{{", "{"), 2);
  EXPECT_EQ(CountOccurrences("aaa", "aa"), 1);
  EXPECT_EQ(CountOccurrences("aAa", "a", CompareMode::IgnoreCase), 3);
  EXPECT_EQ(CountOccurrences("abc", ""), 0);
  // Only CR ends a line here: "a\rb" has 2 lines, "a\nb" has 1, and a blank text has none.
  EXPECT_EQ(CountLines("a\r\nb\r\nc"), 3);
  EXPECT_EQ(CountLines("   "), 0);
  EXPECT_EQ(CountLines(""), 0);
  EXPECT_EQ(CountLines("word"), 1);
  EXPECT_EQ(CountLines("a\nb"), 1);
  EXPECT_EQ(CountLines("a\rb"), 2);
}

TEST(ModString, FirstAndLastLine) {
  // FirstLine stops before the first LF and keeps its CR, so a lone CR earlier does not end it;
  // LastLine starts at the last CR.
  EXPECT_EQ(FirstLine(kBlock), "actor X\r");
  EXPECT_EQ(LastLine(kBlock), "\r\nenda");
  EXPECT_EQ(FirstLine("one line"), "one line");
  EXPECT_EQ(LastLine("one line"), "one line");
  EXPECT_EQ(FirstLine("a\rb\r\nc"), "a\rb\r");
  // No 16-bit limit: a first break far beyond position 32,767.
  const std::string longLine(100000, 'x');
  EXPECT_EQ(FirstLine(longLine + "\r\nend"), longLine + "\r");
}

TEST(ModString, TrimmingAndBlankness) {
  // Counts the length up to the trailing CRs and LFs, however many there are.
  EXPECT_EQ(LengthWithoutTrailingBreaks("abc\r\n\r\n"), 3);
  EXPECT_EQ(LengthWithoutTrailingBreaks("\r\n\n"), 0);
  EXPECT_EQ(LengthWithoutTrailingBreaks(""), 0);
  EXPECT_EQ(TrimWhitespace("  \tabc\r\n "), "abc");
  // Trimming goes kind by kind, not over any mix: a blank after a leading TAB, or before a
  // trailing CR LF, stays.
  EXPECT_EQ(TrimWhitespace("\t abc \r\n"), " abc ");
  EXPECT_EQ(TrimWhitespace(" \r\n "), "");
  EXPECT_TRUE(IsBlankText(" \t\r\n"));
  EXPECT_TRUE(IsBlankText(""));
  EXPECT_FALSE(IsBlankText(" x "));
}

TEST(ModString, NumbersAndTimes) {
  // Sign, leading or trailing dot, exponent, leading zeros and surrounding blanks are accepted; a
  // comma, hex, inner blanks or a bare exponent are not.
  for (const char* yes : {"1", " -2.5 ", "+.5", "5.", "1e3", "1.5E-2", "007"})
    EXPECT_TRUE(IsNumericText(yes)) << yes;
  for (const char* no : {"", " ", ".", "-", "1e", "1,5", "0x10", "1 2", "abc", "1e+"})
    EXPECT_FALSE(IsNumericText(no)) << no;
  EXPECT_DOUBLE_EQ(*NumericValue(" +12.5e1 "), 125.0);
  // Overflow gives infinity and underflow gives 0, rather than no value.
  EXPECT_TRUE(std::isinf(*NumericValue("1e400")));
  EXPECT_EQ(*NumericValue("1e-400"), 0.0);
  // A time needs digits on both sides of a colon; surrounding blanks are allowed.
  EXPECT_TRUE(IsTimeText(" 12:30 "));
  EXPECT_TRUE(IsTimeText("1:2:3"));
  EXPECT_FALSE(IsTimeText("1230"));
  EXPECT_FALSE(IsTimeText(":"));
  EXPECT_FALSE(IsTimeText("a:b"));
}

TEST(ModString, UpperCaseCoversWindows1252Letters) {
  // Bytes above 127 are converted too, and one byte that is not a letter stays as it is.
  EXPECT_EQ(UpperCase("abc\xE9\xFF\x9A\xF7"), "ABC\xC9\x9F\x8A\xF7");
  EXPECT_TRUE(EqualIgnoringCase("Code_AutoSave", "CODE_AUTOSAVE"));
  EXPECT_FALSE(EqualIgnoringCase("a", "ab"));
}

}  // namespace
