/*
 * Tests the snippet file format: a header comment with label and category, then one comment line
 * per field, then the body. Text read by ReadSnippetText is turned into one comparable string by
 * Describe. Damaged input must throw a FileError that names the file. WriteSnippetText is checked
 * for its exact output. LoadFile and SaveFile are run on real files in a TempFolder to show a
 * byte-for-byte round trip and that a failed load leaves the snippet as it was. Name and body
 * checks, and Clone with Assign, close the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "definition/BinaryFile.h"
#include "definition/TempFolder.h"
#include "snippets/CSnippet.h"
#include "snippets/SnippetFile.h"

namespace {

// A snippet as text: label|category|fields (name:type, ...)|body.
std::string Describe(const CSnippet& snippet) {
  // Fields are joined as "name:type" with commas, e.g. "Name:0,Tile:2".
  std::string fields;
  for (const auto& field : snippet.Fields())
    fields +=
        (fields.empty() ? "" : ",") + field->FieldName() + ":" + std::to_string(field->DataType());
  // For example "Guard|Actors|Name:0|first line <Name>\r\n", so one string comparison covers every
  // part that was read.
  return snippet.Label() + "|" + snippet.Category() + "|" + fields + "|" + snippet.Text();
}

// "s.con" is only the name reported by a failing read; these cases all read without error.
std::string Read(const std::string& bytes) {
  CSnippet snippet;
  ReadSnippetText(bytes, "s.con", snippet);
  return Describe(snippet);
}

// Rules shown below: LF breaks read as CR LF. The openers "snippet" and "field" match in any case
// but tag names must match exactly, so "[Label]" leaves the label empty. A missing or non-16-bit
// datatype reads as 0, e.g. "x" and "70000". Items are split at ", ", so "a [category]=b" stays a
// label.
TEST(SnippetFile, ReadsHeaderFieldsAndBody) {
  struct Case {
    const char* file;
    const char* read;
  };
  const Case cases[] = {
      {"/** snippet [label]=Guard, [category]=Actors */\r\n"
       "/** field [fieldname]=Name, [datatype]=0 */\r\nfirst line <Name>\r\nsecond line\r\n",
       "Guard|Actors|Name:0|first line <Name>\r\nsecond line\r\n"},
      // LF-only files read as CR LF ones, and lose exactly their one break per comment line.
      {"/** snippet [label]=Guard, [category]=Actors */\n/** field [fieldname]=Name, "
       "[datatype]=3 */\nfirst <Name>\nsecond\n",
       "Guard|Actors|Name:3|first <Name>\r\nsecond\r\n"},
      // Openers in any letter case; tag names exactly.
      {"/** SNIPPET [label]=A, [category]=B */\r\n/** Field [fieldname]=F, [datatype]=1 */\r\nx",
       "A|B|F:1|x"},
      {"/** snippet [Label]=A, [category]=B */\r\nx", "|B||x"},
      // A field comment after the body has begun is body text.
      {"/** snippet [label]=A, [category]=B */\r\nbody\r\n/** field [fieldname]=F, "
       "[datatype]=0 */\r\n",
       "A|B||body\r\n/** field [fieldname]=F, [datatype]=0 */\r\n"},
      // Data types that are not whole 16-bit numbers read as 0.
      {"/** snippet [label]=A, [category]=B */\r\n/** field [fieldname]=F, [datatype]=x */\r\n"
       "/** field [fieldname]=G, [datatype]=70000 */\r\n/** field [fieldname]=H */\r\n",
       "A|B|F:0,G:0,H:0|"},
      // Header and field lines only: empty body; the empty lines after them are body.
      {"/** snippet [label]=A, [category]=B */\r\n", "A|B||"},
      {"/** snippet [label]=A, [category]=B */\r\n\r\n\r\nx", "A|B||\r\n\r\nx"},
      // Missing tags are empty; trailing blanks of the category cannot come back.
      {"/** snippet */\r\nx", "|||x"},
      {"/** snippet [category]=C  , [label]=L */", "L|C||"},
      // Only an item's beginning names its tag: a label may hold another tag.
      {"/** snippet [label]=a [category]=b, [category]=c */", "a [category]=b|c||"},
      {"/** snippet [label]=a [category]=b */", "a [category]=b|||"},
      // Blanks around the comment are allowed.
      {"  /** snippet [label]=A, [category]=B */  \r\nx", "A|B||x"},
      {"\t/** snippet [label]=A, [category]=B */\r\r\n/** field [fieldname]=F */\r", "A|B|F:0|"},
  };
  // The raw file text is streamed so a failing case shows its input.
  for (const Case& c : cases)
    EXPECT_EQ(Read(c.file), c.read) << c.file;
}

// Each input is damaged in one way: an empty file, a header that is not first, a header left
// unclosed on its line, text after the closer, a field without a fieldname, or a blank fieldname.
// A read that returns is reported through ADD_FAILURE.
TEST(SnippetFile, DamagedFilesNameTheFile) {
  for (const char* file :
       {"", "x\r\n/** snippet [label]=A, [category]=B */\r\n",
        "/** snippet [label]=A, [category]=B\r\nno closer */\r\n",
        "/** snippet [label]=A */ trailing text\r\n",
        "/** snippet [label]=A */\r\n/** field [datatype]=1 */\r\n",
        "/** snippet [label]=A */\r\n/** field [fieldname]= , [datatype]=1 */\r\n"}) {
    CSnippet snippet;
    try {
      ReadSnippetText(file, "damaged.con", snippet);
      ADD_FAILURE() << "read: " << file;
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find("damaged.con"), std::string::npos) << error.what();
    }
  }
}

