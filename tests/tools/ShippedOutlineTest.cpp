// The outline that the real parser makes of the shared scripts with the shipped definition.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/CParser.h"
#include "core/LineBreaks.h"
#include "definition/ShippedDefinition.h"
#include "definition/ShippedScriptSets.h"
#include "definition/TempFolder.h"
#include "settings/CApplicationSettings.h"
#include "tools/ToolCommand.h"

namespace {

using BlockCounts = std::map<std::string, int>;

class ShippedOutline : public ::testing::Test {
 protected:
  void SetUp() override { parser_.SetDefinition(&definition_); }

  // The script as a document holds it (CR LF breaks), split into blocks by the real parser.
  std::vector<std::shared_ptr<CBlock>> Outline(const std::string& bytes) {
    parser_.Parse(WithCrLf(bytes));
    return parser_.Blocks().Snapshot();
  }

  CDefinition definition_ = LoadShippedDefinition();
  CParser parser_;
};

// The per-file counts of `qmtool outline`'s summary line ("# FILE<TAB>Structure: n...").
BlockCounts OutlineCounts(const std::string& output) {
  BlockCounts counts;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("# ")) continue;
    std::istringstream fields(line);
    std::string field;
    std::getline(fields, field, '\t');  // the file
    while (std::getline(fields, field, '\t')) {
      const size_t colon = field.rfind(": ");
      if (colon != std::string::npos && !field.starts_with("parse"))
        counts[field.substr(0, colon)] += std::stoi(field.substr(colon + 2));
    }
  }
  return counts;
}

// The top-level blocks the game itself reads in the shared scripts: words split at white
// space, comments skipped (counted by hand from the game's reading, not by a second parser).
TEST_F(ShippedOutline, QmtoolOutlineFindsTheBlocksTheGameReads) {
  struct Expected {
    const char* file;
    int actor, useractor, state, onevent;
  };
  const Expected expected[] = {
      {"duke3d-atomic15/GAME.CON", 124, 83, 121, 0}, {"duke3d-atomic15/DEFS.CON", 0, 0, 0, 0},
      {"duke3d-atomic15/USER.CON", 0, 0, 0, 0},      {"duke3d-rebalance/game.con", 120, 85, 124, 0},
      {"duke3d-rebalance/user.con", 0, 0, 0, 0},     {"eduke32-zombies/GAME.CON", 133, 83, 165, 31},
      {"eduke32-zombies/USER.CON", 0, 0, 0, 0},
  };
  TempFolder folder;
  definition_.SaveBinary(folder.File("duke3d.qmp"));
  for (const Expected& script : expected) {
    std::ostringstream out, err;
    ASSERT_EQ(RunTool({"outline", "--definition", folder.File("duke3d.qmp"),
                       std::string(QM_SHARED_DIR) + "/testdata/con/" + script.file},
                      out, err),
              0)
        << err.str();
    BlockCounts found = OutlineCounts(out.str());
    EXPECT_EQ(found["Actor"], script.actor) << script.file;
    EXPECT_EQ(found["User Actor"], script.useractor) << script.file;
    EXPECT_EQ(found["State"], script.state) << script.file;
    EXPECT_EQ(found["Event"], script.onevent) << script.file;
  }
}

