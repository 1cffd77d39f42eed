/*
 * Checks the text form of a definition: WriteDefinitionSource dumps a CDefinition as TOML, and
 * ReadDefinitionSource compiles it back. Random definitions are encoded, decoded, dumped and
 * compiled, and the result must equal the encoded bytes. The dump must show every field by key,
 * hand-written source must fill the fields it omits with defaults, and each malformed source must
 * throw a SourceError whose message begins with the file name and line. The shipped duke3d.toml,
 * when present, must round-trip the same way.
 */
#include "tools/DefinitionSource.h"

#include <gtest/gtest.h>

#include <random>

#include "definition/TempFolder.h"
#include "tools/TomlSource.h"

namespace {

// Every byte value, so the Windows-1252 mapping is exercised both ways.
std::string RandomText(std::mt19937& random, size_t maxLength) {
  // The length is drawn from 0 to maxLength inclusive, for example 0 to 4 for maxLength 4, so
  // empty text occurs.
  std::string text(random() % (maxLength + 1), '\0');
  for (char& c : text)
    c = static_cast<char>(random() % 256);
  return text;
}

// A unique name: prefix, number, random bytes.
std::string Name(const char* prefix, int number, std::mt19937& random) {
  std::string name(prefix);
  // The number alone keeps names distinct, since each caller's numbers are single digits; the
  // random bytes after it cannot make two names equal.
  name += std::to_string(number);
  name += RandomText(random, 4);
  return name;
}

// A definition as SaveBinary writes it, with every field varied and unique names.
CDefinition RandomDefinition(unsigned seed) {
  std::mt19937 random(seed);
  CDefinition definition;
  definition.SetAuthor(RandomText(random, 20));
  // The comments start with CRLF line breaks so that the dump must keep them, as
  // DumpShowsEveryFieldReadably checks.
  std::string comments("line one\r\nline two\r\n");
  comments += RandomText(random, 40);
  definition.SetComments(comments);
  std::vector<std::shared_ptr<CPrimitive>> primitives;
  for (int i = 0; i < 6; ++i) {
    auto p = std::make_shared<CPrimitive>();
    p->SetPrimitiveName(Name("p", i, random));
    p->SetCategory(RandomText(random, 8));
    p->SetDescription(RandomText(random, 30));
    // Odd-numbered primitives get version 1.5 and even ones get none.
    p->SetDukeVersion(i % 2 ? "1.5" : "");
    p->SetHelpContextID(static_cast<int>(random()));
    p->SetIsStandAlone(random() % 2);
    // The bound is drawn again on every pass, so a primitive gets from zero to three parameters.
    for (int k = 0; k < static_cast<int>(random() % 4); ++k) {
      auto parameter = std::make_shared<CParameter>();
      parameter->SetParameterName(Name("a", k, random));
      parameter->SetDescription(RandomText(random, 10));
      // Data types span -1 to 4 and builders span -2 to 2.
      parameter->SetDataType(static_cast<int>(random() % 6) - 1);
      parameter->SetBuilder(static_cast<int>(random() % 5) - 2);
      parameter->SetIsOptional(random() % 2);
      parameter->SetData(RandomText(random, 12));
      parameter->SetHasSpaces(random() % 2);
      p->Parameters().Add(parameter);
    }
    definition.Primitives().Add(p);
    primitives.push_back(p);
  }
  std::vector<std::shared_ptr<CStructure>> structures;
  for (int i = 0; i < 4; ++i) {
    auto s = std::make_shared<CStructure>();
    s->SetStructureName(Name("s", i, random));
    s->SetDescription(RandomText(random, 10));
    // Help ids 0, -1, -2 and -3 exercise zero and negative values.
    s->SetHelpContextID(-i);
    s->SetImageID(static_cast<int>(random() % 7));
    // Structure 0 has no primitive, and the others point to one of the six, so the dump must be
    // able to refer to a primitive.
    if (i != 0) s->SetPrimitive(primitives[random() % primitives.size()]);
    definition.Structures().Add(s);
    structures.push_back(s);
  }
  for (int i = 0; i < 8; ++i) {
    auto t = std::make_shared<CToken>();
    t->SetText(RandomText(random, 6));
    // Token types span -1 to 2.
    t->SetTokenType(static_cast<int>(random() % 4) - 1);
    // Tokens 0, 3 and 6 have no structure.
    if (i % 3 != 0) t->SetStructure(structures[random() % structures.size()]);
    t->SetIsCaseSensitive(random() % 2);
    t->SetBeginsOnNewLine(random() % 2);
    t->SetIsInsideStructure(random() % 2);
    definition.Tokens().Add(t);
  }
  return definition;
}

// Compiles source under the name test.toml, which error messages begin with, and returns the
// binary encoding for byte comparison.
std::string Compiled(const std::string& source) {
  CDefinition definition;
  ReadDefinitionSource(source, "test.toml", definition);
  return EncodeDefinition(definition.ToRecord());
}

// For each of 40 seeds, a random definition is encoded, decoded and dumped, and the dump is
// compiled; the bytes must match the first encoding exactly.
TEST(DefinitionSource, CompileOfDumpReproducesTheFile) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const std::string file = EncodeDefinition(RandomDefinition(seed).ToRecord());
    CDefinition loaded;
    loaded.LoadRecord(DecodeDefinition(file, "random"));
    const std::string source = WriteDefinitionSource(loaded);
    ASSERT_EQ(Compiled(source), file) << "seed " << seed << "\n" << source;
  }
}

