#include "analysis/CBlock.h"

#include <gtest/gtest.h>

#include <vector>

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
    const char* name;
  };
  const Case cases[] = {
      {"actor A 5\r\nenda", "A", "5", "A"},
      {"actor\tA\t5 extra\r\nenda", "A", "5", "A"},  // TABs count as spaces, surplus dropped
      {"actor  A\r\n", "", "A", "A"},  // two spaces make an empty word, not an empty name
      {"actor", "", "", ""},
      {"actor A\nB 7", "A\nB", "7", "A\nB"},  // a lone LF is no line break
  };
  for (const Case& c : cases) {
    CBlock block;
    block.SetStructure(structure);
    block.SetText(c.text);
    ASSERT_EQ(block.Values().Count(), 2) << c.text;
    EXPECT_EQ(block.Values().Item("tile")->Value(), c.tile) << c.text;
    EXPECT_EQ(block.Values().Item("strength")->Value(), c.strength) << c.text;
    EXPECT_EQ(block.ToString(), c.name);
  }
}

TEST_F(CBlockTest, BraceCountsGiveProblemCodes) {
  struct Case {
    const char* text;
    const char* errors;
  };
  const Case cases[] = {{"actor A { }", ""},
                        {"actor A { { }", "3"},
                        {"actor A } }", "2"},
                        {"actor A { /* } */ }", ""},  // braces in comments do not count
                        {"actor A\r\n// {\r\n", ""}};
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

TEST_F(CBlockTest, ErrorStringListsCodesAscendingWhateverTheRecordingOrder) {
  struct Case {
    const char* text;
    std::vector<int> added;
    const char* errors;
  };
  const Case cases[] = {
      {"actor A { {", {1}, "1, 3"},     // the brace problem is recorded first
      {"actor A } }", {1, 1}, "1, 2"},  // a code is listed once
      {"actor A", {3, 2, 1}, "1, 2, 3"},
      {"actor A", {0, 4, 10, -1}, ""},  // only the three problem codes are recorded
  };
  for (const Case& c : cases) {
    CBlock block;
    block.SetText(c.text);
    for (int code : c.added)
      block.AddError(code);
    EXPECT_EQ(block.ErrorString(), c.errors) << c.text;
  }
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
  EXPECT_EQ(block.Text(), "actor A 9\r\n  killit\r\nenda");
  EXPECT_EQ(block.Values().Item("strength")->Value(), "9");
  block.SetValue("strength", "");
  EXPECT_EQ(block.Text(), "actor A\r\n  killit\r\nenda");
  EXPECT_THROW(block.SetValue("missing", "1"), std::out_of_range);
}

TEST_F(CBlockTest, SetValueKeepsTheWordsBeyondTheParameters) {
  const std::pair<const char*, const char*> cases[] = {
      {"actor A 5 randomangle geth\r\nenda", "actor A 9 randomangle geth\r\nenda"},
      {"actor A 5 // strong\r\nenda", "actor A 9 // strong\r\nenda"},
      {"actor A 5\textra", "actor A 9 extra"},
      {"actor A", "actor A 9"},
  };
  for (const auto& [text, expected] : cases) {
    CBlock block;
    block.SetStructure(structure);
    block.SetText(text);
    block.SetValue("strength", "9");
    EXPECT_EQ(block.Text(), expected) << text;
  }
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

TEST_F(CBlockTest, ValuesReadLateAreThoseOfTheLastWrite) {
  auto bare = AddStructure(definition, "Bare");
  CBlock block;
  block.SetStructure(structure);
  block.SetText("actor A 5\r\nenda");
  EXPECT_EQ(block.ToString(), "A");  // named before the values are read
  block.SetStructure(bare);          // no primitive: the values of the old one stay
  block.SetText("actor B 6\r\nenda");
  EXPECT_EQ(block.Values().GenerateString(), "tile\tA\tstrength\t5\t");

  CBlock single;
  single.SetPrimitive(actor);
  single.SetText("actor C 7");
  single.SetPrimitive(nullptr);
  EXPECT_EQ(single.ToString(), "C");
  EXPECT_EQ(single.Values().GenerateString(), "tile\tC\tstrength\t7\t");

  CBlock blank;
  blank.SetStructure(structure);
  blank.SetParent(&parser);
  blank.SetText("");
  EXPECT_EQ(blank.Text(), "actor\r\nenda\r\n");  // the template does not read values again
  EXPECT_EQ(blank.Values().GenerateString(), "tile\t\tstrength\t\t");
}

TEST_F(CBlockTest, ChangedValuesLastUntilTheNextWrite) {
  CBlock block;
  block.SetStructure(structure);
  block.SetText("actor A 5\r\nenda");
  CList& values = block.Values();
  values.Item("tile")->SetValue("Z");
  values.AddItem("extra", "x");
  const CBlock& seen = block;
  EXPECT_EQ(&seen.Values(), &values);
  EXPECT_EQ(seen.Values().GenerateString(), "tile\tZ\tstrength\t5\textra\tx\t");
  EXPECT_EQ(block.ToString(), "Z");
  EXPECT_EQ(block.Text(), "actor A 5\r\nenda");  // the text is not rewritten

  block.SetText("actor B 6\r\nenda");
  EXPECT_EQ(&block.Values(), &values);  // the same list, read again
  EXPECT_EQ(values.GenerateString(), "tile\tB\tstrength\t6\t");
  EXPECT_EQ(block.ToString(), "B");

  values.Item("strength")->SetValue("8");
  block.SetStructure(structure);
  EXPECT_EQ(values.Item("strength")->Value(), "6");
  values.Item("strength")->SetValue("8");
  block.SetPrimitive(actor);
  EXPECT_EQ(values.Item("strength")->Value(), "6");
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

// The tree names a block by its first parameter that is not a choice list, with the choices
// before it in brackets.
TEST_F(CBlockTest, NameSkipsChoiceListsAndShowsThemInBrackets) {
  auto useractor = AddPrimitive(definition, "useractor", {"type", "tile", "strength"});
  useractor->Parameters().Item(1)->SetDataType(kTypeChoice);
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"useractor enemy LIZTROOP 30\r\nenda", "LIZTROOP (enemy)"},
      {"useractor notenemy MOP", "MOP (notenemy)"},
      {"useractor  MOP", "MOP"},     // no choice written
      {"useractor enemy", "enemy"},  // no tile yet: the first value
      {"useractor", ""},
  };
  for (const Case& c : cases) {
    CBlock block;
    block.SetPrimitive(useractor);
    block.SetText(c.text);
    EXPECT_EQ(block.ToString(), c.name) << c.text;
    block.Values();  // read: the name follows the list from now on
    EXPECT_EQ(block.ToString(), c.name) << c.text;
  }
}

// Lines whose first value is a bare number, repeated or meaningless alone, are named by the
// line's values; a line that hands over one list of values by its kind.
TEST_F(CBlockTest, NumberedAndListLinesAreNamedByWhatTheyDefine) {
  auto projectile = AddPrimitive(definition, "defineprojectile", {"tile", "property", "value"});
  auto quote = AddPrimitive(definition, "definequote", {"number", "text"});
  quote->Parameters().Item(2)->SetHasSpaces(true);
  auto startup = AddPrimitive(definition, "gamestartup", {"values"});
  startup->Parameters().Item(1)->SetHasSpaces(true);
  struct Case {
    std::shared_ptr<CPrimitive> primitive;
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {projectile, "defineprojectile 1660 PROJ_WORKSLIKE 36866 //2 + 4096",
       "1660 PROJ_WORKSLIKE 36866"},
      {projectile, "defineprojectile FIREBALL PROJ_VEL 840", "FIREBALL"},
      {quote, "definequote  12        AUTO AIMING\r\n", "12 AUTO AIMING"},
      {quote, "definequote -1", "-1"},
      {startup, "gamestartup 512 8 100\r\n  48\r\n", "Game Startup"},
  };
  for (const Case& c : cases) {
    CBlock block;
    block.SetStructure(
        AddStructure(definition, c.primitive == startup ? "Game Startup" : "Line", c.primitive));
    block.SetText(c.text);
    EXPECT_EQ(block.ToString(), c.name) << c.text;
  }
}

}  // namespace
