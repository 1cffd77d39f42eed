// qmtool outline and qmtool keywords with a definition of the CON structures.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "analysis/ConDefinition.h"
#include "definition/TempFolder.h"
#include "tools/ToolCommand.h"

namespace {

// Runs qmtool commands through RunTool, in a temporary folder, against a CON definition saved as a
// binary file.
class OutlineCommandTest : public ::testing::Test {
 protected:
  OutlineCommandTest() {
    // Builds the definition from the language file and saves it as con.qmp, which each Run passes
    // after --definition.
    MakeConDefinition(QM_SHARED_DIR "/con-language.md")->SaveBinary(folder.File("con.qmp"));
  }

  // Runs qmtool outline; standard error is kept in `errors`.
  int Outline(std::vector<std::string> files) { return Run("outline", std::move(files)); }
  int Run(const char* command, std::vector<std::string> files) {
    // The arguments become the command, "--definition", the definition's path, and then the files.
    files.insert(files.begin(), {command, "--definition", folder.File("con.qmp")});
    std::ostringstream err;
    // RunTool gets err as its error stream. std::cerr is also pointed at err for the call, so text
    // written straight to std::cerr is kept too. The old buffer is put back before returning.
    std::streambuf* const old = std::cerr.rdbuf(err.rdbuf());
    const int status = RunTool(files, out, err);
    std::cerr.rdbuf(old);
    errors = err.str();
    return status;
  }

  // Splits everything written to out into lines. out is never cleared here, so a test running
  // several commands must reset it, as the block-count test does.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  TempFolder folder;
  std::ostringstream out;
  std::string errors;
};

TEST_F(OutlineCommandTest, PrintsBlocksWithTheirLinesThenCounts) {
  // The word "actor" inside the comment yields no block. Each block line reads: file, line,
  // structure, name, and a last field. The final "#" line gives the count per structure and the
  // parse time in milliseconds.
  const std::string script =
      folder.Write("a.con", "define X 1\n// actor in a comment\nactor X 5\n  enda\nstate s\n{\n");
  ASSERT_EQ(Outline({script}), 0);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], script + "\t1\tDefine\tX\t");
  EXPECT_EQ(lines[1], script + "\t3\tActor\tX\t");
  EXPECT_EQ(lines[2], script + "\t5\tState\ts\t1, 3");
  EXPECT_TRUE(lines[3].starts_with("# " + script + "\tActor: 1\tDefine: 1\tState: 1\tparse: "))
      << lines[3];
  EXPECT_TRUE(lines[3].ends_with(" ms"));
  EXPECT_EQ(errors, "");
}

TEST_F(OutlineCommandTest, AMissingFileIsReportedAfterTheOthers) {
  const std::string first = folder.Write("first.con", "state a ends\n");
  const std::string last = folder.Write("last.con", "state b ends\n");
  // A missing file gives status 1, but the other files are still outlined. The lines are: first's
  // block, first's summary, last's block, last's summary. One line of error names the missing
  // file.
  EXPECT_EQ(Outline({first, folder.File("missing.con"), last}), 1);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], last + "\t1\tState\tb\t");
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("missing.con"), std::string::npos) << errors;
}

// Without --definition, RunTool uses the definition the build places beside the programs. The test
// is skipped when that file is absent.
TEST_F(OutlineCommandTest, WithoutADefinitionUsesTheProgramsOwn) {
  // The build places the shipped definition and its settings file beside the programs.
  if (!std::filesystem::exists(QM_BINARY_DIR "/bin/duke3d.qmp"))
    GTEST_SKIP() << "the build has not written bin/duke3d.qmp";
  const std::string script = folder.Write("b.con", "definequote 1 Hello\n");
  std::ostringstream err;
  ASSERT_EQ(RunTool({"outline", script}, out, err), 0) << err.str();
  EXPECT_EQ(Lines().at(0), script + "\t1\tQuote\t1 Hello\t");  // a quote by its text
}

TEST_F(OutlineCommandTest, WrongArgumentsShowTheUsage) {
  std::ostringstream err;
  // Status 2 is returned for no files and for "--definition" with no value.
  EXPECT_EQ(RunTool({"outline"}, out, err), 2);
  EXPECT_EQ(RunTool({"outline", "--definition"}, out, err), 2);
}

// The blocks the game reads in the shared scripts, with the test language's markers.
TEST_F(OutlineCommandTest, FindsTheBlockCountsOfTheSharedScripts) {
  struct Set {
    const char* folder;
    std::vector<const char*> files;
    int actor, useractor, state, onevent;
  };
  const Set sets[] = {
      {"duke3d-atomic15", {"GAME.CON", "DEFS.CON", "USER.CON"}, 124, 83, 121, 0},
      {"duke3d-rebalance", {"game.con", "user.con"}, 120, 85, 124, 0},
      {"eduke32-zombies", {"GAME.CON", "USER.CON"}, 133, 83, 165, 31},
  };
  for (const Set& set : sets) {
    std::vector<std::string> files;
    for (const char* file : set.files)
      files.push_back(std::string(QM_SHARED_DIR "/testdata/con/") + set.folder + "/" + file);
    out.str("");
    ASSERT_EQ(Outline(files), 0) << errors;
    std::map<std::string, int> counts;
    for (const std::string& line : Lines()) {
      if (line.starts_with("#")) continue;
      std::istringstream fields(line);
      std::string file, number, structure;
      std::getline(fields, file, '\t');
      std::getline(fields, number, '\t');
      std::getline(fields, structure, '\t');
      ++counts[structure];
    }
    EXPECT_EQ(counts["Actor"], set.actor) << set.folder;
    EXPECT_EQ(counts["User Actor"], set.useractor) << set.folder;
    EXPECT_EQ(counts["State"], set.state) << set.folder;
    EXPECT_EQ(counts["Event"], set.onevent) << set.folder;
  }
}

// One line per keyword: line and column (1-based, bytes) where the word is written, the word,
// its primitive; words in comments and quoted text are none.
TEST_F(OutlineCommandTest, KeywordsAreListedWhereTheyAreWritten) {
  const std::string script =
      folder.Write("k.con",
                   "actor AIWALK\n  ai AINEWBEASTSHOOT // state here\n\tMOVE x /* killit */\n"
                   "definequote 1 move on\nenda");
  ASSERT_EQ(Run("keywords", {script}), 0);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], script + "\t1\t1\tactor\tactor");
  EXPECT_EQ(lines[1], script + "\t2\t3\tai\tai");
  EXPECT_EQ(lines[2], script + "\t3\t2\tMOVE\tmove");
  EXPECT_EQ(lines[3], script + "\t4\t1\tdefinequote\tdefinequote");
  EXPECT_EQ(lines[4], script + "\t5\t1\tenda\tenda");
  EXPECT_TRUE(lines[5].starts_with("# " + script + "\tkeywords: 5\tscan: ")) << lines[5];
  // A missing file gives status 1, and no files at all gives status 2.
  EXPECT_EQ(Run("keywords", {folder.File("missing.con")}), 1);
  EXPECT_EQ(Run("keywords", {}), 2);
}

}  // namespace
