// The fast CParser against the literal ReferenceParser: generated definitions and texts,
// then the real scripts of the shared test data.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/CParser.h"
#include "analysis/ConDefinition.h"
#include "core/LineBreaks.h"
#include "analysis/ParserComparison.h"
#include "analysis/ReferenceParser.h"

namespace {

// Both parsers over one definition, with the deletions each one announced. With
// `deferCleanUp`, a lookup that adds a block leaves the clean-up to a later call.
class ParserPair {
 public:
  explicit ParserPair(CDefinition& definition, bool deferCleanUp = false)
      : reference(definition), deferCleanUp_(deferCleanUp) {
    fast.SetDefinition(&definition);
    if (deferCleanUp) fast.SetCleanUpScheduler([this] { ++cleanUpRequests; });
    fast.BlockDeleted.Connect([this](int index) { fastDeleted.push_back(index); });
    reference.Blocks().ItemDeleted.Connect(
        [this](int index) { referenceDeleted.push_back(index); });
  }

  void ExpectSameBlocks(const std::string& step) {
    EXPECT_EQ(Describe(fast.Blocks()), Describe(reference.Blocks())) << step;
    EXPECT_EQ(fastDeleted, referenceDeleted) << step;
  }
  void Parse(const std::string& text, bool add) {
    fast.Parse(text, add);
    reference.Parse(text, add);
    ExpectSameBlocks("Parse");
  }
  void ParseKeyWords(const std::string& text) {
    EXPECT_EQ(Describe(fast.ParseKeyWords(text)), Describe(reference.ParseKeyWords(text)));
  }
  void GetObjectAtPos(const std::string& text, long position) {
    const std::string fastFound = Describe(fast.GetObjectAtPos(text, position));
    EXPECT_EQ(fastFound, Describe(reference.GetObjectAtPos(text, position, !deferCleanUp_)))
        << position;
    ExpectSameBlocks("GetObjectAtPos " + std::to_string(position));
  }
  void CleanUpBlocks(const std::string& text) {
    fast.CleanUpBlocks(text);
    reference.CleanUpBlocks(text);
    ExpectSameBlocks("CleanUpBlocks");
  }

  CParser fast;
  ReferenceParser reference;
  std::vector<int> fastDeleted, referenceDeleted;
  int cleanUpRequests = 0;

 private:
  bool deferCleanUp_;
};

TEST(ParserDifferentialTest, GeneratedDefinitionsAndTexts) {
  for (uint32_t seed = 1; seed <= 10000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomScripts random(seed);
    const auto definition = random.Definition();
    ParserPair parsers(*definition);
    const std::string text = random.Text(40);
    parsers.Parse(text, false);
    parsers.Parse(random.Text(10), true);
    parsers.ParseKeyWords(text);
    std::string edited = random.Edit(text);
    for (int i = 0; i < 4; ++i)
      parsers.GetObjectAtPos(edited, random.Position(edited));
    edited = random.Edit(random.Edit(edited));
    parsers.CleanUpBlocks(edited);
    parsers.GetObjectAtPos(edited, random.Position(edited));
    if (::testing::Test::HasFailure()) break;
  }
}

// Typing runs: lookups add blocks while the clean-up waits, then it runs and lookups go on,
// so the lookup index follows additions and deletions instead of being built again.
TEST(ParserDifferentialTest, LookupsWhileTheCleanUpWaits) {
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomScripts random(seed);
    const auto definition = random.Definition();
    ParserPair parsers(*definition, true);
    std::string text = random.Text(40);
    parsers.Parse(text, false);
    for (int run = 0; run < 3; ++run) {
      for (int key = 0; key < 4; ++key) {
        text = random.Edit(text);
        const long position = random.Position(text);
        parsers.GetObjectAtPos(text, position);
        parsers.GetObjectAtPos(text, position);  // finds what the first lookup added
      }
      parsers.CleanUpBlocks(text);
    }
    if (::testing::Test::HasFailure()) break;
  }
}

class RealScriptDifferentialTest : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    definition = MakeConDefinition(QM_SHARED_DIR "/con-language.md").release();
  }
  static void TearDownTestSuite() { delete definition; }
  static CDefinition* definition;
};
CDefinition* RealScriptDifferentialTest::definition = nullptr;

TEST_P(RealScriptDifferentialTest, SameBlocksKeywordsLookupsAndCleanUp) {
  const std::string text =
      WithCrLf(ReadFileBytes(std::string(QM_SHARED_DIR "/testdata/con/") + GetParam()));
  ParserPair parsers(*definition);
  parsers.Parse(text, false);
  ASSERT_GT(parsers.fast.Blocks().Count(), 0);

  // Keywords of every eleventh line (the editor scans lines and blocks).
  size_t lineNumber = 0;
  for (size_t start = 0; start < text.size(); ++lineNumber) {
    const size_t end = std::min(text.find("\r\n", start), text.size());
    if (lineNumber % 11 == 0) parsers.ParseKeyWords(text.substr(start, end - start));
    start = end + 2;
  }

  for (long position = 1; position <= static_cast<long>(text.size()); position += 2003)
    parsers.GetObjectAtPos(text, position);

  // The user deletes a stretch in the middle.
  const size_t cut = text.size() / 2;
  parsers.CleanUpBlocks(text.substr(0, cut) + text.substr(cut + 700));
}

INSTANTIATE_TEST_SUITE_P(SharedScripts, RealScriptDifferentialTest,
                         ::testing::Values("duke3d-atomic15/GAME.CON", "duke3d-atomic15/DEFS.CON",
                                           "duke3d-atomic15/USER.CON", "duke3d-rebalance/game.con",
                                           "duke3d-rebalance/user.con", "eduke32-zombies/GAME.CON",
                                           "eduke32-zombies/USER.CON"));

}  // namespace