// Fields are written in the order added, with signed data types such as -2. Trailing breaks of the
// body are cut and exactly one CR LF is added. A body that is empty or only breaks, like "\r\n\n",
// writes nothing after the field lines.
TEST(SnippetFile, WritesHeaderFieldsAndBodyWithOneFinalBreak) {
  struct Case {
    const char* body;
    const char* written;
  };
  const Case cases[] = {
      {"line <Name>", "line <Name>\r\n"},
      {"line\r\n\r\n\r\n", "line\r\n"},
      {"", ""},
      {"\r\n\n", ""},
  };
  for (const Case& c : cases) {
    CSnippet snippet;
    snippet.SetLabel("Guard");
    snippet.SetCategory("Actors");
    snippet.AddField("Name", 0);
    snippet.AddField("Tile", -2);
    snippet.SetText(c.body);
    EXPECT_EQ(WriteSnippetText(snippet),
              std::string("/** snippet [label]=Guard, [category]=Actors */\r\n"
                          "/** field [fieldname]=Name, [datatype]=0 */\r\n"
                          "/** field [fieldname]=Tile, [datatype]=-2 */\r\n") +
                  c.written);
  }
}

// The category holds a non-ASCII byte, so the round trip also shows bytes are passed through
// unchanged. Filename follows whichever file was last loaded or saved.
TEST(SnippetFile, FileRoundTripIsByteForByte) {
  TempFolder folder;
  const std::string bytes =
      "/** snippet [label]=Pig cop, [category]=Actors \xE9 */\r\n"
      "/** field [fieldname]=Name, [datatype]=7 */\r\n"
      "state <name>\r\n  ifrnd 32\r\n    sound PIG_ROAM\r\nends\r\n";
  CSnippet snippet;
  snippet.LoadFile(folder.Write("in.con", bytes));
  EXPECT_EQ(snippet.Filename(), folder.File("in.con"));
  snippet.SaveFile(folder.File("out.con"));
  EXPECT_EQ(snippet.Filename(), folder.File("out.con"));
  EXPECT_EQ(TempFolder::Read(folder.File("out.con")), bytes);
  // Saved, the snippet is what loading the file gives.
  snippet.SetText("x\r\n\r\n");
  snippet.SaveFile(folder.File("out.con"));
  // "x\r\n\r\n" was saved as "x\r\n" and the snippet now holds that, matching what a reload would
  // give.
  EXPECT_EQ(snippet.Text(), "x\r\n");
  // Saving over the file replaced it whole, and nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(SnippetFile, FailedReadsLeaveTheSnippetAsItWas) {
  TempFolder folder;
  std::string huge = "/** snippet [label]=A, [category]=B */\r\n";
  // Padding with 'x' makes the file exactly one byte over kMaxSnippetFileSize.
  huge.resize(kMaxSnippetFileSize + 1, 'x');
  // A missing file, a file one byte too large and a file with no header must each throw. Each must
  // leave the label at "kept" and the filename empty.
  for (const std::string& path : {folder.File("missing.con"), folder.Write("huge.con", huge),
                                  folder.Write("damaged.con", "no header")}) {
    CSnippet snippet;
    snippet.SetLabel("kept");
    EXPECT_THROW(snippet.LoadFile(path), FileError) << path;
    EXPECT_EQ(snippet.Label(), "kept");
    EXPECT_EQ(snippet.Filename(), "");
  }
}

TEST(SnippetFile, NamesThatCouldNotBeReadBackAreRefused) {
  struct Case {
    const char* name;
    bool accepted;
  };
  for (const Case& c : {Case{"Guard", true}, Case{"", true}, Case{"a, b", false},
                        Case{"a */ b", false}, Case{"a\r\nb", false}, Case{"a\nb", false},
                        Case{"a ", true}, Case{" a", true}, Case{"a*b/", true}})
    EXPECT_EQ(SnippetNameProblem(c.name).empty(), c.accepted) << c.name;
}

// True only when the first line, after leading blanks, is a whole field comment in any letter
// case. Text after the closer, a field line further down, or an empty body gives false.
TEST(SnippetFile, ABodyBeginningWithAFieldLineCouldNotBeReadBack) {
  struct Case {
    const char* body;
    bool fieldLine;
  };
  for (const Case& c : {Case{"/** field [fieldname]=F */\r\nx", true}, Case{" /** FIELD */", true},
                        Case{"x\r\n/** field [fieldname]=F */", false},
                        Case{"/** field */ x", false}, Case{"", false}})
    EXPECT_EQ(BodyStartsWithFieldLine(c.body), c.fieldLine) << c.body;
}

// Changing the clone's label or field name, or adding a field to it, leaves the original alone, so
// the fields are copied and not shared. The filename is copied too. Assign then copies the clone's
// label and fields back.
TEST(SnippetFile, CloneIsACopyOfItsOwn) {
  CSnippet snippet;
  snippet.SetLabel("L");
  snippet.SetFilename("f.con");
  snippet.AddField("A", 1);
  const auto copy = snippet.Clone();
  copy->SetLabel("changed");
  copy->Fields().Snapshot().front()->SetFieldName("B");
  copy->AddField("C", 0);
  EXPECT_EQ(Describe(snippet), "L||A:1|");
  EXPECT_EQ(copy->Filename(), "f.con");
  snippet.Assign(*copy);
  EXPECT_EQ(Describe(snippet), "changed||B:1,C:0|");
}

}  // namespace
