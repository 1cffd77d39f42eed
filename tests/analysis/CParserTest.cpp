#include "analysis/CParser.h"

#include <gtest/gtest.h>

#include "analysis/ConDefinition.h"
#include "analysis/ParserComparison.h"

namespace {

// Actor (actor ... enda), State (state ... ends), Define (define to the line break) and a
// marker without structure; the primitives ai and aim for the keyword scan.
class CParserTest : public ::testing::Test {
 protected:
  CParserTest() {
    actor = AddStructure(definition, "Actor", AddPrimitive(definition, "actor", {"tile"}));
    state = AddStructure(definition, "State");
    define = AddStructure(definition, "Define", AddPrimitive(definition, "define", {"name"}));
    AddToken(definition, "orphan", 0, nullptr);
    AddToken(definition, "actor", 0, actor);
    AddToken(definition, "state", 0, state);
    AddToken(definition, "define", 0, define);
    AddToken(definition, "enda", 1, actor, true, false);
    AddToken(definition, "ends", 1, state, true, false);
    AddToken(definition, "\r\n", 1, define, true, false);
    AddToken(definition, "lost", 1, nullptr);
    AddPrimitive(definition, "ai");
    AddPrimitive(definition, "aim");
    parser.SetDefinition(&definition);
    parser.BlockAdded.Connect([this](CBlock& block) {
      added.push_back(block.Index());
      flagsWhileAdding.push_back({parser.IsLoading(), parser.IsParsing()});
    });
    parser.BlockDeleted.Connect([this](int index) { deleted.push_back(index); });
    parser.BlockChanged.Connect([this](CBlock& block) { changed.push_back(block.Index()); });
  }

  std::vector<std::string> BlockTexts() {
    std::vector<std::string> texts;
    for (const auto& block : parser.Blocks())
      texts.emplace_back(block->Text());
    return texts;
  }
  std::vector<int> Keys() {
    std::vector<int> keys;
    for (const auto& block : parser.Blocks())
      keys.push_back(block->Index());
    return keys;
  }

