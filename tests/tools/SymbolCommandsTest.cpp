// qmtool refs and rename over a main script and its include, as stored on disk.
#include <gtest/gtest.h>

#include <sstream>

#include "definition/BinaryFile.h"
#include "definition/ShippedDefinition.h"
#include "definition/TempFolder.h"
#include "tools/ToolCommand.h"

namespace {

// Each test gets a fresh temporary folder holding the shipped definition, saved as duke3d.qmp, and
// a two-file project. GAME.CON includes DEFS.CON, and both files use the state "pain".
class SymbolCommands : public ::testing::Test {
 protected:
  // game_ and defs_ keep the paths that Write returns, because the expected outputs below embed
  // them.
  SymbolCommands() {
    LoadShippedDefinition().SaveBinary(folder_.File("duke3d.qmp"));
    // The main script with CR LF line breaks, its include with LF only: each keeps its own.
    game_ = folder_.Write("GAME.CON",
                          "include DEFS.CON\r\nstate pain\r\nends\r\n"
                          "actor LIZ 100\r\n  state pain // pain\r\nenda\r\n");
    // Here "pain" sits in the middle of a one-line state definition, so refs and rename must find
    // words mid-line in the include as well.
    defs_ = folder_.Write("DEFS.CON", "define PAINFUL 1\nstate hurt state pain ends\n");
  }

  // The definition option goes right after the subcommand, so {"refs", "pain", game_} runs as
  // {"refs", "--definition", path, "pain", game_}. Both streams are kept in out_ and err_ for the
  // test's checks.
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin() + 1, {"--definition", folder_.File("duke3d.qmp")});
    std::ostringstream out, err;
    const int status = RunTool(arguments, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  TempFolder folder_;
  std::string game_, defs_;
  std::string out_, err_;
};

// Places print as file:line:column counted from 1. "state " is 6 characters, so column 7; "  state
// " is 8, so column 9; "state hurt state " is 17, so column 18. The "pain" after "//" is not
// listed. A word that is nowhere gives status 1.
TEST_F(SymbolCommands, RefsListsThePlacesOfTheProject) {
  EXPECT_EQ(Run({"refs", "pain", game_}), 0) << err_;
  EXPECT_EQ(out_, game_ + ":2:7: state pain\n" + game_ + ":5:9:   state pain // pain\n" + defs_ +
                      ":2:18: state hurt state pain ends\n3 references\n");
  EXPECT_EQ(Run({"refs", "nowhere", game_}), 1);
  EXPECT_EQ(out_, "0 references\n");
}

// Without --apply the files must stay byte for byte as read. With it, each file keeps its own line
// breaks, and the "pain" inside the comment stays.
TEST_F(SymbolCommands, RenameShowsThePlacesAndWritesThemOnlyWithApply) {
  const std::string game = ReadWholeFile(game_), defs = ReadWholeFile(defs_);
  EXPECT_EQ(Run({"rename", "pain", "ache", game_}), 0) << err_;
  EXPECT_NE(out_.find("3 places to rename (--apply writes them)"), std::string::npos) << out_;
  EXPECT_EQ(ReadWholeFile(game_), game);
  EXPECT_EQ(ReadWholeFile(defs_), defs);

  EXPECT_EQ(Run({"rename", "pain", "ache", game_, "--apply"}), 0) << err_;
  EXPECT_NE(out_.find("3 places renamed"), std::string::npos) << out_;
  EXPECT_EQ(ReadWholeFile(game_), "include DEFS.CON\r\nstate ache\r\nends\r\n"
                                  "actor LIZ 100\r\n  state ache // pain\r\nenda\r\n");
  EXPECT_EQ(ReadWholeFile(defs_), "define PAINFUL 1\nstate hurt state ache ends\n");
}

// Three refusals: a new name the project already writes (the include's state "hurt"), a word of
// the language, and an old name no file writes. Each gives status 1, and GAME.CON is still the
// same after all three.
TEST_F(SymbolCommands, ARefusedRenameWritesNothing) {
  const std::string game = ReadWholeFile(game_);
  EXPECT_EQ(Run({"rename", "pain", "hurt", game_, "--apply"}), 1);
  EXPECT_NE(err_.find("cannot rename: 'hurt' is already written in"), std::string::npos) << err_;
  EXPECT_EQ(Run({"rename", "pain", "sizeat", game_, "--apply"}), 1);
  EXPECT_NE(err_.find("'sizeat' is a word of the language"), std::string::npos) << err_;
  EXPECT_EQ(Run({"rename", "pane", "ache", game_, "--apply"}), 1);
  EXPECT_NE(err_.find("no file writes 'pane'"), std::string::npos) << err_;
  EXPECT_EQ(ReadWholeFile(game_), game);
}

}  // namespace
