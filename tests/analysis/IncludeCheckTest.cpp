// Includes as the checker follows them, on real files: the resolver's ways of finding a named
// file, missing files, cycles, and the main script a file is checked with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/CheckerTesting.h"
#include "analysis/IncludeResolver.h"
#include "analysis/MainScript.h"
#include "definition/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IncludeCheck : public ::testing::Test {
 protected:
  // Creates the parent folders first so that names with a folder, such as "Mod/Defs.con", can be
  // written. Returns the full path that the folder's Write gives.
  std::string Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(folder_.File(name)).parent_path());
    return folder_.Write(name, text);
  }
  // The reader counts the reads of each file under its ScriptFileKey so that tests can show a file
  // was read once. Each finding becomes the file's bare name, a colon, then the first line
  // FindingLines gives, as in "GAME.CON:1:9: warning: ...". files_ keeps the checker's file list;
  // tests read the included file at index 1.
  std::vector<std::string> Check(const std::string& main) {
    ScriptChecker checker(CheckerDefinition(), [&](const std::string& path) {
      ++reads_[ScriptFileKey(path)];
      return ReadScriptFromDisk(path);
    });
    checker.Check(folder_.File(main));
    files_ = checker.Files();
    std::vector<std::string> lines;
    for (const CheckFinding& finding : checker.Findings())
      lines.push_back(std::filesystem::path(finding.file).filename().string() + ":" +
                      FindingLines({finding}).front());
    return lines;
  }
  // Gives the path relative to the temporary folder, so expectations do not depend on where that
  // folder lies.
  std::string Name(const std::string& path) const {
    return std::filesystem::path(path).lexically_relative(folder_.Path()).string();
  }

  TempFolder folder_;
  std::map<std::string, int> reads_;
  std::vector<std::string> files_;
};

// kUser uses state shared, which only kSharedStatesFile defines. An empty list of findings
// therefore shows that the include was found and read.
const char kUser[] = "actor A\r\n  state shared\r\nenda\r\n";
const char kSharedStatesFile[] = "state shared\r\nends\r\n";

TEST_F(IncludeCheck, AnExactNameIsFoundBesideTheIncluder) {
  Write("DEFS.CON", kSharedStatesFile);
  Write("GAME.CON", std::string("include DEFS.CON\r\n") + kUser);
  EXPECT_THAT(Check("GAME.CON"), IsEmpty());
  ASSERT_EQ(files_.size(), 2u);
  EXPECT_EQ(Name(files_[1]), "DEFS.CON");
}

TEST_F(IncludeCheck, ANameInAnotherCaseFindsTheFile) {
  Write("DEFS.CON", kSharedStatesFile);
  Write("GAME.CON", std::string("include defs.con\r\n") + kUser);
  EXPECT_THAT(Check("GAME.CON"), IsEmpty());
  ASSERT_EQ(files_.size(), 2u);
  EXPECT_EQ(Name(files_[1]), "DEFS.CON");
}

TEST_F(IncludeCheck, AQuotedNameWithBackslashesFindsTheFileInAFolder) {
  Write("Mod/Defs.con", kSharedStatesFile);
  Write("GAME.CON", std::string("include \"mod\\DEFS.CON\"\r\n") + kUser);
  EXPECT_THAT(Check("GAME.CON"), IsEmpty());
  ASSERT_EQ(files_.size(), 2u);
  EXPECT_EQ(Name(files_[1]), "Mod/Defs.con");
}

TEST_F(IncludeCheck, AFileInTheMainScriptsFolderIsFoundFromASubFolder) {
  Write("DEFS.CON", kSharedStatesFile);
  Write("mod/SUB.CON", "include DEFS.CON\r\n");
  Write("GAME.CON", std::string("include mod/SUB.CON\r\n") + kUser);
  EXPECT_THAT(Check("GAME.CON"), IsEmpty());
  EXPECT_EQ(files_.size(), 3u);
}

// Column 9 is where the name starts in both lines: "include " and "  state " are each 8
// characters. With the include missing, the unknown state is reported as a warning.
TEST_F(IncludeCheck, AMissingFileIsAWarningAndMakesUndefinedNamesWarnings) {
  Write("GAME.CON", std::string("include NOPE.CON\r\n") + kUser);
  EXPECT_THAT(Check("GAME.CON"),
              ElementsAre("GAME.CON:1:9: warning: include file 'NOPE.CON' not found",
                          "GAME.CON:3:9: warning: undefined state 'shared'"));
}

