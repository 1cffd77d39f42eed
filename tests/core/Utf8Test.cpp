#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Test, ScriptsShownAsUtf8) {
  const std::string ascii = "define RESPAWN 1 // long ASCII stretch ";
  struct Case {
    std::string bytes;
    bool isUtf8;
  };
  const Case cases[] = {
      {"", false},
      {ascii, false},
      {ascii + "caf\xC3\xA9", true},
      {"\xE2\x80\x9Cquoted\xE2\x80\x9D", true},
      {ascii + "\xF0\x9F\x98\x80" + ascii, true},
      {"1234567\xC3\xA9" + ascii, true},  // a character across eight-byte steps
      {"\x93quoted\x94", false},          // Windows-1252 quotes
      {ascii + "\xC3", false},            // cut short at the end
      {"1234567\xC3" + ascii, false},     // lead byte without its follower
      {"\xC0\x80", false},                // overlong
      {"\xE0\x80\xAF", false},            // overlong
      {"\xED\xA0\x80", false},            // surrogate
      {"\xF4\x90\x80\x80", false},        // beyond U+10FFFF
      {ascii + "\xA9", false},            // follower without a lead
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsUtf8Script(c.bytes), c.isUtf8) << c.bytes;
}

}  // namespace
