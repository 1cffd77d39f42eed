/*
 * Runs qmtool subcommands through RunQmTool against files in a temporary folder, and checks the
 * status, standard output and standard error it gives back. Two tests are round trips: dump turns
 * a binary definition into text that compile turns back into the same bytes, and settings and
 * settings-compile do the same for a settings file. The others fix the exit codes the tool uses: 0
 * for success, 1 for a file that cannot be read or used, and 2 for a wrong command line. They also
 * cover snippet filling and the indent command with its --check mode.
 */
#include "tools/ToolCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "definition/TempFolder.h"
#include "settings/CApplicationSettings.h"
#include "tools/QmToolRun.h"

namespace {

// The definition file's worked example: comment "x" and one end token "enda".
const std::string kDefinition("\0\0\1\0x\0\0\0\0\1\0\1\0\0\0\0\0\0\0\4\0enda\1\0\0\0\0\0\0\0\0\0",
                              35);

// Each test gets its own fresh TempFolder and nothing else.
class ToolCommands : public ::testing::Test {
 protected:
  TempFolder folder_;
};

// The dump lists every field of the token, including the false ones, so compiling it must rebuild
// exactly the 35 bytes it read.
TEST_F(ToolCommands, DumpAndCompileRoundTripAFile) {
  const std::string qmp = folder_.Write("in.qmp", kDefinition);
  const QmToolRun dump = RunQmTool({"dump", qmp});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out,
            "author = \"\"\ncomments = \"x\"\n\n[[token]]\ntext = \"enda\"\ntype = \"end\"\n"
            "case_sensitive = false\nnew_line = false\ninside_structure = false\n");
  const std::string source = folder_.Write("in.toml", dump.out);
  const QmToolRun compile = RunQmTool({"compile", source, folder_.File("out.qmp")});
  ASSERT_EQ(compile.status, 0) << compile.err;
  EXPECT_EQ(TempFolder::Read(folder_.File("out.qmp")), kDefinition);
}

// A bookmark is written after the first-run initialization, so the printed text holds both a
// default entry (Recent_Count) and a per-file entry. Compiling that text must give back the saved
// file byte for byte.
TEST_F(ToolCommands, SettingsAndSettingsCompileRoundTripAFile) {
  CApplicationSettings settings;
  settings.InitializeSettings(folder_.File("Quillmark.cfg"));
  settings.WriteBookmarks("/a/game.con", "12\tstart\t");
  settings.SaveFile(folder_.File("Quillmark.cfg"));
  const QmToolRun print = RunQmTool({"settings", folder_.File("Quillmark.cfg")});
  ASSERT_EQ(print.status, 0) << print.err;
  EXPECT_NE(print.out.find("Recent_Count = \"4\""), std::string::npos);
  EXPECT_NE(print.out.find("file = \"/a/game.con\""), std::string::npos);
  const std::string source = folder_.Write("settings.toml", print.out);
  ASSERT_EQ(RunQmTool({"settings-compile", source, folder_.File("out.cfg")}).status, 0);
  EXPECT_EQ(TempFolder::Read(folder_.File("out.cfg")),
            TempFolder::Read(folder_.File("Quillmark.cfg")));
}

// damaged holds the first 20 of the definition's 35 bytes, and bad.toml has an unknown token type
// on its second line.
TEST_F(ToolCommands, FailuresGiveStatusOneAndOneLine) {
  const std::string damaged = folder_.Write("damaged.qmp", kDefinition.substr(0, 20));
  const std::string badSource = folder_.Write("bad.toml", "[[token]]\ntype = \"middle\"\n");
  const std::vector<std::vector<std::string>> failing = {
      {"dump", folder_.File("missing.qmp")},
      {"dump", damaged},
      {"settings", folder_.File("missing.cfg")},
      {"settings", damaged},
      {"compile", badSource, folder_.File("out.qmp")},
      {"settings-compile", folder_.File("missing.toml"), folder_.File("out.cfg")},
  };
  for (const auto& commandLine : failing) {
    const QmToolRun result = RunQmTool(commandLine);
    EXPECT_EQ(result.status, 1) << commandLine[0] << " " << commandLine[1];
    // Exactly one line on standard error, and it names the file from commandLine[1].
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(commandLine[1]), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // The damaged file's message points at a byte offset, and the bad source's message gives its
  // file and line.
  EXPECT_NE(RunQmTool({"dump", damaged}).err.find("byte offset"), std::string::npos);
  EXPECT_NE(RunQmTool({"compile", badSource, "x"}).err.find("bad.toml:2: unknown type"),
            std::string::npos);
  // The compile that failed left no output file behind.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("out.qmp")));
}

// Status 2 is for a wrong command line: no subcommand, an unknown one, or a wrong argument count,
// which prints that command's usage line. --help gives status 0 and prints the usage on standard
// output.
TEST_F(ToolCommands, UsageErrors) {
  EXPECT_EQ(RunQmTool({}).status, 2);
  EXPECT_EQ(RunQmTool({"frobnicate"}).status, 2);
  const QmToolRun wrongCount = RunQmTool({"dump"});
  EXPECT_EQ(wrongCount.status, 2);
  EXPECT_NE(wrongCount.err.find("Usage: qmtool dump FILE.qmp"), std::string::npos);
  const QmToolRun help = RunQmTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("qmtool settings-compile SOURCE OUT.cfg"), std::string::npos);
}

