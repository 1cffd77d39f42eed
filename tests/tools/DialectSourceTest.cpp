// The dialect definition sources: what they build on, what they say of each word, and that
// their compiled files round-trip through dump and compile.
#include <gtest/gtest.h>

#include <filesystem>

#include "definition/BinaryFile.h"
#include "definition/CDefinition.h"
#include "definition/TempFolder.h"
#include "definition/WordSyntax.h"
#include "tools/DefinitionSource.h"
#include "tools/TomlSource.h"

namespace {

// Dialect sources live in data/dialects under the source tree, one TOML file per dialect name.
std::string DialectSourcePath(const std::string& dialect) {
  return std::string(QM_SOURCE_DIR) + "/data/dialects/" + dialect + ".toml";
}

CDefinition CompiledDialect(const std::string& dialect) {
  CDefinition definition;
  const std::string path = DialectSourcePath(dialect);
  // The path is passed as the source name, and a base file named in the source is looked up beside
  // it, as BaseVersionsAbsentAndSyntax shows.
  ReadDefinitionSource(TempFolder::Read(path), path, definition);
  return definition;
}

std::string FileOf(const CDefinition& definition) {
  return EncodeDefinition(definition.ToRecord());
}

// For each of the four dialects the steps are compile, encode, decode, dump and compile again, and
// the second encoding must equal the first byte for byte.
TEST(DialectSource, EveryDialectRoundTripsByteForByte) {
  for (const char* dialect : {"duke3d", "eduke32", "redneck", "lameduke"}) {
    const std::string file = FileOf(CompiledDialect(dialect));
    CDefinition loaded;
    loaded.LoadRecord(DecodeDefinition(file, dialect));
    CDefinition again;
    ReadDefinitionSource(WriteDefinitionSource(loaded), "dump", again);
    EXPECT_EQ(FileOf(again), file) << dialect;
  }
}

// Each dialect's words: present or not, with their version, role and operands.
TEST(DialectSource, DialectsHoldTheirWords) {
  struct Case {
    const char* dialect;
    const char* word;
    const char* version;  // null: the dialect lacks the word
    WordRole role;
    const char* operands;
  };
  // The same word can differ by dialect: addweapon takes num num in duke3d but var var in eduke32,
  // and gamevar is absent from duke3d and redneck.
  const Case cases[] = {
      {"duke3d", "actor", "1.3D", WordRole::BlockOpen, "num num? label? label? varargs"},
      {"duke3d", "addweapon", "1.3D", WordRole::Command, "num num"},
      {"duke3d", "gamevar", nullptr, WordRole::None, ""},
      {"eduke32", "addweapon", "1.3D", WordRole::Command, "var var"},
      {"eduke32", "findnearactor3d", "EDuke32", WordRole::Command, "num var wvar"},
      {"eduke32", "activate", "EDuke32, 2013-05", WordRole::Command, "num"},
      {"eduke32", "geta", "EDuke32", WordRole::Alias, "struct wvar"},
      {"eduke32", "spriteflags", "EDuke32", WordRole::Both, "num varargs || var"},
      {"eduke32", "distvar", "EDuke32", WordRole::Command, "var var var var var var wvar"},
      {"eduke32", "interpolate", "EDuke32", WordRole::Command, "var var wvar"},
      {"redneck", "ifhittruck", "Redneck Rampage", WordRole::Command, "block"},
      {"redneck", "ifonmoto", "Rides Again", WordRole::Command, "block"},
      {"redneck", "gamevar", nullptr, WordRole::None, ""},
      {"lameduke", "addscore", "LameDuke", WordRole::Command, "num"},
      {"lameduke", "addammo", "1.3D", WordRole::Command, "num"},
      {"lameduke", "definesound", nullptr, WordRole::None, ""},
  };
  for (const Case& c : cases) {
    // Each case compiles its dialect afresh.
    const CDefinition definition = CompiledDialect(c.dialect);
    const auto primitive = definition.Primitives().FindItem(c.word);
    // A null version means the word must not be found.
    if (!c.version) {
      EXPECT_FALSE(primitive) << c.dialect << " " << c.word;
      continue;
    }
    ASSERT_TRUE(primitive) << c.dialect << " " << c.word;
    EXPECT_EQ(primitive->DukeVersion(), c.version) << c.word;
    EXPECT_EQ(primitive->Role(), c.role) << c.word;
    EXPECT_EQ(primitive->Operands(), c.operands) << c.word;
    // Every word that is present must have a description.
    EXPECT_FALSE(primitive->Description().empty()) << c.word;
  }
  const CDefinition eduke = CompiledDialect("eduke32");
  // Beyond the words, eduke32 holds the alias target, the closing word of switch, its dialect name
  // and a member table of at least 578 entries, among them the indexed, writable actor member
  // htg_t.
  EXPECT_EQ(eduke.Primitives().FindItem("geta")->AliasOf(), "getactor");
  EXPECT_EQ(eduke.Primitives().FindItem("switch")->ClosedBy(), "endswitch");
  EXPECT_EQ(eduke.Language().dialect, "EDuke32");
  const auto& members = eduke.Language().members;
  const auto htg = std::find_if(members.begin(), members.end(), [](const StructureMember& m) {
    return m.structure == "actor" && m.name == "htg_t";
  });
  ASSERT_NE(htg, members.end());
  EXPECT_TRUE(htg->indexed);
  EXPECT_FALSE(htg->readOnly);
  EXPECT_GE(members.size(), 578u);
}

TEST(DialectSource, EveryWordOfEveryDialectIsDescribed) {
  for (const char* dialect : {"eduke32", "redneck", "lameduke"}) {
    const CDefinition definition = CompiledDialect(dialect);  // outlives the loop over its words
    for (const auto& primitive : definition.Primitives())
      EXPECT_FALSE(primitive->Description().empty()) << dialect << " " << primitive->ToString();
  }
}

// A dialect source builds on a base beside it: versions kept, words left out, words read
// otherwise, words added or replaced; a base word left out that the base lacks is refused.
TEST(DialectSource, BaseVersionsAbsentAndSyntax) {
  // The base has three words: old (1.3D), gone (1.5), and later (EDuke32), which has a structure
  // and a token of its own.
  TempFolder folder;
  folder.Write("base.toml",
               "[[primitive]]\nname = \"old\"\nversion = \"1.3D\"\nrole = \"command\"\n"
               "operands = \"num\"\n"
               "[[primitive]]\nname = \"gone\"\nversion = \"1.5\"\n"
               "[[primitive]]\nname = \"later\"\nversion = \"EDuke32\"\n"
               "[[structure]]\nname = \"L\"\nprimitive = \"later\"\n"
               "[[token]]\ntext = \"later\"\nstructure = \"L\"\n");
  // Only words of versions 1.3D and 1.5 are kept, so later is dropped along with its structure and
  // token. absent leaves out gone, the syntax table rereads old with var in place of num, and new
  // is added after the base words.
  const std::string source =
      "base = \"base.toml\"\nbase_versions = [\"1.3D\", \"1.5\"]\nabsent = [\"gone\"]\n"
      "dialect = \"Test\"\n[[primitive]]\nname = \"new\"\nrole = \"toplevel\"\n"
      "[[syntax]]\nname = \"old\"\nrole = \"command\"\noperands = \"var\"\n";
  CDefinition definition;
  ReadDefinitionSource(source, folder.File("dialect.toml"), definition);
  ASSERT_EQ(definition.Primitives().Count(), 2);
  EXPECT_EQ(definition.Primitives().Item(1)->PrimitiveName(), "old");
  EXPECT_EQ(definition.Primitives().Item(1)->Operands(), "var");
  EXPECT_EQ(definition.Primitives().Item(2)->PrimitiveName(), "new");
  EXPECT_EQ(definition.Structures().Count(), 0);
  EXPECT_EQ(definition.Tokens().Count(), 0);
  EXPECT_EQ(definition.Language().dialect, "Test");
  // Leaving out a word that the base does not have is refused with a SourceError.
  EXPECT_THROW(ReadDefinitionSource("base = \"base.toml\"\nabsent = [\"nothere\"]\n",
                                    folder.File("bad.toml"), definition),
               SourceError);
}

}  // namespace