  CDefinition definition;
  std::shared_ptr<CStructure> actor, state, define;
  CParser parser;
  std::vector<int> added, deleted, changed;
  std::vector<std::pair<bool, bool>> flagsWhileAdding;
};

using Texts = std::vector<std::string>;

TEST_F(CParserTest, EmptyTextGivesNoBlocksOneProgressAndCompletion) {
  std::vector<std::pair<long, long>> progress;
  int completed = 0;
  parser.ParseProgress.Connect([&](long p, long l) { progress.push_back({p, l}); });
  parser.ParseComplete.Connect([&] { ++completed; });
  parser.Parse("");
  EXPECT_EQ(parser.Blocks().Count(), 0);
  EXPECT_EQ(progress, (std::vector<std::pair<long, long>>{{1, 0}}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(parser.IsLoading());
  EXPECT_FALSE(parser.IsParsing());
}

// Markers count as words of their own outside comments and quoted text; begin markers only
// at a line start, block comments before them passed over.
TEST_F(CParserTest, BlocksAsTheGameReadsThem) {
  struct Case {
    const char* text;
    Texts blocks;
  };
  const Case cases[] = {
      {"actor A enda", {"actor A enda"}},
      {"x\r\n \t actor A enda", {"actor A enda"}},
      {"x\r\n\n actor A enda", {"actor A enda"}},  // LF counts as a blank
      {"x\n actor A enda", {}},                    // a lone LF is no line break
      {"x actor A enda", {}},
      {"// actor here\r\nactor A enda", {"actor A enda"}},
      {"ifactor X\r\ncactor Y\r\nstate s ends\r\nactor A enda", {"state s ends", "actor A enda"}},
      // "ends" inside a longer word ends nothing; the indented call stays in the state.
      {"state s\r\n  endswitch\r\n  state t\r\nends",
       {"state s\r\n  endswitch\r\n  state t\r\nends"}},
      // Markers in comments count for nothing.
      {"/* useractor X\r\nenda */\r\nactor A\r\n// enda\r\nenda", {"actor A\r\n// enda\r\nenda"}},
      {"actor A enda// c\r\nenda", {"actor A enda// c\r\nenda"}},
      // A one-line structure ends at its line break, also after a comment.
      {"define A 1 // x\r\ndefine B 2", {"define A 1 // x\r\n", "define B 2"}},
      {"define A /* 1\r\n*/ 2\r\n", {"define A /* 1\r\n*/ 2\r\n"}},
      // Block comments before a begin marker on its line are passed over, as the game does.
      {"/* note */ define A 1\r\n", {"define A 1\r\n"}},
      {"/* a\r\n b */\t/**/ define A 1", {"define A 1"}},
      {"x /* note */ define A 1", {}},
      {"// note\n define A 1", {}},
      // A marker without structure neither begins nor ends a block.
      {"orphan\r\nactor A lost enda", {"actor A lost enda"}},
      // A begin marker inside a block belongs to it.
      {"actor A\r\nstate s\r\nenda ends", {"actor A\r\nstate s\r\nenda"}},
  };
  for (const Case& c : cases) {
    parser.Parse(c.text);
    EXPECT_EQ(BlockTexts(), c.blocks) << c.text;
  }
}

TEST_F(CParserTest, ProblemCodes) {
  struct Case {
    const char* text;
    const char* block;
    const char* errors;
  };
  const Case cases[] = {
      {"actor A { }\r\nenda tail", "actor A { }\r\nenda", ""},
      {"actor A\r\n{ }\r\n", "actor A\r\n{ }\r\n", "1"},
      {"actor A { {\r\n}\r\nenda", "actor A { {\r\n}\r\nenda", "3"},
      {"actor A { {\r\n}", "actor A { {\r\n}", "1, 3"},
      {"actor A }\r\nenda", "actor A }\r\nenda", "2"},
      {"actor A { // }\r\n}\r\nenda", "actor A { // }\r\n}\r\nenda", ""},  // braces in comments
  };
  for (const Case& c : cases) {
    parser.Parse(c.text);
    ASSERT_EQ(parser.Blocks().Count(), 1) << c.text;
    const auto block = *parser.Blocks().begin();
    EXPECT_EQ(block->Text(), c.block);
    EXPECT_EQ(block->ErrorString(), c.errors) << c.text;
    EXPECT_EQ(block->Structure(), actor);
    EXPECT_EQ(block->ToString(), "A");
  }
}

TEST_F(CParserTest, EarlierTokenWinsAtTheSamePosition) {
  CDefinition other;
  auto first = AddStructure(other, "First");
  auto second = AddStructure(other, "Second");
  AddToken(other, "ac tor", 0, first);
  AddToken(other, "ac tor", 0, second);
  AddToken(other, "x", 1, first);
  AddToken(other, "r", 1, second);
  parser.SetDefinition(&other);
  parser.Parse("ac tor");
  ASSERT_EQ(parser.Blocks().Count(), 1);
  EXPECT_EQ((*parser.Blocks().begin())->Structure(), first);
  EXPECT_EQ((*parser.Blocks().begin())->ErrorString(), "1");
}

TEST_F(CParserTest, KeyNumbersKeepGrowingOverParses) {
  parser.Parse("actor A enda\r\nstate s ends");
  parser.Parse("actor C enda");
  EXPECT_EQ(BlockTexts(), (Texts{"actor C enda"}));
  EXPECT_EQ(Keys(), (std::vector<int>{3}));
  EXPECT_TRUE(deleted.empty());  // a full parse clears without events
  for (const auto& flags : flagsWhileAdding)
    EXPECT_EQ(flags, std::make_pair(true, true));
}

TEST_F(CParserTest, MoreThan32767BlocksAndPositionsBeyond32767) {
  std::string text;
  for (int i = 0; i < 40000; ++i)
    text += "state s" + std::to_string(i) + " ends\r\n";
  parser.Parse(text);
  ASSERT_EQ(parser.Blocks().Count(), 40000);
  int key = 0;  // keys in text order, each block with its own text
  for (const auto& block : parser.Blocks()) {
    ASSERT_EQ(block->Index(), ++key);
    ASSERT_EQ(block->Text(), "state s" + std::to_string(key - 1) + " ends");
  }
  const long position = static_cast<long>(text.rfind("s39999")) + 1;
  EXPECT_EQ(parser.GetObjectAtPos(position)->Index(), 40000);
  auto keywords = parser.ParseKeyWords(std::string(40000, ' ') + "ai");
  ASSERT_EQ(keywords.Count(), 1);
  EXPECT_EQ(keywords.Item(1)->BeginPosition(), 40003);
}

TEST_F(CParserTest, FailuresInAHandlerEndTheParseWithoutCompletion) {
  int completed = 0;
  parser.ParseComplete.Connect([&] { ++completed; });
  parser.BlockAdded.Connect([&](CBlock&) { throw std::invalid_argument("stop"); });
  parser.Parse("actor A enda\r\nactor B enda");
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(parser.IsParsing());
  EXPECT_FALSE(parser.IsLoading());
}

TEST_F(CParserTest, AParseStartedFromItsOwnHandlerDoesNothing) {
  parser.BlockAdded.Connect([&](CBlock&) { parser.Parse(); });
  parser.Parse("actor A enda\r\nactor B enda");
  EXPECT_EQ(BlockTexts(), (Texts{"actor A enda", "actor B enda"}));
}

TEST_F(CParserTest, KeywordScan) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, long>> keywords;
  };
  const Case cases[] = {
      {"", {}},
      {"ai", {{"ai", 3}}},
      {"AIM x Ai", {{"AIM", 3}, {"Ai", 9}}},
      {"ifaim ai// x", {}},
  };
  for (const Case& c : cases) {
    auto keywords = parser.ParseKeyWords(c.text);
    std::vector<std::pair<std::string, long>> found;
    for (const auto& keyword : keywords)
      found.push_back({keyword->Text(), keyword->BeginPosition()});
    EXPECT_EQ(found, c.keywords) << c.text;
  }
  EXPECT_TRUE(added.empty());
}

TEST_F(CParserTest, LookupGivesTheBlockOfTheCharacterAtThePosition) {
  const std::string text = "actor A\r\nenda\r\n\r\nstate s\r\nends\r\n";
  parser.Parse(text);
  struct Case {
    long position;
    int block;  // Index, 0 for none
  };
  const Case cases[] = {
      {0, 0},  {static_cast<long>(text.size()) + 1, 0},
      {1, 1},  {13, 1},  // the first and the last character of the actor
      {14, 0},           // after its end marker
      {18, 2}, {29, 2},
  };
  for (const Case& c : cases) {
    const auto block = parser.GetObjectAtPos(c.position);
    EXPECT_EQ(block ? block->Index() : 0, c.block) << c.position;
  }
}

// Typing in a block keeps the block; a clean-up reads again only the changed block and
// announces it; blocks before and after keep their keys.
TEST_F(CParserTest, CleanUpKeepsBlocksThatStayAndAnnouncesTheChangedOne) {
  EditedDocument document(definition, "actor A\r\nenda\r\nstate s\r\nends\r\nactor B\r\nenda");
  CParser& shared = document.Parser();
  std::vector<int> sharedChanged, sharedAdded, sharedDeleted;
  std::vector<std::pair<size_t, size_t>> regions;
  shared.BlockChanged.Connect([&](CBlock& block) { sharedChanged.push_back(block.Index()); });
  shared.BlockAdded.Connect([&](CBlock& block) { sharedAdded.push_back(block.Index()); });
  shared.BlockDeleted.Connect([&](int index) { sharedDeleted.push_back(index); });
  shared.RegionChanged.Connect([&](size_t from, size_t to) { regions.push_back({from, to}); });
  document.Apply({7, 0, "X"});                      // "actor AX"
  EXPECT_EQ(shared.GetObjectAtPos(8)->Index(), 1);  // already moved with the text
  EXPECT_TRUE(shared.NeedsCleanUp());
  shared.CleanUpBlocks();
  EXPECT_EQ(sharedChanged, (std::vector<int>{1}));
  EXPECT_TRUE(sharedAdded.empty());
  EXPECT_TRUE(sharedDeleted.empty());
  EXPECT_EQ(shared.Blocks().Peek(1)->ToString(), "AX");
  ASSERT_FALSE(regions.empty());
  EXPECT_EQ(regions.back().first, 0u);

  // Deleting the state's end marker joins it with the next block.
  const size_t ends = document.Text().find("ends");
  document.Apply({ends, 4, ""});
  shared.CleanUpBlocks();
  EXPECT_EQ(sharedDeleted, (std::vector<int>{3}));
  EXPECT_EQ(shared.Blocks().Peek(2)->Text(), "state s\r\n\r\nactor B\r\nenda");
  // Typing it back brings a new actor B in after the state, in text order.
  document.Apply({ends, 0, "ends"});
  shared.CleanUpBlocks();
  std::vector<int> keys;
  for (const auto& block : shared.Blocks())
    keys.push_back(block->Index());
  EXPECT_EQ(keys, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(sharedAdded, (std::vector<int>{4}));
}

// Which end marker closes a block can hang on the bytes after it: typing there changes the end.
TEST_F(CParserTest, CleanUpLooksAgainAtEndsThatReadTheChangedBytes) {
  CDefinition other;
  auto state = AddStructure(other, "State");
  AddToken(other, "state", 0, state);
  AddToken(other, "end ;", 1, state);
  AddToken(other, "end", 1, state);
  EditedDocument document(other, "state s end x");
  document.Apply({12, 1, ";"});
  document.Parser().CleanUpBlocks();
  ASSERT_EQ(document.Parser().Blocks().Count(), 1);
  EXPECT_EQ(document.Parser().Blocks().Peek(1)->Text(), "state s end ;");
}

// A block that someone holds keeps the text it had when it left the document.
TEST_F(CParserTest, ABlockThatGoesKeepsItsText) {
  EditedDocument document(definition, "actor A\r\nenda\r\nstate s\r\nends");
  const auto held = document.Parser().Blocks().Peek(2);
  document.Apply({15, 0, "x"});  // "xstate": no longer a begin marker
  document.Parser().CleanUpBlocks();
  EXPECT_FALSE(document.Parser().Blocks().Contains(2));
  EXPECT_FALSE(held->IsPlaced());
  EXPECT_EQ(held->Text(), "state s\r\nends");
}

TEST_F(CParserTest, PlacedBlocksChangeOnlyWithTheirText) {
  parser.Parse("actor A enda");
  EXPECT_THROW(parser.Blocks().Peek(1)->SetText("actor B enda"), std::logic_error);
  EXPECT_THROW(parser.Blocks().Peek(1)->SetValue("tile", "B"), std::logic_error);
}

TEST_F(CParserTest, DefinitionChangesAreNoticed) {
  parser.Parse("state s ends");
  EXPECT_EQ(parser.Blocks().Count(), 1);
  definition.Tokens().Item(3)->SetText("STATE");
  parser.Parse("state s ends\r\nSTATE t ends");
  EXPECT_EQ(BlockTexts(), (Texts{"STATE t ends"}));
  auto primitive = definition.Primitives().FindItem("aim");
  primitive->SetPrimitiveName("x");
  EXPECT_EQ(parser.ParseKeyWords("x").Count(), 1);
}

}  // namespace
