#include "analysis/CParser.h"

#include <gtest/gtest.h>

#include "analysis/ConDefinition.h"

namespace {

// Actor (actor ... enda), State (state ... ends) and a marker without structure; the
// primitives ai and aim for the keyword scan.
class CParserTest : public ::testing::Test {
 protected:
  CParserTest() {
    actor = AddStructure(definition, "Actor", AddPrimitive(definition, "actor", {"tile"}));
    state = AddStructure(definition, "State");
    AddToken(definition, "orphan", 0, nullptr);
    AddToken(definition, "actor", 0, actor);
    AddToken(definition, "state", 0, state);
    AddToken(definition, "enda", 1, actor, true, false);
    AddToken(definition, "ends", 1, state, true, false);
    AddToken(definition, "lost", 1, nullptr);
    AddPrimitive(definition, "ai");
    AddPrimitive(definition, "aim");
    parser.SetDefinition(&definition);
    parser.BlockAdded.Connect([this](CBlock& block) {
      added.push_back(block.Index());
      flagsWhileAdding.push_back({parser.IsLoading(), parser.IsParsing()});
    });
    parser.BlockDeleted.Connect([this](int index) { deleted.push_back(index); });
  }

  std::vector<std::string> BlockTexts() {
    std::vector<std::string> texts;
    for (const auto& block : parser.Blocks())
      texts.emplace_back(block->Text());
    return texts;
  }

