#include <gtest/gtest.h>

#include <random>

#include "analysis/ConDefinition.h"
#include "analysis/FoldLevels.h"
#include "analysis/TextFoldLines.h"

namespace {

const CDefinition& Con() {
  static const auto definition = MakeConDefinition(QM_SHARED_DIR "/con-language.md");
  return *definition;
}

// A parser over a text of its own, and the levels of its lines; the levels follow the changes
// of the text and what the parser reads again, as in the editor.
struct FoldedText {
  explicit FoldedText(std::string text) : document(std::move(text)), lines(document.Text()) {
    parser.SetDefinition(const_cast<CDefinition*>(&Con()));
    parser.ShareDocument(&document);
    parser.RegionChanged.Connect(
        [this](size_t from, size_t to) { pending.Add(from, to - from, to - from); });
    parser.Parse();
    FoldLevels(parser, lines).ComputeAll();
  }
  void Replace(size_t position, size_t removed, const std::string& inserted) {
    parser.DocumentChanging(position, removed, inserted.size());
    pending.Add(position, removed, inserted.size());
    document.Text().replace(position, removed, inserted);
    lines.Changed(document.Text(), position);
  }
  void Follow() {
    FoldLevels levels(parser, lines);
    if (pending.has) levels.Update(pending.from, pending.toNew);
    pending = {};
  }
  std::vector<FoldLevel> Fresh() const {
    FoldedText fresh(std::string(document.All()));
    return fresh.lines.Levels();
  }

  StringText document;
  CParser parser;
  TextFoldLines lines;
  ChangedStretch pending;
};

std::string Describe(const std::vector<FoldLevel>& levels) {
  std::string text;
  for (const FoldLevel& level : levels)
    text += std::to_string(level.depth) + (level.header ? "+ " : " ");
  return text;
}

TEST(FoldLevels, BlocksAndTheBracesInThemFold) {
  FoldedText folded(
      "define A 1\r\n"
      "actor A { // {\r\n"
      "  {\r\n"
      "  }\r\n"
      "}\r\n"
      "enda\r\n"
      "{\r\n"
      "state s\r\n"
      "  } }\r\n"
      "ends");
  EXPECT_EQ(Describe(folded.lines.Levels()), "0 0+ 2+ 3 2 1 0 0+ 1 1 ");
}

// Random edits, each followed at once by the update of the changed lines and again once the
// blocks are read again: the levels are then those of a fresh reading every time.
TEST(FoldLevels, UpdatesAgreeWithAFreshReading) {
  std::mt19937 random(7);
  const std::vector<std::string> pieces = {
      "{",    "}", "\r\n", "/*", "*/", "//", "enda", "\r\nactor X\r\n", "\r\nstate s\r\n",
      "ends", "x"};
  FoldedText folded(
      "actor A\r\n  ifrnd 1\r\n  {\r\n    killit\r\n  }\r\nenda\r\n"
      "state s\r\n  { { } }\r\nends\r\n// c\r\nonevent E\r\n  {\r\nendevent\r\n");
  for (int step = 0; step < 400; ++step) {
    const std::string& text = folded.document.Text();
    const size_t position = random() % (text.size() + 1);
    const size_t removed = std::min<size_t>(random() % 4, text.size() - position);
    const std::string& piece = pieces[random() % pieces.size()];
    folded.Replace(position, removed, piece);
    folded.Follow();  // at once, over the blocks as they moved
    folded.parser.CleanUpBlocks();
    folded.Follow();  // once the blocks are read again
    ASSERT_EQ(Describe(folded.lines.Levels()), Describe(folded.Fresh()))
        << "step " << step << " after \"" << piece << "\" at " << position;
  }
}

}  // namespace