TEST(DefinitionSource, DumpShowsEveryFieldReadably) {
  CDefinition definition;
  // Seed 7 passes through encode and decode first, so the dump sees the definition as it is loaded
  // from a file.
  definition.LoadRecord(DecodeDefinition(EncodeDefinition(RandomDefinition(7).ToRecord()), "r"));
  auto structure = definition.Structures().Item(2);
  const std::string source = WriteDefinitionSource(definition);
  for (const char* key :
       {"author = ", "comments = \"\"\"", "[[primitive]]", "category = ", "version = ",
        "help_id = ", "stand_alone = ", "[[structure]]", "image = ", "primitive = ", "[[token]]",
        "case_sensitive = ", "new_line = ", "inside_structure = "})
    EXPECT_NE(source.find(key), std::string::npos) << key;
  // The CRLF in the comments appears as an escaped \r followed by a real line break, which keeps
  // the multi-line string readable.
  EXPECT_NE(source.find("line one\\r\nline two"), std::string::npos);
}

TEST(DefinitionSource, HandWrittenSourceUsesDefaults) {
  const std::string source = R"(author = "Ann"
[[primitive]]
name = "actor"
[[primitive.parameter]]
name = "moves"
type = "choice"
data = "Seek\tseekplayer\t"
[[structure]]
name = "Actor"
primitive = "actor"
image = 1
[[token]]
text = "enda"
type = "end"
structure = "Actor"
new_line = true
[[token]]
text = "caf\u00e9 \u20ac"
type = 7
)";
  CDefinition definition;
  ReadDefinitionSource(source, "hand.toml", definition);
  // Items are numbered from 1.
  const auto actor = definition.Primitives().Item(1);
  EXPECT_FALSE(actor->IsStandAlone());
  const auto moves = actor->Parameters().Item(1);
  EXPECT_EQ(moves->Builder(), -1);
  EXPECT_EQ(moves->List().Item("Seek")->Value(), "seekplayer");
  EXPECT_EQ(definition.Structures().Item(1)->Primitive(), actor);
  const auto enda = definition.Tokens().Item(1);
  EXPECT_EQ(enda->TokenType(), kTokenEnd);
  EXPECT_TRUE(enda->BeginsOnNewLine());
  EXPECT_EQ(enda->Structure()->StructureName(), "Actor");
  EXPECT_EQ(definition.Tokens().Item(2)->Text(), "caf\xE9 \x80");
  EXPECT_EQ(definition.Tokens().Item(2)->TokenType(), 7);
}