  CDefinition definition;
  std::shared_ptr<CStructure> actor, state;
  CParser parser;
  std::vector<int> added, deleted;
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

TEST_F(CParserTest, BlocksBeginOnlyAtLineStarts) {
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
      // A marker in mid-line (comment, longer command) hides no later block.
      {"// actor here\r\nactor A enda", {"actor A enda"}},
      {"ifactor X\r\ncactor Y\r\nstate s ends\r\nactor A enda", {"state s ends", "actor A enda"}},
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
  AddToken(other, "act", 0, first);
  AddToken(other, "actor", 0, second);
  AddToken(other, "x", 1, first);
  AddToken(other, "r", 1, second);
  parser.SetDefinition(&other);
  parser.Parse("actor");
  ASSERT_EQ(parser.Blocks().Count(), 1);
  EXPECT_EQ((*parser.Blocks().begin())->Structure(), first);
  EXPECT_EQ((*parser.Blocks().begin())->Text(), "actor");
  EXPECT_EQ((*parser.Blocks().begin())->ErrorString(), "1");
}

TEST_F(CParserTest, AddToExistingKeepsBlocksAndKeyNumbersKeepGrowing) {
  parser.Parse("actor A enda\r\nstate s ends");
  parser.Parse("actor B enda", true);
  EXPECT_EQ(BlockTexts(), (Texts{"actor A enda", "state s ends", "actor B enda"}));
  EXPECT_EQ(added, (std::vector<int>{1, 2, 3}));
  parser.Parse("actor C enda");
  EXPECT_EQ(BlockTexts(), (Texts{"actor C enda"}));
  EXPECT_EQ((*parser.Blocks().begin())->Index(), 4);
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
  EXPECT_EQ(parser.Blocks().Item(40000)->Text(), "state s39999 ends");
  const long position = static_cast<long>(text.rfind("s39999")) + 1;
  EXPECT_EQ(parser.GetObjectAtPos(text, position)->Index(), 40000);
  auto keywords = parser.ParseKeyWords(std::string(40000, ' ') + "ai");
  ASSERT_EQ(keywords.Count(), 1);
  EXPECT_EQ(keywords.Item(1)->BeginPosition(), 40003);
}

TEST_F(CParserTest, BlocksAddedFromOutsideAreAnnounced) {
  auto block = std::make_shared<CBlock>();
  block->SetStructure(actor);
  parser.Blocks().Add(block);
  EXPECT_EQ(added, (std::vector<int>{1}));
  EXPECT_EQ(flagsWhileAdding[0], std::make_pair(false, false));
  EXPECT_EQ(block->Text(), "actorenda\r\n");  // the parser's definition gives the template
}

TEST_F(CParserTest, FailuresInAHandlerEndTheParseWithoutCompletion) {
  int completed = 0;
  parser.ParseComplete.Connect([&] { ++completed; });
  parser.BlockAdded.Connect([&](CBlock&) { throw std::invalid_argument("stop"); });
  parser.Parse("actor A enda\r\nactor B enda");
  EXPECT_EQ(parser.Blocks().Count(), 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(parser.IsParsing());
  EXPECT_FALSE(parser.IsLoading());
}

TEST_F(CParserTest, CleanUpFollowsTheText) {
  parser.Parse("actor A\r\nenda\r\nstate s\r\nends\r\nactor B\r\nenda");
  // The first line of state s is gone; actor A grows; actor B keeps its text.
  // (The first line is found ignoring case.)
  const std::string edited = "actor a\r\n killit\r\nenda\r\n\r\nends\r\nactor B\r\nenda";
  parser.CleanUpBlocks(edited);
  EXPECT_EQ(deleted, (std::vector<int>{2}));
  EXPECT_EQ(BlockTexts(), (Texts{"actor a\r\n killit\r\nenda", "actor B\r\nenda"}));
}

TEST_F(CParserTest, CleanUpEndsItsWalkWhenAMarkerFailsTheLineStartTest) {
  parser.Parse("actor A\r\nenda\r\nactor B\r\nenda\r\nactor C\r\nenda");
  parser.CleanUpBlocks("x actor A\r\nenda\r\nactor C\r\nendaX");
  EXPECT_EQ(deleted, (std::vector<int>{1}));  // B and C are not looked at
  EXPECT_EQ(BlockTexts(), (Texts{"actor B\r\nenda", "actor C\r\nenda"}));
}

TEST_F(CParserTest, CleanUpDeletesABlockWithoutStructureAndEndsItsWalk) {
  parser.Parse("actor A enda");
  auto single = std::make_shared<CBlock>();
  single->SetPrimitive(definition.Primitives().FindItem("ai"));
  single->SetText("ai x");
  parser.Blocks().Add(single);
  parser.Parse("actor C enda", true);
  parser.CleanUpBlocks("actor A enda\r\nai x\r\nactor C\r\nenda");
  EXPECT_EQ(deleted, (std::vector<int>{2}));  // C, whose first line is gone, was not reached
  EXPECT_EQ(BlockTexts(), (Texts{"actor A enda", "actor C enda"}));
}

TEST_F(CParserTest, AParseStartedFromItsOwnHandlerDoesNothing) {
  parser.BlockAdded.Connect([&](CBlock&) { parser.Parse("state x ends"); });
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
      {"AIM x Ai", {{"AI", 3}, {"Ai", 9}}},  // ai is listed first: it hides aim
      {"ifaim", {{"ai", 5}}},                // no word boundaries
  };
  for (const Case& c : cases) {
    auto keywords = parser.ParseKeyWords(c.text);
    std::vector<std::pair<std::string, long>> found;
    for (const auto& keyword : keywords) {
      found.push_back({keyword->Text(), keyword->BeginPosition()});
      EXPECT_EQ(keyword->Primitive()->PrimitiveName(), "ai");
    }
    EXPECT_EQ(found, c.keywords) << c.text;
  }
  EXPECT_TRUE(added.empty());
}

TEST_F(CParserTest, LookupFindsTheBlockUnderThePosition) {
  const std::string text = "actor A\r\nenda\r\n\r\nstate s\r\nends\r\n";
  parser.Parse(text);
  struct Case {
    long position;
    int block;  // Index, 0 for none
  };
  const Case cases[] = {
      {0, 0},  {static_cast<long>(text.size()) + 1, 0},
      {1, 0},            // the marker is not complete yet
      {5, 1},  {13, 1},  // last character of enda
      {14, 0},           // after the end marker
      {21, 0},           // in the middle of "state": the lookup uses the actor before it
      {22, 2}, {26, 2},
  };
  for (const Case& c : cases) {
    const auto block = parser.GetObjectAtPos(text, c.position);
    EXPECT_EQ(block ? block->Index() : 0, c.block) << c.position;
    EXPECT_FALSE(parser.IsLoading());
  }
  EXPECT_EQ(parser.Blocks().Count(), 2);
  EXPECT_EQ(added.size(), 2u);
}

TEST_F(CParserTest, LookupAddsAnUnknownBlockOnce) {
  parser.Parse("actor A\r\nenda\r\n");
  const std::string typed = "actor A\r\nenda\r\nstate t\r\nkillit";
  flagsWhileAdding.clear();
  const auto block = parser.GetObjectAtPos(typed, static_cast<long>(typed.size()));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->Text(), "state t\r\nkillit");
  EXPECT_EQ(block->ErrorString(), "");  // the clean-up after the addition rewrote the text
  EXPECT_EQ(added, (std::vector<int>{1, 2}));
  EXPECT_EQ(flagsWhileAdding, (std::vector<std::pair<bool, bool>>{{true, false}}));
  EXPECT_EQ(parser.GetObjectAtPos(typed, static_cast<long>(typed.size())), block);
  EXPECT_EQ(parser.Blocks().Count(), 2);
}

TEST_F(CParserTest, LookupFollowsFirstLinesChangedInPlace) {
  const std::string text = "actor A\r\nenda\r\n";
  parser.Parse(text);
  const auto block = parser.GetObjectAtPos(text, 8);
  ASSERT_TRUE(block);
  block->SetText("actor B\r\nenda");
  const auto found = parser.GetObjectAtPos(text, 8);
  ASSERT_TRUE(found);
  EXPECT_NE(found, block);
  EXPECT_EQ(found->Text(), "actor A\r\nenda");
}

// Hundreds of first lines hold the looked-up line: the first of them answers, also once the
// first ones are deleted.
TEST_F(CParserTest, LookupFindsTheFirstOfManyFirstLinesHoldingTheLine) {
  auto script = [](int from) {
    std::string text;
    for (int i = from; i < 300; ++i)
      text += "actor A" + std::to_string(i) + " state S\r\nenda\r\n";
    return text + "state S\r\nends\r\n";
  };
  std::string text = script(0);
  parser.Parse(text);
  const long inState = static_cast<long>(text.size()) - 8;
  EXPECT_EQ(parser.GetObjectAtPos(text, inState)->ToString(), "A0");
  text = script(150);
  parser.CleanUpBlocks(text);
  EXPECT_EQ(parser.GetObjectAtPos(text, static_cast<long>(text.size()) - 8)->ToString(), "A150");
}

TEST_F(CParserTest, DeferredCleanUpRunsWhenTheSchedulerSaysSo) {
  int requests = 0;
  parser.SetCleanUpScheduler([&] { ++requests; });
  parser.Parse("actor A\r\nenda\r\n");
  std::string typed = "actor AB\r\nenda\r\n";
  const auto first = parser.GetObjectAtPos(typed, 8);
  typed = "actor ABC\r\nenda\r\n";
  const auto second = parser.GetObjectAtPos(typed, 8);
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(parser.Blocks().Count(), 3);  // the old first lines wait for the clean-up
  EXPECT_EQ(parser.GetObjectAtPos(typed, 8), second);
  parser.CleanUpBlocks(typed);
  EXPECT_EQ(parser.Blocks().Count(), 1);
  EXPECT_EQ(parser.GetObjectAtPos(typed, 8), second);
  EXPECT_NE(first, second);
}

TEST_F(CParserTest, LookupSeesOnly32767CharactersBeforeThePosition) {
  const std::string body(40000, 'x');
  const std::string text = "actor A\r\n" + body + "\r\nenda";
  parser.Parse(text);
  EXPECT_EQ(parser.GetObjectAtPos(text, 32000)->Index(), 1);
  EXPECT_EQ(parser.GetObjectAtPos(text, 32772), nullptr);  // the window starts after the marker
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