// qmtool installed with the shipped data beside it, over a reset settings file (the eleven
// first-run entries, which name no definition), finds the definition through the shipped
// defaults, as the program does.
TEST_F(ShippedOutline, QmtoolWithoutADefinitionFindsTheShippedOneOverAResetSettingsFile) {
  namespace fs = std::filesystem;
  const fs::path build = fs::path(QM_BINARY_DIR) / "bin";
  TempFolder folder;
  for (const char* shipped : {"qmtool", "settings-defaults.cfg", "duke3d.qmp"}) {
    if (!fs::exists(build / shipped)) GTEST_SKIP() << "the build has not written bin/" << shipped;
    fs::copy_file(build / shipped, folder.Path() / shipped);
  }
  CApplicationSettings reset;
  reset.InitializeSettings(folder.File("Quillmark.cfg"));

  const std::string script = std::string(QM_SHARED_DIR) + "/testdata/con/duke3d-atomic15/GAME.CON";
  const std::string command = folder.File("qmtool") + " outline '" + script + "' 2>&1";
  std::string output;
  FILE* const pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char chunk[4096];
  for (size_t read; (read = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
    output.append(chunk, read);
  ASSERT_EQ(pclose(pipe), 0) << output;

  const BlockCounts found = OutlineCounts(output);
  ASSERT_TRUE(found.count("Actor")) << output.substr(0, 500);
  EXPECT_EQ(found.at("Actor"), 124);
  // The defaults stay out of the settings file.
  EXPECT_EQ(TempFolder::Read(folder.File("Quillmark.cfg")), EncodeSettings(reset.Record()));
}

// A block runs to the end of the text only when its end marker is missing: only a file's last
// block may (a file without a final line break ends inside its last definition line).
TEST_F(ShippedOutline, EveryBlockButAFilesLastFindsItsEndMarker) {
  for (const ShippedScriptSet& set : ShippedScriptSets())
    for (const ShippedScriptFile& file : set.files) {
      const auto blocks = Outline(file.bytes);
      for (size_t i = 0; i + 1 < blocks.size(); ++i)
        EXPECT_EQ(blocks[i]->ErrorString().find('1'), std::string::npos)
            << set.folder << "/" << file.name << ": no end marker for "
            << blocks[i]->BeginSignature();
    }
}

// A one-line definition's block is its line with the line break that ends it, so the block's
// first line (with its CR) is the same signature every block has.
TEST_F(ShippedOutline, EveryOneLineDefinitionOfDefsConIsOneBlockOfExactlyItsLine) {
  const std::string defs = WithCrLf(
      ReadShippedFile(std::string(QM_SHARED_DIR) + "/testdata/con/duke3d-atomic15/DEFS.CON"));
  std::vector<std::string> definitionLines;
  std::istringstream lines(defs);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && first == "define") definitionLines.push_back(line + "\n");
  }
  ASSERT_GT(definitionLines.size(), 1000u);

  std::vector<std::shared_ptr<CBlock>> defines;
  for (const auto& block : Outline(defs))
    if (block->Structure()->StructureName() == "Define") defines.push_back(block);
  ASSERT_EQ(defines.size(), definitionLines.size());
  for (size_t i = 0; i < defines.size(); ++i) {
    EXPECT_EQ(defines[i]->Text(), definitionLines[i]);
    const std::string& line = definitionLines[i];
    EXPECT_EQ(defines[i]->BeginSignature(), line.substr(0, line.size() - 1));
  }
}

// The markers that begin one another ("define" begins "definesound") and the in-code uses of
// the definition words: each line keeps its own structure, and a block never takes in the
// next line.
TEST_F(ShippedOutline, LongerMarkersWinAndCodeInsideABlockStaysInIt) {
  const std::string text =
      "definesound PIGROAM roam06.voc 0 0 0 0 0\r\n"
      "define PIGSTRENGTH 100\r\n"
      "definequote 1 AUTO AIMING\r\n"
      "action APIGWALK 0 4 5 1 12\r\n"
      "  // the pig cop\r\n"
      "actor PIGCOP PIGSTRENGTH APIGWALK\r\n"
      "  action APIGWALK\r\n"
      "  state pigstate\r\n"
      "  ifrnd 8 move PIGWALKVELS\r\n"
      "enda\r\n"
      "state pigstate\r\n"
      "  ai AIPIGWALK\r\n"
      "ends\r\n";
  std::vector<std::string> found;
  for (const auto& block : Outline(text))
    found.push_back(block->Structure()->StructureName() + ": " + block->ToString());
  EXPECT_EQ(found, (std::vector<std::string>{"Sound: PIGROAM", "Define: PIGSTRENGTH",
                                             "Quote: 1 AUTO AIMING", "Action: APIGWALK",
                                             "Actor: PIGCOP", "State: pigstate"}));
}

// What the Insert Structure window starts from: a new block's template is its markers, and a
// one-line definition's template is its word and its line break (then an empty line).
TEST_F(ShippedOutline, TemplatesOfNewBlocksHoldTheirMarkers) {
  const std::map<std::string, std::string> templates = {
      {"Actor", "actor\r\nenda\r\n"},       {"State", "state\r\nends\r\n"},
      {"Event", "onevent\r\nendevent\r\n"}, {"Define", "define\r\n\r\n"},
      {"Sound", "definesound\r\n\r\n"},
  };
  for (const auto& [structure, expected] : templates) {
    CBlock block;
    block.SetParent(&parser_);
    block.SetStructure(definition_.Structures().FindItem(structure));
    EXPECT_EQ(block.Text(), expected) << structure;
  }
}

}  // namespace
