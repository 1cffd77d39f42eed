// qmtool check: the findings in the form editors and CI read, the counts, the exit status.
#include <gtest/gtest.h>

#include <sstream>

#include "definition/ShippedDefinition.h"
#include "definition/TempFolder.h"
#include "tools/ToolCommand.h"

namespace {

// Each test checks scripts against the shipped definition. The constructor saves it as a binary
// file in the temporary folder, and Check passes it with --definition.
class CheckCommand : public ::testing::Test {
 protected:
  CheckCommand() { LoadShippedDefinition().SaveBinary(folder_.File("duke3d.qmp")); }

  int Check(std::vector<std::string> scripts) {
    // Prepends the command and the definition so that callers list only scripts, which means
    // Check({}) runs with no script at all.
    scripts.insert(scripts.begin(), {"check", "--definition", folder_.File("duke3d.qmp")});
    std::ostringstream out, err;
    const int status = RunTool(scripts, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  TempFolder folder_;
  std::string out_, err_;
};

const std::string kCheckedScripts = std::string(QM_SHARED_DIR) + "/testdata/con/";

TEST_F(CheckCommand, TheStockScriptsHaveNoFindings) {
  EXPECT_EQ(Check({kCheckedScripts + "duke3d-atomic15/GAME.CON"}), 0) << err_;
  EXPECT_EQ(out_, "0 errors, 0 warnings\n");
}

TEST_F(CheckCommand, AnIncludedScriptIsCheckedWithItsMainScript) {
  EXPECT_EQ(Check({kCheckedScripts + "duke3d-atomic15/USER.CON"}), 0) << err_;
  EXPECT_EQ(out_, "0 errors, 0 warnings\n");
}

// Findings from the included DEFS.CON come before GAME.CON's, each at line:column; for example 'A'
// sits at column 8 of 'action A'. Any error makes the exit status 1.
TEST_F(CheckCommand, PrintsOneLinePerFindingSortedByFileAndLineThenTheCounts) {
  const std::string defs = folder_.Write("DEFS.CON", "action A\r\naction A\r\n");
  const std::string game = folder_.Write(
      "GAME.CON", "include defs.con\r\nactor X\r\n  state nothere\r\n  frob\r\nends\r\n");
  EXPECT_EQ(Check({game}), 1) << err_;
  EXPECT_EQ(out_, defs + ":2:8: warning: action 'A' is already defined at line 1\n" + game +
                      ":3:9: error: undefined state 'nothere'\n" + game +
                      ":4:3: warning: unknown word 'frob'\n" + game +
                      ":5:1: error: 'ends' cannot end the block opened by 'actor' at line 2: "
                      "expected 'enda'\n"
                      "2 errors, 2 warnings\n");
}

// Warnings alone keep the status at 0, and a count of one is written in the singular.
TEST_F(CheckCommand, WarningsAloneExitWithZero) {
  const std::string game = folder_.Write("GAME.CON", "actor X\r\n  frob\r\nenda\r\n");
  EXPECT_EQ(Check({game}), 0) << err_;
  EXPECT_EQ(out_, game + ":2:3: warning: unknown word 'frob'\n0 errors, 1 warning\n");
}

// Without a script the usage is printed and the status is 2.
TEST_F(CheckCommand, NeedsAScript) {
  EXPECT_EQ(Check({}), 2);
  EXPECT_NE(err_.find("Usage: qmtool check [--definition FILE.qmp] [--dialect NAME] SCRIPT..."), std::string::npos);
}

}  // namespace
