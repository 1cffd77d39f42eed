/*
 * Tests how a primitive's signature is written and where each parameter sits in it, the call tip
 * and hover texts, and how a finder picks the primitive and parameter under the caret from the
 * text of a line. The fixture builds a definition of five primitives through Add, each with
 * parameters given by name, data type and optional flag.
 */
#include "analysis/PrimitiveSignature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SignatureParameter {
  const char* name;
  int type;
  bool optional;
};

// Parameters are added in the order given; description and version default to empty, so the tests
// can check texts without those lines.
std::shared_ptr<CPrimitive> Add(CDefinition& definition, const char* name,
                                const std::vector<SignatureParameter>& parameters,
                                const char* description = "", const char* version = "") {
  auto primitive = std::make_shared<CPrimitive>();
  primitive->SetPrimitiveName(name);
  primitive->SetDescription(description);
  primitive->SetDukeVersion(version);
  for (const SignatureParameter& p : parameters) {
    auto parameter = std::make_shared<CParameter>();
    parameter->SetParameterName(p.name);
    parameter->SetDataType(p.type);
    parameter->SetIsOptional(p.optional);
    primitive->Parameters().Add(parameter);
  }
  definition.Primitives().Add(primitive);
  return primitive;
}

class PrimitiveSignatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Add(definition, "spawn", {{"tile", kTypeText, false}}, "Spawns an actor.", "1.3D");
    Add(definition, "actor",
        {{"tile", kTypeText, false},
         {"strength", kTypeNumber, true},
         {"flag", kTypeFlag, true},
         {"type", kTypeChoice, true}},
        "Starts an actor.", "1.3D");
    Add(definition, "ifpdistl", {{"distance", kTypeNumber, false}});
    Add(definition, "enda", {});
    Add(definition, "money", {{"amount", kTypeNumber, false}});
  }
  // The result of FindItem is dereferenced, so only names added in SetUp may be passed.
  PrimitiveSignature Signature(const char* name) const {
    return PrimitiveSignature(*definition.Primitives().FindItem(name));
  }
  CDefinition definition;
};

TEST_F(PrimitiveSignatureTest, WritesTheParametersWithTypesAndTheirPlaces) {
  const PrimitiveSignature actor = Signature("actor");
  EXPECT_EQ(actor.Text(), "actor tile: text [strength: number] [flag: flag] [type: choice]");
  using Span = PrimitiveSignature::Span;
  struct Case {
    size_t index;
    Span span;
    const char* written;
  };
  // Spans are half-open and cover the brackets of optional parameters. "actor " is 6 characters,
  // so "tile: text" spans 6 to 16, and each later span begins one blank after the previous end. An
  // index past the last parameter gives the empty span 0-0.
  for (const Case& c : std::vector<Case>{{0, {6, 16}, "tile: text"},
                                         {1, {17, 35}, "[strength: number]"},
                                         {2, {36, 48}, "[flag: flag]"},
                                         {3, {49, 63}, "[type: choice]"},
                                         {4, {0, 0}, ""}}) {
    EXPECT_EQ(actor.ParameterSpan(c.index), c.span) << c.index;
    EXPECT_EQ(actor.Text().substr(c.span.start, c.span.end - c.span.start), c.written);
  }
  EXPECT_EQ(actor.ParameterCount(), 4u);
  EXPECT_EQ(Signature("enda").Text(), "enda");
  EXPECT_EQ(Signature("enda").ParameterCount(), 0u);
}

// Without a description the call tip is the signature alone. The hover adds the description and a
// Version line, and enda, which has neither, hovers as its bare name.
TEST_F(PrimitiveSignatureTest, TheCallTipHasTheDescriptionBelowAndTheHoverTheVersion) {
  EXPECT_EQ(Signature("spawn").CallTip(), "spawn tile: text\nSpawns an actor.");
  EXPECT_EQ(Signature("ifpdistl").CallTip(), "ifpdistl distance: number");
  EXPECT_EQ(PrimitiveHover(*definition.Primitives().FindItem("spawn")),
            "spawn tile: text\nSpawns an actor.\nVersion: 1.3D");
  EXPECT_EQ(PrimitiveHover(*definition.Primitives().FindItem("enda")), "enda");
}

TEST_F(PrimitiveSignatureTest, FindsThePrimitiveAndParameterTheCaretIsAt) {
  const SignatureFinder finder(definition);
  struct Case {
    const char* line;
    const char* primitive;  // nullptr: no call tip
    size_t parameter;
    size_t nameStart;
  };
  // The parameter index counts the words completed after the name: "actor LIZTROOP " is at
  // parameter 1. nameStart is the name's index in the line: two tabs give 2, and "ifpdistl 1024
  // spawn " gives 14 because the last completed name counts.
  const std::vector<Case> cases = {
      {"spawn ", "spawn", 0, 0},
      {"\t\tspawn  LIZ", "spawn", 0, 2},
      {"actor ", "actor", 0, 0},
      {"actor LIZTROOP", "actor", 0, 0},
      {"actor LIZTROOP ", "actor", 1, 0},
      {"actor LIZTROOP 100 ", "actor", 2, 0},
      {"actor LIZTROOP 100 1 x", "actor", 3, 0},
      // Past the last parameter the words belong to something else.
      {"actor LIZTROOP 100 1 x ", nullptr, 0, 0},
      {"ifpdistl 1024 spawn ", "spawn", 0, 14},
      {"ifpdistl 1024 spawn", nullptr, 0, 0},
      // A name without a blank after it is still being typed.
      {"spawn", nullptr, 0, 0},
      {"enda ", nullptr, 0, 0},
      // Capitals are a label, not the command.
      {"actor MONEY ", "actor", 1, 0},
      {"SPAWN ", nullptr, 0, 0},
      {"{ spawn ", "spawn", 0, 2},
      {"{spawn ", "spawn", 0, 1},
      {"", nullptr, 0, 0},
      {"   ", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    const auto place = finder.Find(c.line);
    // A null primitive in a case means the finder must find nothing.
    if (!c.primitive) {
      EXPECT_FALSE(place) << '"' << c.line << '"';
      continue;
    }
    ASSERT_TRUE(place) << '"' << c.line << '"';
    EXPECT_EQ(place->primitive->PrimitiveName(), c.primitive) << c.line;
    EXPECT_EQ(place->parameter, c.parameter) << c.line;
    EXPECT_EQ(place->nameStart, c.nameStart) << c.line;
  }
}

}  // namespace
