/*
 * Checks the conversions between LF and CR LF breaks, and the tests for which kind a text has.
 * WithCrLf and WithLf leave a lone CR alone, while WithCrLfBreaksOnly turns it into CR LF too.
 */
#include "core/LineBreaks.h"

#include <gtest/gtest.h>

namespace {

TEST(LineBreaks, LoneLineFeedsBecomeCrLfAndBack) {
  EXPECT_EQ(WithCrLf("a\nb\r\nc\rd\n"), "a\r\nb\r\nc\rd\r\n");
  EXPECT_EQ(WithLf("a\r\nb\rc\r\n"), "a\nb\rc\n");
  EXPECT_TRUE(HasOnlyLfBreaks("a\nb\n"));
  EXPECT_FALSE(HasOnlyLfBreaks("a\nb\r\n"));
  // A text without any break does not count as LF-only.
  EXPECT_FALSE(HasOnlyLfBreaks("ab"));
  EXPECT_TRUE(HasLoneLf("a\r\n\n"));
  EXPECT_FALSE(HasLoneLf("a\r\nb"));
}

TEST(LineBreaks, PastedTextGetsCrLfForEveryKindOfBreak) {
  EXPECT_EQ(WithCrLfBreaksOnly("a\rb\nc\r\nd\r\r\n\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n\r\n\r\n");
  EXPECT_EQ(WithCrLfBreaksOnly(""), "");
}

}  // namespace
