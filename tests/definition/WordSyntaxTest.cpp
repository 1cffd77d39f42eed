/*
 * Tests ParseWordSyntax and the word role names. An operand text such as "wvar var" becomes a list
 * of operand kinds for the top level and for inside code, each with a count of required operands,
 * plus a block flag for code. A text that fails to parse gives an empty result and puts the
 * offending word into the out string.
 */
#include "definition/WordSyntax.h"

#include <gtest/gtest.h>

namespace {

using Kinds = std::vector<OperandKind>;
TEST(WordSyntax, OperandTextsReadAsTheirKinds) {
  using enum OperandKind;
  struct Case {
    WordRole role;
    const char* operands;
    Kinds topLevel;
    size_t topRequired;
    Kinds inCode;
    bool inCodeBlock;
  };
  // Before "||" is the top-level list and after it the in-code list, so "newlabel varargs ||
  // label" needs only NewLabel at the top but allows just Label in code. "block" adds no kind; it
  // only sets the in-code block flag.
  const Case cases[] = {
      {WordRole::Command, "wvar var", {Writable, Variable}, 2, {Writable, Variable}, false},
      {WordRole::Command, "var num block", {Variable, Number}, 2, {Variable, Number}, true},
      {WordRole::Both, "newlabel varargs || label", {NewLabel, Rest}, 1, {Label}, false},
      {WordRole::BlockOpen,
       "num num? label? label? varargs",
       {Number, Number, Label, Label, Rest},
       1,
       {Number, Number, Label, Label, Rest},
       false},
      {WordRole::Command, "struct wvar", {Member, Writable}, 2, {Member, Writable}, false},
      {WordRole::Command, "arr string", {Array, Text}, 2, {Array, Text}, false},
      {WordRole::Command, "", {}, 0, {}, false},
  };
  for (const Case& c : cases) {
    std::string unknown;
    const auto syntax = ParseWordSyntax(c.role, c.operands, unknown);
    // ASSERT ends the test here, so a failed parse is never dereferenced below.
    ASSERT_TRUE(syntax) << c.operands;
    EXPECT_EQ(syntax->role, c.role);
    EXPECT_EQ(syntax->topLevel.kinds, c.topLevel) << c.operands;
    EXPECT_EQ(syntax->topLevel.required, c.topRequired) << c.operands;
    EXPECT_EQ(syntax->inCode.kinds, c.inCode) << c.operands;
    EXPECT_EQ(syntax->inCode.block, c.inCodeBlock) << c.operands;
  }
}

TEST(WordSyntax, UnknownKindsAndRolesAreNamed) {
  // Each pair is an operand text and the word expected in the out string. A lone "?" has no kind
  // name, so the expected word is empty.
  for (const auto& [operands, word] : {std::pair{"var number", "number"}, {"block var", "var"},
                                       {"num || var || num", "||"}, {"?", ""}}) {
    // The "unset" preset shows that a failing parse overwrites the out string.
    std::string unknown = "unset";
    EXPECT_FALSE(ParseWordSyntax(WordRole::Command, operands, unknown)) << operands;
    EXPECT_EQ(unknown, word) << operands;
  }
  EXPECT_EQ(ParseWordRole("block-open"), WordRole::BlockOpen);
  // An empty role text reads as None, while an unknown name gives no result.
  EXPECT_EQ(ParseWordRole(""), WordRole::None);
  EXPECT_FALSE(ParseWordRole("statement"));
  for (WordRole role : {WordRole::Command, WordRole::Alias, WordRole::BlockClose})
    EXPECT_EQ(ParseWordRole(WordRoleName(role)), role);
}

}  // namespace
