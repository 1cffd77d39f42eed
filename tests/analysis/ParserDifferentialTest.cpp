// The fast CParser against the literal ReferenceParser: generated definitions and texts, edits
// followed by clean-ups, then the real scripts of the shared test data.
#include <gtest/gtest.h>


#include "analysis/CParser.h"
#include "analysis/ConDefinition.h"
#include "analysis/ParserComparison.h"
#include "analysis/ReferenceParser.h"
#include "core/LineBreaks.h"

namespace {

// The block the reference finds under a 1-based position, as GetObjectAtPos answers.
std::string ReferenceBlockAt(const ReferenceParser& reference, const std::string& text,
                             long position) {
  for (const ReferenceParser::Block& block : reference.Parse(text))
    if (position >= 1 && block.start <= size_t(position - 1) && size_t(position - 1) < block.end)
      return std::to_string(block.start) + "-" + std::to_string(block.end);
  return "(none)";
}

std::string FastBlockAt(const CParser& parser, long position) {
  const auto block = parser.GetObjectAtPos(position);
  if (!block) return "(none)";
  const CParser::Place place = parser.PlaceOf(*block);
  return std::to_string(place.start) + "-" + std::to_string(place.end);
}

void ExpectSameAsReference(CParser& parser, const ReferenceParser& reference,
                           const std::string& text) {
  EXPECT_EQ(Describe(parser), Describe(reference, text));
  EXPECT_EQ(Describe(parser.Lexer()), Describe(ReferenceParser::Lex(text)));
}

TEST(ParserDifferentialTest, GeneratedDefinitionsAndTexts) {
  for (uint32_t seed = 1; seed <= 4000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomScripts random(seed);
    const auto definition = random.Definition();
    const ReferenceParser reference(*definition);
    const std::string text = random.Text(40);
    CParser parser;
    parser.SetDefinition(definition.get());
    parser.Parse(text);
    ExpectSameAsReference(parser, reference, text);
    EXPECT_EQ(Describe(parser.ParseKeyWords(text)), Describe(reference.ParseKeyWords(text)));
    for (int i = 0; i < 4; ++i) {
      const long position = random.Position(text);
      EXPECT_EQ(FastBlockAt(parser, position), ReferenceBlockAt(reference, text, position))
          << position;
    }
    if (::testing::Test::HasFailure()) break;
  }
}

// The keys of the blocks that end before `position`: no edit from there on can change them.
std::vector<int> KeysEndingBefore(CParser& parser, size_t position) {
  std::vector<int> keys;
  for (const auto& block : parser.Blocks())
    if (parser.PlaceOf(*block).end < position) keys.push_back(block->Index());
  return keys;
}

// A clean-up gives the blocks of a fresh parse, and the blocks of these keys are still there.
void ExpectCleanUpKeeps(CParser& parser, const ReferenceParser& reference, const std::string& text,
                        const std::vector<int>& keys) {
  parser.CleanUpBlocks();
  EXPECT_FALSE(parser.NeedsCleanUp());
  ExpectSameAsReference(parser, reference, text);
  for (int key : keys)
    EXPECT_TRUE(parser.Blocks().Contains(key)) << key;
}

// Edits, with the lexer read in between as colouring does, then a clean-up: the blocks are
// those of a fresh parse, and the blocks before the first edit keep their keys.
TEST(ParserDifferentialTest, CleanUpAfterEditsGivesTheBlocksOfAFreshParse) {
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomScripts random(seed);
    const auto definition = random.Definition();
    const ReferenceParser reference(*definition);
    EditedDocument document(*definition, random.Text(40));
    for (int round = 0; round < 4; ++round) {
      CParser& parser = document.Parser();
      size_t firstEdit = document.Text().size();
      for (int edits = 1 + int(random.Position("abc")); edits > 0; --edits) {
        const RandomScripts::Edit edit = random.EditOf(document.Text());
        firstEdit = std::min(firstEdit, edit.position);
        document.Apply(edit);
        if (random.Position("ab") == 0) parser.Lexer();
      }
      const std::vector<int> untouched = KeysEndingBefore(parser, firstEdit);
      ExpectCleanUpKeeps(parser, reference, document.Text(), untouched);
    }
    if (::testing::Test::HasFailure()) break;
  }
}

// A group of edits told at once (a Replace All, a re-indentation, their undo), then a clean-up:
// the blocks of a fresh parse, and the blocks before the group keep their keys.
TEST(ParserDifferentialTest, CleanUpAfterAGroupOfEditsGivesTheBlocksOfAFreshParse) {
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomScripts random(seed);
    const auto definition = random.Definition();
    const ReferenceParser reference(*definition);
    EditedDocument document(*definition, random.Text(40));
    for (int round = 0; round < 4; ++round) {
      CParser& parser = document.Parser();
      if (random.Position("ab") == 0) parser.Lexer();
      std::string text = document.Text();
      std::vector<RandomScripts::Edit> group;
      size_t firstEdit = text.size();
      for (int edits = 1 + int(random.Position("abcdef")); edits > 0; --edits) {
        group.push_back(random.EditOf(text));
        group.back().ApplyTo(text);
        firstEdit = std::min(firstEdit, group.back().position);
      }
      const std::vector<int> untouched = KeysEndingBefore(parser, firstEdit);
      document.ApplyGroup(group);
      ExpectCleanUpKeeps(parser, reference, document.Text(), untouched);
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

TEST_P(RealScriptDifferentialTest, SameBlocksKeywordsAndLexing) {
  const std::string text =
      WithCrLf(ReadFileBytes(std::string(QM_SHARED_DIR "/testdata/con/") + GetParam()));
  const ReferenceParser reference(*definition);
  CParser parser;
  parser.SetDefinition(definition);
  parser.Parse(text);
  ASSERT_GT(parser.Blocks().Count(), 0);
  ExpectSameAsReference(parser, reference, text);
  EXPECT_EQ(Describe(parser.ParseKeyWords(text)), Describe(reference.ParseKeyWords(text)));
}

// Edits all over a real script, each followed by a clean-up, against a fresh parse.
TEST_P(RealScriptDifferentialTest, CleanUpsFollowEditsAllOverTheScript) {
  const std::string text =
      WithCrLf(ReadFileBytes(std::string(QM_SHARED_DIR "/testdata/con/") + GetParam()));
  EditedDocument document(*definition, text);
  RandomScripts random(7);
  for (int edit = 0; edit < 60; ++edit) {
    document.Apply(random.EditOf(document.Text()));
    document.Parser().CleanUpBlocks();
    CParser fresh;
    fresh.SetDefinition(definition);
    fresh.Parse(document.Text());
    ASSERT_EQ(Describe(document.Parser()), Describe(fresh)) << "edit " << edit;
    ASSERT_EQ(Describe(document.Parser().Lexer()), Describe(fresh.Lexer())) << "edit " << edit;
  }
}

INSTANTIATE_TEST_SUITE_P(SharedScripts, RealScriptDifferentialTest,
                         ::testing::Values("duke3d-atomic15/GAME.CON", "duke3d-atomic15/DEFS.CON",
                                           "duke3d-atomic15/USER.CON", "duke3d-rebalance/game.con",
                                           "duke3d-rebalance/user.con", "eduke32-zombies/GAME.CON",
                                           "eduke32-zombies/USER.CON"));

}  // namespace