TEST(DefinitionSource, CompileErrorsNameTheLine) {
  struct Case {
    std::string source, message;
  };
  const std::vector<Case> cases = {
      {"[[primitive]]\nname = \"a\"\n[[primitive.parameter]]\nname = \"x\"\ntype = \"numbr\"\n",
       "test.toml:5: unknown type \"numbr\""},
      {"[[primitive]]\nname = \"a\"\n\n[[structure]]\nname = \"S\"\nprimitive = \"b\"\n",
       "test.toml:4: structure \"S\" names the missing primitive \"b\""},
      {"[[structure]]\nname = \"S\"\n[[token]]\ntext = \"x\"\nstructure = \"s\"\n",
       "test.toml:3: token \"x\" names the missing structure \"s\""},
      {"[[primitive]]\nname = \"a\"\n[[primitive]]\nname = \"a\"\n",
       "test.toml:3: duplicate primitive name \"a\""},
      {"[[structure]]\nname = \"S\"\n[[structure]]\nname = \"S\"\n",
       "test.toml:3: duplicate structure name \"S\""},
      {"author = \"ok\"\ncomments = \"snow \u2603\"\n",
       "test.toml:2: the character U+2603 has no Windows-1252 byte"},
      {"[[primitive]]\nname = \"a\"\n[[primitive.parameter]]\ndescription = \"x\"\n",
       "test.toml:3: a parameter needs a name"},
      {"[[token]]\ntext = \"x\"\ntype = \"middle\"\n", "test.toml:3: unknown type \"middle\""},
      {"\n[[primitive]]\nname = \"a\"\nrole = \"statement\"\n",
       "test.toml:2: unknown role \"statement\" of \"a\""},
      {"[[primitive]]\nname = \"a\"\nrole = \"command\"\noperands = \"wvar number\"\n",
       "test.toml:1: unknown operand kind \"number\" of \"a\""},
      {"[[primitive]]\nname = \"a\"\nrole = \"command\"\noperands = \"block var\"\n",
       "test.toml:1: unknown operand kind \"var\" of \"a\""},
      {"[[syntax]]\nname = \"b\"\nrole = \"command\"\n",
       "test.toml:1: \"syntax\" names the missing primitive \"b\""},
      {"[[member]]\nstructure = \"actor\"\nnames = [\"x\"]\nread_only = [\"y\"]\n",
       "test.toml:1: \"read_only\" names \"y\", which is not among the names"},
      {"[[token]]\ntext = \"x\"\ntype = 40000\n", "test.toml:3: \"type\" 40000 is outside"},
      {"[[structure]]\nname = \"S\"\nimgae = 1\n", "test.toml:3: unknown key \"imgae\""},
      {"[[structure]]\nname = 5\n", "test.toml:2: \"name\" must be a text"},
      {"author = \"unterminated\n", "test.toml:1: "},
  };
  for (const auto& c : cases) {
    try {
      Compiled(c.source);
      // Reached only when compiling did not throw.
      ADD_FAILURE() << "no error for:\n" << c.source;
    } catch (const SourceError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u)
          << error.what() << "\nexpected: " << c.message;
    }
  }
}

// Skipped when data/duke3d.toml is absent; otherwise the compiled file must survive decode, dump
// and compile unchanged.
TEST(DefinitionSource, ShippedDefinitionRoundTrips) {
  const std::string sourcePath = std::string(QM_SOURCE_DIR) + "/data/duke3d.toml";
  if (!std::filesystem::exists(sourcePath)) GTEST_SKIP() << "no shipped definition source";
  const std::string file = Compiled(TempFolder::Read(sourcePath));
  CDefinition loaded;
  loaded.LoadRecord(DecodeDefinition(file, "duke3d.qmp"));
  EXPECT_GT(loaded.Primitives().Count(), 0);
  EXPECT_EQ(Compiled(WriteDefinitionSource(loaded)), file);
}

}  // namespace
