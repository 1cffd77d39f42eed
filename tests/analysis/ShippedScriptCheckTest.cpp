// The checker on the real scripts of the shared test data: every set checked from its main
// script gives no errors, and mistakes seeded into copies are found at their line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "analysis/CheckerTesting.h"
#include "analysis/MainScript.h"
#include "definition/TempFolder.h"

namespace {

using ::testing::ElementsAre;

const std::filesystem::path kSets = std::filesystem::path(QM_SHARED_DIR) / "testdata" / "con";

struct SetCase {
  const char* folder;
  const char* main;
  // The warnings the set gives, by file name: a file the set lacks, and a move flag that
  // continues an ai line whose flags that missing file defines.
  std::vector<std::string> warnings;
};

const SetCase kSetCases[] = {
    {"duke3d-atomic15", "GAME.CON", {}},
    {"duke3d-rebalance",
     "game.con",
     {"game.con:29:9: warning: include file 'DEFS.CON' not found",
      "game.con:3495:5: warning: unknown word 'seekplayer'"}},
    {"eduke32-zombies",
     "GAME.CON",
     {"GAME.CON:1:9: warning: include file 'DEFS.CON' not found",
      "GAME.CON:8462:5: warning: unknown word 'seekplayer'"}},
};

class ShippedSetCheck : public ::testing::TestWithParam<SetCase> {};

TEST_P(ShippedSetCheck, HasNoErrorsFromItsMainScript) {
  const SetCase& set = GetParam();
  ScriptChecker checker(CheckerDefinition());
  checker.Check((kSets / set.folder / set.main).string());
  std::vector<std::string> warnings;
  for (const CheckFinding& finding : checker.Findings()) {
    EXPECT_FALSE(finding.IsError()) << FormatFinding(finding);
    warnings.push_back(std::filesystem::path(finding.file).filename().string() + ":" +
                       FindingLines({finding}).front());
  }
  EXPECT_EQ(warnings, set.warnings);
}

TEST_P(ShippedSetCheck, EveryFileIsCheckedWithItsMainScript) {
  const SetCase& set = GetParam();
  for (const auto& entry : std::filesystem::directory_iterator(kSets / set.folder)) {
    if (entry.path().extension() == ".md") continue;
    const std::string main = FindMainScript(entry.path().string(), ReadScriptFromDisk);
    EXPECT_EQ(std::filesystem::path(main).filename(), set.main) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedSetCheck, ::testing::ValuesIn(kSetCases));

// A copy of the stock 1.5 scripts with one line of GAME.CON changed.
struct Seed {
  const char* what;
  int line;          // 1-based, in GAME.CON
  const char* from;  // the line's text to replace, or null to delete the line
  const char* to;
  const char* finding;
};

const Seed kSeeds[] = {
    {"a misspelled state call", 656, "jibfood", "jibfod",
     "GAME.CON:656:15: error: undefined state 'jibfod'"},
    {"a deleted closing brace", 945, nullptr, nullptr,
     "GAME.CON:988:1: error: missing '}' before 'ends': 1 '{' is still open (the last at line "
     "652)"},
    {"a deleted enda", 1470, nullptr, nullptr,
     "GAME.CON:1471:1: error: 'enda' missing before 'state': the block opened by 'actor' at line "
     "1426 is still open"},
    {"an ends in an actor", 1470, "enda", "ends",
     "GAME.CON:1470:1: error: 'ends' cannot end the block opened by 'actor' at line 1426: "
     "expected 'enda'"},
    {"a deleted ends", 2888, nullptr, nullptr,
     "GAME.CON:2889:1: error: 'ends' missing before 'state': the block opened by 'state' at line "
     "2881 is still open"},
};

std::string Seeded(const std::string& text, const Seed& seed) {
  std::istringstream in(text);
  std::string out;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    if (++number == seed.line) {
      if (!seed.from) continue;
      const size_t at = line.find(seed.from);
      EXPECT_NE(at, std::string::npos) << seed.what;
      line.replace(at, std::string(seed.from).size(), seed.to);
    }
    out += line + "\n";
  }
  return out;
}

class SeededMistake : public ::testing::TestWithParam<Seed> {};

TEST_P(SeededMistake, IsFoundAtItsLine) {
  TempFolder copy;
  for (const auto& entry : std::filesystem::directory_iterator(kSets / "duke3d-atomic15")) {
    const std::string text = ReadShippedFile(entry.path());
    const std::string name = entry.path().filename().string();
    copy.Write(name, name == "GAME.CON" ? Seeded(text, GetParam()) : text);
  }
  ScriptChecker checker(CheckerDefinition());
  checker.Check(copy.File("GAME.CON"));
  std::vector<std::string> findings;
  for (const CheckFinding& finding : checker.Findings())
    findings.push_back(std::filesystem::path(finding.file).filename().string() + ":" +
                       FindingLines({finding}).front());
  EXPECT_THAT(findings, ElementsAre(GetParam().finding)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededMistake, ::testing::ValuesIn(kSeeds));

}  // namespace
