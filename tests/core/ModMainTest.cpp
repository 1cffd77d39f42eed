/*
 * Checks the helpers for number parsing, check states, colours, quoted texts, file names and file
 * existence. ToLong and ToInteger round halves to even and return 0 for text that is not a number.
 * They throw overflow_error outside the 32-bit and 16-bit ranges.
 */
#include "core/ModMain.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "definition/TempFolder.h"

namespace {

TEST(ModMain, ToLongRoundsHalfToEven) {
  // "12abc" gives 0, so the whole text must be a number, blanks around it aside; "2.51" is past
  // the half and rounds up.
  const std::vector<std::pair<std::string, int>> cases = {
      {"0", 0},
      {" 42 ", 42},
      {"-7", -7},
      {"08", 8},
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"2.51", 3},
      {"1e3", 1000},
      {"+.5", 0},
      {"abc", 0},
      {"", 0},
      {"12abc", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(ToLong(text), expected) << text;
  // Rounding comes before the range check: 2147483647.5 rounds to the even 2147483648, which is
  // out of range.
  for (const char* tooBig : {"2147483648", "-2147483649", "1e10", "2147483647.5", "1e400"})
    EXPECT_THROW(ToLong(tooBig), std::overflow_error) << tooBig;
}

TEST(ModMain, ToIntegerHasTheSixteenBitRange) {
  EXPECT_EQ(ToInteger("32767"), 32767);
  EXPECT_EQ(ToInteger("-32768"), -32768);
  EXPECT_EQ(ToInteger("x"), 0);
  EXPECT_THROW(ToInteger("32768"), std::overflow_error);
  // 32767.5 rounds to the even 32768, one past the 16-bit maximum.
  EXPECT_THROW(ToInteger("32767.5"), std::overflow_error);
}

TEST(ModMain, NumberAfterPrefix) {
  EXPECT_EQ(NumberAfterPrefix("b12"), 12);
  EXPECT_EQ(NumberAfterPrefix("a0"), 0);
  // Unlike ToLong, a missing number here throws instead of giving 0.
  EXPECT_THROW(NumberAfterPrefix("bx"), std::invalid_argument);
  EXPECT_THROW(NumberAfterPrefix(""), std::invalid_argument);
}

TEST(ModMain, CheckStatesAndColours) {
  // -1 and true map to checked, 0 and false to unchecked, and 1 to greyed.
  EXPECT_EQ(BoolToCheckState(-1), kChecked);
  EXPECT_EQ(BoolToCheckState(0), kUnchecked);
  EXPECT_EQ(BoolToCheckState(1), kGreyed);
  EXPECT_EQ(BoolToCheckState(true), kChecked);
  EXPECT_EQ(BoolToCheckState(false), kUnchecked);
  int red = 0, green = 0, blue = 0;
  // Red comes from the lowest byte: 0x123456 gives red 0x56, green 0x34, blue 0x12.
  SplitColor(0x123456, red, green, blue);
  EXPECT_EQ(red, 0x56);
  EXPECT_EQ(green, 0x34);
  EXPECT_EQ(blue, 0x12);
  SplitColor(0xFFFFFF, red, green, blue);
  EXPECT_EQ(red + green + blue, 3 * 255);
}

TEST(ModMain, TextsAndFileNames) {
  EXPECT_EQ(FileNamePart("C:\\games\\duke\\game.con"), "game.con");
  // Both slash kinds count as separators, so a trailing one leaves an empty name.
  EXPECT_EQ(FileNamePart("/home/u/mixed\\GAME.CON"), "GAME.CON");
  EXPECT_EQ(FileNamePart("game.con"), "game.con");
  EXPECT_EQ(FileNamePart("folder/"), "");
  EXPECT_EQ(StripQuotes("\"a b.con\""), "a b.con");
  EXPECT_EQ(StripQuotes("\""), "");
  EXPECT_EQ(StripQuotes("\"\""), "");
  // A lone quote is stripped to nothing, but an unmatched opening quote stays.
  EXPECT_EQ(StripQuotes("\"half"), "\"half");
  EXPECT_EQ(StripQuotes("plain"), "plain");
  EXPECT_EQ(TrimAtNul(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(TrimAtNul("abc"), "abc");
}

TEST(ModMain, FileExistsTestsTheExactPath) {
  TempFolder folder;
  const std::string file = folder.Write("Game.con", "x");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(folder.File("game.con")));  // letter case counts on Linux
  EXPECT_FALSE(FileExists(folder.File("missing.con")));
  EXPECT_FALSE(FileExists(""));
  // A folder is not a file, and a trailing slash after a file's path makes it fail too.
  EXPECT_FALSE(FileExists(folder.Path().string()));
  EXPECT_FALSE(FileExists(folder.Path().string() + "/"));
  EXPECT_FALSE(FileExists(file + "/"));
}

}  // namespace
