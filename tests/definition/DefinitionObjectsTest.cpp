/*
 * Checks the objects a definition holds. A parameter works out a default value from its data type
 * and data once and keeps it until SetValue clears it, and it builds its choice list only when
 * SetData runs with the choice type already set. A primitive builds its syntax from its name and
 * parameters. Each of the definition's three collections finds objects by primitive name,
 * structure name or token text.
 */
#include <gtest/gtest.h>

#include "definition/CDefinition.h"

namespace {

struct DefaultCase {
  int dataType;
  std::string data;
  std::string expected;
};

TEST(CParameter, DefaultValueFollowsDataType) {
  // Defaults by type: text gives its data, or "[empty]" when the data is only spaces and tabs; a
  // number gives its [min] or "0"; a flag gives "0" or "no"; a choice gives its first value, a
  // lone label or "[empty]"; an unknown type gives "".
  const std::vector<DefaultCase> cases = {
      {kTypeText, "hello", "hello"},
      {kTypeText, " \t", "[empty]"},
      {kTypeNumber, "[min]=1, [max]=10", "1"},
      {kTypeNumber, "", "0"},
      {kTypeFlag, "[yes]=1, [no]=0", "0"},
      {kTypeFlag, "", "no"},
      {kTypeChoice, "A\tx\tB\ty\t", "x"},
      {kTypeChoice, "A", "A"},
      {kTypeChoice, "", "[empty]"},
      {7, "whatever", ""},
  };
  for (const auto& c : cases) {
    CParameter parameter;
    parameter.SetDataType(c.dataType);
    parameter.SetData(c.data);
    EXPECT_EQ(parameter.Value(), c.expected) << c.dataType << " " << c.data;
  }
}

TEST(CParameter, DefaultSticksUntilWrittenAndOptionalStaysEmpty) {
  CParameter parameter;
  parameter.SetDataType(kTypeNumber);
  parameter.SetData("[min]=5");
  EXPECT_EQ(parameter.Value(), "5");
  // The default from [min]=5 was already worked out, so changing the data does not alter it.
  parameter.SetData("[min]=7");
  EXPECT_EQ(parameter.Value(), "5");
  // Clearing the value makes the next Value work out the default again, now from [min]=7.
  parameter.SetValue("");
  EXPECT_EQ(parameter.Value(), "7");

  CParameter optional;
  optional.SetIsOptional(true);
  optional.SetData("text");
  // An optional parameter has an empty default whatever its data.
  EXPECT_EQ(optional.Value(), "");
}

TEST(CParameter, ChoiceListIsBuiltOnlyWhenDataTypeComesFirst) {
  CParameter choice;
  choice.SetDataType(kTypeChoice);
  choice.SetData("A\tx\tB\ty\t");
  EXPECT_EQ(choice.List().Count(), 2);
  EXPECT_EQ(choice.List().Item("B")->Value(), "y");

  CParameter late;
  late.SetData("A\tx\tB\ty\t");
  // The data was set while the type was not yet choice, so no list was built from it.
  late.SetDataType(kTypeChoice);
  EXPECT_EQ(late.List().Count(), 0);
}

TEST(CPrimitive, SyntaxAndToString) {
  CPrimitive primitive;
  primitive.SetPrimitiveName("move");
  EXPECT_EQ(primitive.Syntax(), "move ");
  auto a = std::make_shared<CParameter>();
  a->SetParameterName("a");
  auto b = std::make_shared<CParameter>();
  b->SetParameterName("b");
  b->SetIsOptional(true);
  primitive.Parameters().Add(a);
  primitive.Parameters().Add(b);
  // Each parameter name follows the primitive's name with a trailing space, and optional ones are
  // put in brackets.
  EXPECT_EQ(primitive.Syntax(), "move a [b] ");
  EXPECT_EQ(primitive.ToString(), "move");
  EXPECT_EQ(b->ToString(), "[b]");
  EXPECT_EQ(b->Index(), 2);
}

TEST(CDefinition, CollectionsFindByNameAndText) {
  CDefinition definition;
  auto primitive = std::make_shared<CPrimitive>();
  primitive->SetPrimitiveName("actor");
  definition.Primitives().Add(primitive);
  auto structure = std::make_shared<CStructure>();
  structure->SetStructureName("Actor");
  structure->SetPrimitive(primitive);
  definition.Structures().Add(structure);
  auto token = std::make_shared<CToken>();
  token->SetText("enda");
  token->SetTokenType(kTokenEnd);
  token->SetStructure(structure);
  definition.Tokens().Add(token);

  EXPECT_EQ(definition.Primitives().FindItem("actor"), primitive);
  EXPECT_EQ(definition.Structures().FindItem("Actor")->Primitive(), primitive);
  // Lookup by structure name matches exact letter case, so lowercase "actor" finds nothing.
  EXPECT_EQ(definition.Structures().FindItem("actor"), nullptr);
  EXPECT_EQ(definition.Tokens().FindItem("enda")->Structure(), structure);
  EXPECT_EQ(token->Index(), 1);
}

}  // namespace
