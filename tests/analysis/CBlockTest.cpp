#include "analysis/CBlock.h"

#include <gtest/gtest.h>

#include "analysis/CParser.h"
#include "analysis/ConDefinition.h"

namespace {

class CBlockTest : public ::testing::Test {
 protected:
  CBlockTest() {
    actor = AddPrimitive(definition, "Actor", {"tile", "strength"});
    structure = AddStructure(definition, "Actor", actor);
    AddToken(definition, "actor", 0, structure);
    AddToken(definition, "enda", 1, structure, true, true);
    parser.SetDefinition(&definition);
  }

  CDefinition definition;
  std::shared_ptr<CPrimitive> actor;
  std::shared_ptr<CStructure> structure;
  CParser parser;
};

TEST_F(CBlockTest, TextReadsTheFirstLineWordsAsValues) {
  struct Case {
    const char* text;
    const char* tile;
    const char* strength;
  };
  const Case cases[] = {
      {"actor A 5\r\nenda", "A", "5"},
      {"actor\tA\t5 extra\r\nenda", "A", "5"},  // TABs count as spaces, surplus words dropped
      {"actor  A\r\n", "", "A"},                // two spaces make an empty word
      {"actor", "", ""},
      {"actor A\nB 7", "A\nB", "7"},  // a lone LF is no line break
  };
  for (const Case& c : cases) {
    CBlock block;
    block.SetStructure(structure);
    block.SetText(c.text);
    ASSERT_EQ(block.Values().Count(), 2) << c.text;
    EXPECT_EQ(block.Values().Item("tile")->Value(), c.tile) << c.text;
    EXPECT_EQ(block.Values().Item("strength")->Value(), c.strength) << c.text;
    EXPECT_EQ(block.ToString(), c.tile);
  }
}

TEST_F(CBlockTest, BraceCountsGiveProblemCodes) {
  struct Case {
    const char* text;
    const char* errors;
  };
  const Case cases[] = {{"actor A { }", ""}, {"actor A { { }", "3"}, {"actor A } }", "2"}};
  for (const Case& c : cases) {
    CBlock block;
    block.SetText(c.text);
    EXPECT_EQ(block.ErrorString(), c.errors) << c.text;
  }
  CBlock block;
  block.SetText("actor A { {");
  block.AddError(1);
  block.AddError(1);
  EXPECT_EQ(block.ErrorString(), "1, 3");
  block.SetText("actor A");  // a text write starts the list anew
  EXPECT_EQ(block.ErrorString(), "");
}

TEST_F(CBlockTest, SignaturesAreTheFirstAndLastLines) {
  CBlock block;
  block.SetText("actor X\r\n  ifai 0\r\nenda");
  EXPECT_EQ(block.BeginSignature(), "actor X\r");
  EXPECT_EQ(block.EndSignature(), "\r\nenda");
  block.SetText("actor X enda");
  EXPECT_EQ(block.BeginSignature(), "actor X enda");
}

TEST_F(CBlockTest, SetValueRewritesOnlyTheFirstLine) {
  CBlock block;
  block.SetStructure(structure);
  block.SetText("actor A 5\r\n  killit\r\nenda");
  block.SetValue("strength", "9");
  EXPECT_EQ(block.Text(), "actor A 9 \r\n  killit\r\nenda");
  EXPECT_EQ(block.Values().Item("strength")->Value(), "9");
  block.SetValue("strength", "");
  EXPECT_EQ(block.Text(), "actor A \r\n  killit\r\nenda");
  EXPECT_THROW(block.SetValue("missing", "1"), std::out_of_range);
}

TEST_F(CBlockTest, StructureAndPrimitiveReplaceEachOther) {
  CBlock block;
  block.SetText("actor A 5");
  block.SetPrimitive(actor);
  EXPECT_EQ(block.Primitive(), actor);
  EXPECT_EQ(block.Values().Count(), 2);
  auto bare = AddStructure(definition, "Bare");
  block.SetStructure(bare);
  EXPECT_EQ(block.Primitive(), nullptr);  // the own primitive is cleared
  EXPECT_EQ(block.Values().Count(), 2);   // values stay until a primitive reads them again
}

TEST_F(CBlockTest, BlankTextReadsAsTemplate) {
  CBlock withParent;
  withParent.SetStructure(structure);
  withParent.SetParent(&parser);
  EXPECT_EQ(withParent.Text(), "actor\r\nenda\r\n");

  definition.Tokens().Item(2)->SetBeginsOnNewLine(false);
  CBlock sameLine;
  sameLine.SetStructure(structure);
  sameLine.SetParent(&parser);
  EXPECT_EQ(sameLine.Text(), "actorenda\r\n");

  CBlock orphan;
  orphan.SetStructure(structure);
  EXPECT_EQ(orphan.Text(), "");

  CBlock primitiveOnly;
  primitiveOnly.SetPrimitive(actor);
  EXPECT_EQ(primitiveOnly.Text(), "Actor");
}

}  // namespace
