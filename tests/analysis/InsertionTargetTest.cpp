/*
 * Tests InsertionTarget, which marks a place in a text: either a whole line to replace or a caret
 * point to insert at. It builds the text to put there and follows later edits, moving with edits
 * before it and becoming invalid after edits inside it. StillHolds tells whether a given text
 * still matches the place.
 */
#include "analysis/InsertionTarget.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kTargetText = "actor A\r\n\tmove 0 // slow\r\n  ifrnd 4\r\nenda";

size_t At(const std::string& text, const char* part) {
  return text.find(part);
}

TEST(InsertionTargetTest, AReplacedLineKeepsItsIndentationAndLineBreak) {
  struct Case {
    const char* line;
    const char* code;
    const char* replacement;
  };
  const Case cases[] = {
      {"\tmove 0 // slow\r\n", "move 5 ", "\tmove 5 \r\n"},
      {"  ifrnd 4\r\n", "ifrnd 9 ", "  ifrnd 9 \r\n"},
      {"enda", "enda", "enda"},  // the last line has no line break
  };
  for (const Case& c : cases) {
    const std::string line = c.line;
    // With true, the whole line is replaced. TextFor keeps the line's leading white space and its
    // line break but drops the old code and its comment.
    const InsertionTarget target(kTargetText, At(kTargetText, c.line), line.size(), true);
    EXPECT_EQ(target.TextFor(c.code), c.replacement) << c.line;
    EXPECT_TRUE(target.StillHolds(kTargetText));
  }
}

TEST(InsertionTargetTest, AnInsertionAtTheCaretGoesInAsItIs) {
  // With false and a length of 0, TextFor returns the code unchanged.
  const InsertionTarget target(kTargetText, At(kTargetText, "4"), 0, false);
  EXPECT_EQ(target.Start(), At(kTargetText, "4"));
  EXPECT_EQ(target.Length(), 0u);
  EXPECT_EQ(target.TextFor("quote 1 "), "quote 1 ");
}

// The caret stands in "  ifrnd 4"; each edit is applied to the text and told to the target.
TEST(InsertionTargetTest, FollowsEditsBeforeItsLineAndIsLostByEditsInsideIt) {
  struct Case {
    const char* name;
    size_t position;
    size_t removed;
    const char* inserted;
    bool holds;
  };
  // line is where "  ifrnd 4" starts. next is where "enda" starts, just past that line's "\r\n".
  // Edits that only touch the ends of this stretch keep the target; edits to any character inside
  // it, including the line break, lose it.
  const size_t line = At(kTargetText, "  ifrnd");
  const size_t next = At(kTargetText, "enda");
  const Case cases[] = {
      {"typed above", 2, 0, "xyz", true},
      {"deleted above", 0, 3, "", true},
      {"inserted at the line's start", line, 0, "\r\n", true},
      {"typed after the line", next, 0, "// end ", true},
      {"typed inside", line + 3, 0, "x", false},
      {"deleted its line break", next - 2, 2, "", false},
      {"replaced across its start", line - 3, 5, "q", false},
  };
  for (const Case& c : cases) {
    // line + 4 is the "r" of "ifrnd" (space, space, i, f, r). A target that followed an edit
    // correctly must therefore still find "rnd" at Start().
    InsertionTarget target(kTargetText, line + 4, 0, false);
    std::string text = kTargetText;
    text.replace(c.position, c.removed, c.inserted);
    target.FollowEdit(c.position, c.removed, std::string(c.inserted).size());
    EXPECT_EQ(target.StillHolds(text), c.holds) << c.name;
    if (c.holds) {
      EXPECT_EQ(text.substr(target.Start(), 3), "rnd") << c.name;
    }
  }
}

TEST(InsertionTargetTest, RefusesTextChangedBehindItsBack) {
  const InsertionTarget target(kTargetText, At(kTargetText, "move"), 0, false);
  // Only one digit differs from the target's text, and StillHolds still refuses it.
  EXPECT_FALSE(target.StillHolds("actor A\r\n\tmove 1 // slow\r\n"));
  EXPECT_FALSE(target.StillHolds("actor A\r\n"));  // shorter than the target's place
  EXPECT_FALSE(target.StillHolds(""));
}

TEST(InsertionTargetTest, TheLastLineTakesTypingAtItsEndAsAChange) {
  // The caret sits at the very end of the last line, which has no line break. Typing there counts
  // as a change inside the line, so the target no longer holds.
  InsertionTarget target(kTargetText, kTargetText.size(), 0, false);
  target.FollowEdit(kTargetText.size(), 0, 1);
  EXPECT_FALSE(target.StillHolds(kTargetText + "x"));
}

}  // namespace
