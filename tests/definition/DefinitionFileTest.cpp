/*
 * Checks how CDefinition loads and saves its binary file, built here field by field with small
 * helpers. A file holds author text, comment text, then lists of primitives, structures and
 * tokens, optionally followed by a language section. References between records are stored as
 * names and resolved to objects on load. A damaged file throws a FileFormatError carrying the byte
 * offset and path, and it leaves the definition as it was. Saving writes the file whole, refuses
 * values too large for their fields, keeps the file's permissions and leaves no extra file behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "definition/BinaryFile.h"
#include "definition/ByteText.h"
#include "definition/CDefinition.h"
#include "definition/TempFolder.h"

namespace {

// The worked example: empty author, comment "x", absent primitive and structure lists, one
// end token "enda" without structure and with all three flags false.
const std::string kExampleDefinition =
    Bytes({0x00, 0x00, 0x01, 0x00, 0x78, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x65, 0x6E, 0x64,
           0x61, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});

// Text field: 2-byte count and bytes.
std::string Text(const std::string& text) {
  // The count's high byte is always 0 here, so every text these tests write is shorter than 256
  // bytes.
  return Bytes({static_cast<int>(text.size()), 0}) + text;
}

// A list header: a leading 1 for one dimension, then the element count; kAbsent below, with 0
// dimensions, marks an absent list.
std::string ListOf(int count) {
  return Bytes({1, 0, count, 0, 0, 0, 0, 0, 0, 0});
}

const std::string kAbsent = Bytes({0, 0});
// 0xFF 0xFF is -1 as a 2-byte value and stands for true; 0 stands for false.
const std::string kTrue = Bytes({0xFF, 0xFF});
const std::string kFalse = Bytes({0, 0});

std::string Parameter(const std::string& name, int dataType = 0, const std::string& data = "") {
  // The 0xFF 0xFF after the data type loads as builder -1, as the loader test checks.
  return Text(name) + Text("") + Bytes({dataType, 0, 0xFF, 0xFF}) + kFalse + Text(data) + kFalse;
}

std::string Primitive(const std::string& name, const std::string& parameters) {
  // The closing kTrue loads as IsStandAlone.
  return Text(name) + Text("cat") + Text("") + Text("") + Bytes({0, 0, 0, 0}) + parameters + kTrue;
}

std::string Structure(const std::string& name, const std::string& primitive) {
  return Text(name) + Text("") + Text("") + Bytes({0, 0, 0, 0}) + Text(primitive) + Bytes({1, 0});
}

std::string Token(const std::string& text, const std::string& structure) {
  return Text(text) + Bytes({0, 0}) + Text(structure) + kFalse + kFalse + kTrue;
}

// A definition exercising every field and reference.
std::string SampleFile() {
  // The "actor" primitive lists three parameters with an unnamed one second, so only "first" is
  // kept. Structure "Lost" names no existing primitive, and token "enda" names "actor", which
  // differs from the structure "Actor" only in letter case.
  return Text("me") + Text("c1\r\nc2") + ListOf(2) +
         Primitive("actor", ListOf(3) + Parameter("first", 3, "A\tx\tB\ty\t") + Parameter("") +
                                Parameter("third")) +
         Primitive("state", kAbsent) + ListOf(2) + Structure("Actor", "actor") +
         Structure("Lost", "nosuch") + ListOf(2) + Token("actor", "Actor") + Token("enda", "actor");
}

class DefinitionFile : public ::testing::Test {
 protected:
  TempFolder folder_;
};

TEST_F(DefinitionFile, GoldenExampleLoadsAndSavesByteForByte) {
  CDefinition definition;
  // Write returns the path of the new file, which is then loaded.
  definition.LoadBinary(folder_.Write("example.qmp", kExampleDefinition));
  EXPECT_EQ(definition.Author(), "");
  EXPECT_EQ(definition.Comments(), "x");
  EXPECT_EQ(definition.Primitives().Count(), 0);
  ASSERT_EQ(definition.Tokens().Count(), 1);
  const auto token = definition.Tokens().Item(1);
  EXPECT_EQ(token->Text(), "enda");
  EXPECT_EQ(token->TokenType(), kTokenEnd);
  EXPECT_EQ(token->Structure(), nullptr);
  EXPECT_FALSE(token->BeginsOnNewLine() || token->IsCaseSensitive() || token->IsInsideStructure());

  definition.SaveBinary(folder_.File("saved.qmp"));
  // Writing the loaded example back must reproduce every byte.
  EXPECT_EQ(TempFolder::Read(folder_.File("saved.qmp")), kExampleDefinition);
}

TEST_F(DefinitionFile, LoaderRulesForParametersReferencesAndNumbering) {
  CDefinition definition;
  definition.LoadBinary(folder_.Write("sample.qmp", SampleFile()));
  EXPECT_EQ(definition.Author(), "me");
  EXPECT_EQ(definition.Comments(), "c1\r\nc2");
  const auto actor = definition.Primitives().Item(1);
  EXPECT_EQ(definition.Primitives().Item(2)->PrimitiveName(), "state");
  EXPECT_TRUE(actor->IsStandAlone());
  // Parameters stop at the first unnamed one.
  ASSERT_EQ(actor->Parameters().Count(), 1);
  // "first" has choice type 3, and its data holds two label/value pairs, so its list counts 2.
  const auto first = actor->Parameters().Item(1);
  EXPECT_EQ(first->ParameterName(), "first");
  EXPECT_EQ(first->Builder(), -1);
  EXPECT_EQ(first->List().Count(), 2);
  EXPECT_EQ(definition.Structures().Item(1)->Primitive(), actor);
  // An unresolved primitive name leaves the reference null and does not make the load fail.
  EXPECT_EQ(definition.Structures().Item(2)->Primitive(), nullptr);
  EXPECT_EQ(definition.Tokens().Item(1)->Structure(), definition.Structures().Item(1));
  // Structure names match with exact letter case.
  EXPECT_EQ(definition.Tokens().Item(2)->Structure(), nullptr);

  // Loading again keeps counting key numbers.
  definition.LoadBinary(folder_.File("sample.qmp"));
  // The second load adds its primitives under keys 3 and 4, while a new primitive's parameters
  // number again from 1.
  EXPECT_EQ(definition.Primitives().Item(3)->PrimitiveName(), "actor");
  EXPECT_EQ(definition.Primitives().Item(3)->Parameters().Item(1)->Index(), 1);
}

TEST_F(DefinitionFile, SaveThenLoadGivesEqualObjects) {
  CDefinition original;
  original.LoadBinary(folder_.Write("sample.qmp", SampleFile()));
  original.SaveBinary(folder_.File("copy.qmp"));
  CDefinition copy;
  copy.LoadBinary(folder_.File("copy.qmp"));
  copy.SaveBinary(folder_.File("copy2.qmp"));
  // Saving what was loaded from a saved file gives identical bytes, so the format round-trips.
  EXPECT_EQ(TempFolder::Read(folder_.File("copy.qmp")),
            TempFolder::Read(folder_.File("copy2.qmp")));
  EXPECT_EQ(copy.Primitives().Count(), 2);
  EXPECT_EQ(copy.Structures().Item(1)->Primitive()->PrimitiveName(), "actor");

  // Removing every token writes an absent token list, and the shorter file replaces the
  // longer one whole.
  for (const auto& token : copy.Tokens().Snapshot())
    copy.Tokens().Delete(token->Index());
  // Every token was deleted through a snapshot taken beforehand, so this save writes an absent
  // token list into the file that already held a longer copy.
  copy.SaveBinary(folder_.File("copy.qmp"));
  const std::string saved = TempFolder::Read(folder_.File("copy.qmp"));
  // The token list comes last, so a file without a language section ends in the absent-list
  // marker.
  EXPECT_EQ(saved.substr(saved.size() - 2), kAbsent);
  CDefinition reread;
  reread.LoadBinary(folder_.File("copy.qmp"));
  EXPECT_EQ(reread.Tokens().Count(), 0);
  EXPECT_EQ(reread.Structures().Count(), 2);
}

TEST_F(DefinitionFile, AllListsAbsentAndTrailingBytesIgnored) {
  CDefinition definition;
  // Bytes after the last list that do not start a language section are ignored.
  definition.LoadBinary(
      folder_.Write("empty.qmp", Text("a") + Text("b") + kAbsent + kAbsent + kAbsent + "junk"));
  EXPECT_EQ(definition.Author(), "a");
  EXPECT_EQ(definition.Comments(), "b");
  EXPECT_EQ(definition.Primitives().Count() + definition.Structures().Count() +
                definition.Tokens().Count(),
            0);
}

TEST_F(DefinitionFile, DamagedFilesFailWithOffsetAndLeaveTheDefinition) {
  struct Case {
    std::string name, bytes;
    size_t offset;
  };
  // Each offset is where the failing read begins: a text claiming 5 bytes with 1 present fails at
  // 0, and the header cases fail at 4 or 6, after two empty texts of 2 bytes each. Dropping the
  // last byte of the example fails at the start of its final 2-byte field.
  const std::vector<Case> cases = {
      {"empty file", "", 0},
      {"text past end", Bytes({5, 0, 'a'}), 0},
      {"truncated in a list header", Text("") + Text("") + Bytes({1, 0, 1}), 6},
      {"two dimensions", Text("") + Text("") + Bytes({2, 0}), 4},
      {"huge element count",
       Text("") + Text("") + Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}), 4},
      {"truncated inside a record", kExampleDefinition.substr(0, kExampleDefinition.size() - 1),
       kExampleDefinition.size() - 2},
  };
  for (const auto& c : cases) {
    CDefinition definition;
    definition.SetAuthor("kept");
    const std::string path = folder_.Write("damaged.qmp", c.bytes);
    try {
      definition.LoadBinary(path);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const FileFormatError& error) {
      EXPECT_EQ(error.Offset(), c.offset) << c.name;
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << c.name;
    }
    // The author set before the failed load survives, so a failed load changes nothing.
    EXPECT_EQ(definition.Author(), "kept") << c.name;
  }
  CDefinition definition;
  // A missing file and a path that names a folder both throw FileError rather than a format error.
  EXPECT_THROW(definition.LoadBinary(folder_.File("missing.qmp")), FileError);
  EXPECT_THROW(definition.LoadBinary(folder_.Path().string()), FileError);
}

TEST_F(DefinitionFile, ValuesBeyondTheirFieldsAreNotSaved) {
  CDefinition definition;
  auto token = std::make_shared<CToken>();
  // 40000 does not fit the token type's field.
  token->SetTokenType(40000);
  definition.Tokens().Add(token);
  const std::string path = folder_.Write("keep.qmp", kExampleDefinition);
  EXPECT_THROW(definition.SaveBinary(path), std::out_of_range);
  // The failed save leaves the existing file untouched.
  EXPECT_EQ(TempFolder::Read(path), kExampleDefinition);

  token->SetTokenType(1);
  // 70000 bytes exceed what a 2-byte count can hold, so this save is refused too.
  definition.SetAuthor(std::string(70000, 'a'));
  EXPECT_THROW(definition.SaveBinary(path), std::out_of_range);
}

TEST_F(DefinitionFile, SavingKeepsPermissionsAndLeavesNoTemporaryFile) {
  const std::string path = folder_.Write("perm.qmp", kExampleDefinition + "surplus bytes");
  // A file with surplus bytes and its own mode: the save must shorten it and keep mode 0640.
  chmod(path.c_str(), 0640);
  CDefinition definition;
  definition.LoadBinary(path);
  definition.SaveBinary(path);
  struct stat info {};
  stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(TempFolder::Read(path), kExampleDefinition);
  // Only the saved file remains in the folder, so no temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                          std::filesystem::directory_iterator()),
            1);
  // A path inside a missing folder cannot be written and throws FileError.
  EXPECT_THROW(definition.SaveBinary(folder_.File("no/such/folder.qmp")), FileError);
}

}  // namespace

namespace {

// The language section after the record: the mark, the dialect, one syntax record per
// primitive, the members and the three lists of built-in names.
std::string LanguageSection(const std::string& syntax) {
  // The section begins with the mark text, which tells it apart from other bytes after the record.
  return Text("Quillmark language 1") + Text("Test") + syntax + ListOf(1) + Text("actor") +
         Text("htg_t") + kTrue + kFalse + ListOf(1) + Text("RETURN") + kAbsent + kAbsent;
}

TEST_F(DefinitionFile, TheLanguageSectionFollowsTheRecord) {
  const std::string older = SampleFile();
  // One syntax record per primitive, in order, each holding a 2-byte role, operands, an alias and
  // a closing word; the second record makes "state" an alias of "actor".
  const std::string syntax = ListOf(2) + Bytes({4, 0}) + Text("num num? varargs") + Text("") +
                             Text("enda") + Bytes({6, 0}) + Text("newlabel") + Text("actor") +
                             Text("");
  CDefinition definition;
  definition.LoadBinary(folder_.Write("new.qmp", older + LanguageSection(syntax)));
  const auto actor = definition.Primitives().Item(1);
  EXPECT_EQ(actor->Role(), WordRole::BlockOpen);
  EXPECT_EQ(actor->Operands(), "num num? varargs");
  EXPECT_EQ(actor->ClosedBy(), "enda");
  EXPECT_EQ(definition.Primitives().Item(2)->AliasOf(), "actor");
  EXPECT_EQ(definition.Language().dialect, "Test");
  ASSERT_EQ(definition.Language().members.size(), 1u);
  EXPECT_TRUE(definition.Language().members[0].indexed);
  EXPECT_EQ(definition.Language().gamevars, std::vector<std::string>{"RETURN"});
  definition.SaveBinary(folder_.File("again.qmp"));
  // The saved file ends with the same language section that was read.
  EXPECT_TRUE(TempFolder::Read(folder_.File("again.qmp")).ends_with(LanguageSection(syntax)));

  // An older file, with or without bytes after its record, knows no syntax and is saved
  // without a language section.
  for (const std::string& tail : {std::string(), std::string("junk after the record")}) {
    CDefinition old;
    old.LoadBinary(folder_.Write("old.qmp", older + tail));
    // Without a section, primitives get role None and the language stays empty.
    EXPECT_EQ(old.Primitives().Item(1)->Role(), WordRole::None);
    EXPECT_TRUE(old.Language().Empty());
    old.SaveBinary(folder_.File("old-again.qmp"));
    EXPECT_EQ(TempFolder::Read(folder_.File("old-again.qmp")).find("Quillmark language"),
              std::string::npos);
  }
}

TEST_F(DefinitionFile, ADamagedLanguageSectionIsRefused) {
  // One syntax record for two primitives; a section cut short.
  const std::string oneRecord =
      ListOf(1) + Bytes({1, 0}) + Text("") + Text("") + Text("");
  // Two refused inputs: a syntax list shorter than the primitive list, and a section that stops
  // right after its mark.
  for (const std::string& bad :
       {SampleFile() + LanguageSection(oneRecord), SampleFile() + Text("Quillmark language 1")}) {
    CDefinition definition;
    EXPECT_THROW(definition.LoadBinary(folder_.Write("bad.qmp", bad)), FileFormatError);
    // The refusal also drops the primitives read before the section, so nothing of the file is
    // kept.
    EXPECT_EQ(definition.Primitives().Count(), 0);
  }
}

}  // namespace