// The header comments give a label, a category and two fields. The body line holds the <name> and
// <Tile> placeholders, and it is printed with CR LF even though the file uses LF.
TEST_F(ToolCommands, SnippetPrintsTheSnippetOrItsFilledInBody) {
  const std::string file = folder_.Write(
      "s.con",
      "/** snippet [label]=Guard, [category]=Actors */\n/** field [fieldname]=Name, "
      "[datatype]=2 */\n/** field [fieldname]=Tile, [datatype]=0 */\nstate <name> // <Tile>\n");
  struct Case {
    std::vector<std::string> commandLine;
    int status;
    const char* out;
  };
  // A --fill pair splits at its first '=', so "Tile=a=b" fills in "a=b", and placeholders left
  // unfilled become empty. A pair without '=', or a pair given without --fill, is status 2. A file
  // without the snippet header is status 1.
  const Case cases[] = {
      {{"snippet", file},
       0,
       "label: Guard\ncategory: Actors\nfield: Name (data type 2)\nfield: Tile (data type 0)\n"
       "body:\nstate <name> // <Tile>\r\n"},
      {{"snippet", file, "--fill", "Name=guard_walk", "Tile=a=b"},
       0,
       "state guard_walk // a=b\r\n"},
      {{"snippet", file, "--fill"}, 0, "state  // \r\n"},
      {{"snippet", file, "--fill", "Name"}, 2, ""},
      {{"snippet", file, "Name=x"}, 2, ""},
      {{"snippet", folder_.Write("bad.con", "no header")}, 1, ""},
  };
  for (const Case& c : cases) {
    const QmToolRun result = RunQmTool(c.commandLine);
    EXPECT_EQ(result.status, c.status) << c.commandLine.back() << result.err;
    EXPECT_EQ(result.out, c.out) << c.commandLine.back();
  }
  EXPECT_NE(RunQmTool({"snippet", folder_.File("bad.con")}).err.find("bad.con: not a snippet file"),
            std::string::npos);
}

}  // namespace

// Indent turns the two-space indent into a tab and keeps each file's own line breaks, including
// tidy.con's missing final break. The outputs of several files are printed one after another.
TEST_F(ToolCommands, IndentPrintsTheScriptReindentedOrChecksIt) {
  const std::string lf = folder_.Write("lf.con", "actor X\n  spawn BLOOD\nenda\n");
  const std::string tidy = folder_.Write("tidy.con", "actor X\r\n\tspawn BLOOD\r\nenda");
  const QmToolRun print = RunQmTool({"indent", lf, tidy});
  ASSERT_EQ(print.status, 0) << print.err;
  EXPECT_EQ(print.out, "actor X\n\tspawn BLOOD\nenda\nactor X\r\n\tspawn BLOOD\r\nenda");

  const QmToolRun check = RunQmTool({"indent", "--check", lf, tidy});
  EXPECT_EQ(check.status, 1);
  // --check lists only the files whose text would change, one path per line, and gives status 1
  // when it lists any.
  EXPECT_EQ(check.out, lf + "\n");
  EXPECT_EQ(RunQmTool({"indent", "--check", tidy}).status, 0);
  EXPECT_EQ(RunQmTool({"indent", "--check"}).status, 2);
  EXPECT_EQ(RunQmTool({"indent", folder_.File("missing.con")}).status, 1);
}
