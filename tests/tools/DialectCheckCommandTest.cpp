// qmtool check in each script's dialect: found from the script, or named with --dialect; the
// shared script sets have no errors, and mistakes seeded into a copy of a mod are errors at
// their lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "settings/ProgramFolders.h"
#include "definition/TempFolder.h"
#include "tools/ToolCommand.h"

namespace {

namespace fs = std::filesystem;

const std::string kSharedScripts = std::string(QM_SHARED_DIR) + "/testdata/con/";

class DialectCheckCommand : public ::testing::Test {
 protected:
  // Checks without --dialect depend on dialect files beside the running program, so the test is
  // skipped when eduke32.qmp is not there.
  void SetUp() override {
    if (!fs::exists(RunningProgramFolder() + "/dialects/eduke32.qmp"))
      GTEST_SKIP() << "the build has not written the dialect definitions";
  }

  int Run(std::vector<std::string> arguments) {
    std::ostringstream out, err;
    const int status = RunTool(arguments, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  // A copy of the StrikerDM mod with one line of a file replaced (or removed when empty).
  std::string SeededCopy(const std::string& file, int line, const std::string& with) {
    // Starts from a fresh copy of the mod on every call, so one case's edit never carries into the
    // next.
    const fs::path copy = fs::path(folder_.File("mod"));
    fs::remove_all(copy);
    fs::copy(kSharedScripts + "eduke32-strikerdm", copy, fs::copy_options::recursive);
    std::ifstream in(copy / file, std::ios::binary);
    std::string text, kept;
    int number = 0;
    // Lines are numbered from 1. getline splits on '\n' only, so a kept line keeps any '\r', while
    // a replacement line has none.
    while (std::getline(in, text)) {
      if (++number == line) {
        // An empty replacement drops the line, which moves every later line up by one.
        if (with.empty()) continue;
        text = with;
      }
      kept += text + "\n";
    }
    in.close();
    std::ofstream(copy / file, std::ios::binary) << kept;
    // Always returns the mod's main script, so the edited file is checked as one that it includes.
    return (copy / "pk3/GAME.CON").string();
  }

  // A script in its own folder, so that each is a main script of its own.
  std::string Script(const std::string& folder, const std::string& text) {
    fs::create_directories(folder_.File(folder));
    return folder_.Write(folder + "/GAME.CON", text);
  }

  TempFolder folder_;
  std::string out_, err_;
};

TEST_F(DialectCheckCommand, TheSharedScriptSetsHaveNoErrors) {
  for (const char* main : {"duke3d-atomic15/GAME.CON", "duke3d-rebalance/game.con",
                           "eduke32-zombies/GAME.CON", "eduke32-strikerdm/pk3/GAME.CON",
                           "eduke32-strikerdm/duke64/EDUKE.CON"}) {
    EXPECT_EQ(Run({"check", kSharedScripts + main}), 0) << main << "\n" << out_ << err_;
    // Finds the start of the last line by searching back from just before the final newline. For
    // example, in 'x\n0 errors, 2 warnings\n' it lands on the first newline. When the output has
    // one line the result is npos and the compare starts at 0.
    const size_t counts = out_.rfind('\n', out_.size() - 2);
    EXPECT_EQ(out_.compare(counts == std::string::npos ? 0 : counts + 1, 9, "0 errors,"), 0)
        << main;
  }
}

TEST_F(DialectCheckCommand, SeededMistakesAreErrorsAtTheirLines) {
  const std::string states = "pk3/cons/SDM_STATES.CON";
  struct Case {
    int line;
    std::string with;
    std::string finding;
  };
  const Case cases[] = {
      {135, "\t\tsetactor[THISACTOR].z SPAWN_ORIGZZ",
       "SDM_STATES.CON:135:25: error: undeclared gamevar 'SPAWN_ORIGZZ': did you mean "
       "'SPAWN_ORIGZ'?"},
      {108, "\t\tsetactor[THISACTOR].nosuchmember 0",
       "SDM_STATES.CON:108:3: error: unknown member 'nosuchmember' of 'actor'"},
      {191, "", "SDM_STATES.CON:156:3: error: 'switch' has no 'endswitch' before '}'"},
      {156, "\t\tcase PLASMASPRITE: switch TEMP",
       "SDM_STATES.CON:156:3: error: 'case' outside a switch"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"check", SeededCopy(states, c.line, c.with)}), 1) << c.finding;
    EXPECT_NE(out_.find(c.finding), std::string::npos) << c.finding << "\n" << out_;
  }
}

TEST_F(DialectCheckCommand, NamedDialectsAndUnknownOnes) {
  const std::string game = Script("n", "actor X\r\n  addvar tmep 1\r\nenda\r\n");
  // The same script passes as duke3d. As eduke32, the misspelled tmep is an undeclared gamevar at
  // column 10, after two spaces and 'addvar '.
  EXPECT_EQ(Run({"check", "--dialect", "duke3d", game}), 0) << out_;
  EXPECT_EQ(Run({"check", "--dialect", "eduke32", game}), 1) << out_;
  EXPECT_NE(out_.find(":2:10: error: undeclared gamevar 'tmep'"), std::string::npos) << out_;
  // A name that is not a known dialect fails, and the message lists the known ones.
  EXPECT_NE(Run({"check", "--dialect", "eduke", game}), 0);
  EXPECT_NE(err_.find("unknown dialect \"eduke\" (known: duke3d, eduke32, redneck, lameduke)"),
            std::string::npos)
      << err_;
}

// With no --dialect, the script that declares a gamevar gets the same undeclared-gamevar error as
// under eduke32. The unknown word in the plain script is only a warning, and the Redneck word is
// accepted without findings.
TEST_F(DialectCheckCommand, TheDialectIsFoundFromTheScript) {
  const std::string vanilla = Script("v", "actor X\r\n  frob\r\nenda\r\n");
  const std::string eduke =
      Script("e", "gamevar temp 0 0\r\nactor X\r\n  addvar tmep 1\r\nenda\r\n");
  const std::string redneck =
      Script("r", "actor X\r\n  ifhittruck destroyit\r\nenda\r\n");
  EXPECT_EQ(Run({"check", vanilla}), 0);
  EXPECT_EQ(Run({"check", eduke}), 1);
  EXPECT_NE(out_.find("undeclared gamevar 'tmep'"), std::string::npos) << out_;
  EXPECT_EQ(Run({"check", redneck}), 0);
  EXPECT_EQ(out_, "0 errors, 0 warnings\n");
}

}  // namespace
