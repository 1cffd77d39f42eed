#include <gtest/gtest.h>

#include "core/LineSplice.h"

namespace {

// "ab  cd\r\nef" with the blanks made a TAB and "ef" made "xef".
const std::string kSpliceText = "ab  cd\r\nef";
const std::vector<TextEdit> kEdits = {{2, 2, "\t"}, {8, 0, "x"}};

TEST(LineSplice, TellsEditsThatKeepEveryLine) {
  const struct {
    const char* name;
    std::vector<TextEdit> edits;
    bool keeps;
  } cases[] = {
      {"inside lines", kEdits, true},
      {"a line break inserted", {{2, 0, "\r\n"}}, false},
      {"a line break removed", {{5, 4, ""}}, false},
      {"a CR LF split", {{7, 0, "x"}}, false},
      {"past the end", {{9, 3, ""}}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineSplice::KeepsLines(kSpliceText, c.edits), c.keeps) << c.name;
  // Removing what stands between a CR and an LF would join them into one line break.
  EXPECT_FALSE(LineSplice::KeepsLines("a\rX\nb", {{2, 1, ""}}));
}

TEST(LineSplice, StretchAndChangesInTheOrderMade) {
  const LineSplice splice(kEdits);
  EXPECT_EQ(splice.Start(), 2u);
  EXPECT_EQ(splice.OldEnd(), 8u);
  EXPECT_EQ(splice.NewEnd(), 8u);  // one byte fewer, one more
  std::vector<TextChange> made;
  splice.AppendInOrder(made);
  EXPECT_EQ(made, (std::vector<TextChange>{{2, 2, 1}, {7, 0, 1}}));

  // Back: the changed text "ab\tcd\r\nxef" to the original one, the same stretch.
  const LineSplice back = splice.Reversed();
  EXPECT_EQ(back.Start(), 2u);
  EXPECT_EQ(back.OldEnd(), 8u);
  EXPECT_EQ(back.NewEnd(), 8u);
  made.clear();
  back.AppendInOrder(made);
  EXPECT_EQ(made, (std::vector<TextChange>{{2, 1, 2}, {8, 1, 0}}));
  made.clear();
  back.Reversed().AppendInOrder(made);
  EXPECT_EQ(made, (std::vector<TextChange>{{2, 2, 1}, {7, 0, 1}}));
}

// A place inside a removed stretch moves to its start; one at its end, or where text is only
// inserted, stays after the new text.
TEST(LineSplice, MovesPlacesAsTheEditsMoveThem) {
  const LineSplice splice(kEdits);
  EXPECT_EQ(splice.Moved({0, 2, 3, 4, 5, 8, 9}), (std::vector<size_t>{0, 2, 2, 3, 4, 8, 9}));
  EXPECT_EQ(splice.Reversed().Moved({2, 3, 4, 7, 8, 9}), (std::vector<size_t>{2, 4, 5, 8, 8, 9}));
}

}  // namespace
