/*
 * Checks the line commands, which return TextEdit lists rather than a changed text. Each list is
 * applied with WithEdits and the result compared. WithEdits and LengthChange are also tested on
 * their own.
 */
#include "core/LineEdits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using LineCommand = std::function<std::vector<TextEdit>(std::string_view, size_t)>;

// The document with the command applied to its selection [start, start + length).
std::string Applied(const LineCommand& command, const std::string& text, size_t start,
                    size_t length) {
  // The command gets the selected text and its start, so its edits carry document offsets, as
  // WithEdits expects.
  return WithEdits(text, command(std::string_view(text).substr(start, length), start));
}

TEST(LineEdits, SelectionCommands) {
  struct Case {
    const char* name;
    LineCommand command;
    std::string text;
    size_t start, length;
    std::string expected;
  };
  const std::string three = "a\r\nb\r\nc\r\nd";
  // Indenting inside a line puts the TAB at the selection's start, not the line's. A comment mark
  // after a TAB is not removed, and lines holding only a break get no TAB.
  const std::vector<Case> cases = {
      // Three whole lines with the last one's break: the fourth line is not touched.
      {"indent", IndentEdits, three, 0, 9, "\ta\r\n\tb\r\n\tc\r\nd"},
      {"indent inside a line", IndentEdits, "xa\r\nb", 1, 4, "x\ta\r\n\tb"},
      {"outdent some lines", OutdentEdits, "\ta\r\nb\r\n\t\tc\r\n", 0, 11, "a\r\nb\r\n\tc\r\n"},
      {"comment", CommentEdits, three, 0, 6, "//a\r\n//b\r\nc\r\nd"},
      {"comment keeps the break", CommentEdits, "\ta\r\nb\r\n", 0, 7, "//\ta\r\n//b\r\n"},
      {"uncomment", UncommentEdits, "//a\r\n//b\r\n", 0, 10, "a\r\nb\r\n"},
      {"uncomment after a TAB", UncommentEdits, "\t//a\r\n\t//b", 0, 11, "\t//a\r\n\t//b"},
      {"only breaks", IndentEdits, "\r\n\r\n", 0, 4, "\r\n\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Applied(c.command, c.text, c.start, c.length), c.expected) << c.name;
}

TEST(LineEdits, ClearIndentsKeepsTheFirstLine) {
  // LF, CR LF and a lone CR each start a new line whose TABs are removed; only the first line
  // keeps its indent.
  EXPECT_EQ(WithEdits("\ta\r\n\t\tb\n\tc\r\td", ClearIndentEdits("\ta\r\n\t\tb\n\tc\r\td")),
            "\ta\r\nb\nc\rd");
  EXPECT_TRUE(ClearIndentEdits("a\r\n b").empty());  // blanks are not TABs
}

TEST(TextEdit, WithEditsAndLengthChange) {
  // Offsets refer to the original "abcd" and rise from edit to edit: a becomes AA, a dash goes
  // before c, and d is removed, so the length grows by 1 + 1 - 1 = 1.
  const std::vector<TextEdit> edits = {{0, 1, "AA"}, {2, 0, "-"}, {3, 1, {}}};
  EXPECT_EQ(WithEdits("abcd", edits), "AAb-c");
  EXPECT_EQ(LengthChange(edits), 1);
}

}  // namespace