// A includes B, and B includes A while A is still being read. B then includes C, whose "b.con"
// finds B in another case while B is still open. Both cycles are reported, yet each of the three
// files is read only once.
TEST_F(IncludeCheck, ACycleIsReportedAndEachFileReadOnce) {
  Write("A.CON", "include B.CON\r\nstate a\r\nends\r\n");
  Write("B.CON", "include A.CON\r\ninclude C.CON\r\n");
  Write("C.CON", "include b.con\r\nactor X\r\n  state a\r\nenda\r\n");
  EXPECT_THAT(Check("A.CON"),
              ElementsAre("B.CON:1:9: error: include cycle: 'A.CON' is still being read",
                          "C.CON:1:9: error: include cycle: 'B.CON' is still being read"));
  EXPECT_EQ(files_.size(), 3u);
  for (const auto& [file, count] : reads_)
    EXPECT_EQ(count, 1) << file;
}

TEST_F(IncludeCheck, AFileIncludedTwiceIsReadOnce) {
  Write("DEFS.CON", kSharedStatesFile);
  Write("GAME.CON", std::string("include DEFS.CON\r\ninclude DEFS.CON\r\n") + kUser);
  EXPECT_THAT(Check("GAME.CON"), IsEmpty());
  EXPECT_EQ(files_.size(), 2u);
  // reads_ is keyed by ScriptFileKey, so the lookup must use the same key.
  EXPECT_EQ(reads_[ScriptFileKey(folder_.File("DEFS.CON"))], 1);
}

TEST_F(IncludeCheck, ACleanNameLosesQuotesAndBackslashes) {
  // Quotes are stripped and backslashes become forward slashes. A plain name comes back unchanged.
  EXPECT_EQ(IncludeResolver::CleanName("\"A\\B.CON\""), "A/B.CON");
  EXPECT_EQ(IncludeResolver::CleanName("DEFS.CON"), "DEFS.CON");
}

// --- The main script

TEST_F(IncludeCheck, AnIncludedFileIsCheckedWithTheScriptThatIncludesIt) {
  Write("DEFS.CON", kSharedStatesFile);
  Write("USER.CON", kUser);
  Write("GAME.CON", "include DEFS.CON\r\ninclude user.con\r\n");
  // FindMainScript searches for a file that includes USER.CON; here that is GAME.CON. Checking
  // from that main script also brings in DEFS.CON, so state shared is defined.
  const std::string main = FindMainScript(folder_.File("USER.CON"), ReadScriptFromDisk);
  EXPECT_EQ(Name(main), "GAME.CON");
  EXPECT_THAT(Check(Name(main)), IsEmpty());
}

// ALT.CON and GAME.CON both include USER.CON, and GAME.CON must be chosen.
TEST_F(IncludeCheck, GameConComesFirstAmongIncluders) {
  Write("USER.CON", kSharedStatesFile);
  Write("ALT.CON", "include USER.CON\r\n");
  Write("GAME.CON", "include USER.CON\r\n");
  EXPECT_EQ(Name(FindMainScript(folder_.File("USER.CON"), ReadScriptFromDisk)), "GAME.CON");
}

// The search climbs past MID.CON to the file that includes it.
TEST_F(IncludeCheck, TheOutermostIncluderIsTheMainScript) {
  Write("SUB.CON", kSharedStatesFile);
  Write("MID.CON", "include SUB.CON\r\n");
  Write("TOP.CON", "include MID.CON\r\n");
  EXPECT_EQ(Name(FindMainScript(folder_.File("SUB.CON"), ReadScriptFromDisk)), "TOP.CON");
}

// The list of open documents passed as the third argument is searched for includers too; here
// EDUKE.CON includes lib/SUB.CON.
TEST_F(IncludeCheck, AnOpenDocumentElsewhereCanBeTheMainScript) {
  Write("lib/SUB.CON", kSharedStatesFile);
  const std::string open = Write("EDUKE.CON", "include lib/SUB.CON\r\n");
  EXPECT_EQ(Name(FindMainScript(folder_.File("lib/SUB.CON"), ReadScriptFromDisk, {open})),
            "EDUKE.CON");
}

// An include written inside a // comment does not count, so GAME.CON has no includer.
TEST_F(IncludeCheck, AFileNothingIncludesIsItsOwnMainScript) {
  Write("GAME.CON", kSharedStatesFile);
  Write("OTHER.CON", "// include GAME.CON\r\n");
  EXPECT_EQ(Name(FindMainScript(folder_.File("GAME.CON"), ReadScriptFromDisk)), "GAME.CON");
}

}  // namespace
