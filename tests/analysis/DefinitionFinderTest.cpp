// Going to a definition in the model: what the caret stands on, and where a name is defined
// across a script, its includes, its main script and the other open documents.
#include "analysis/DefinitionFinder.h"
#include "analysis/NavigationTarget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "analysis/CheckerTesting.h"
#include "definition/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(DefinitionTarget, TheWordAtTheCaretWithTheKindTheWordBeforeGives) {
  struct Case {
    const char* text;
    size_t position;
    NavigationTarget::What what;
    const char* word;
    std::optional<NameKind> kind;
  };
  using What = NavigationTarget::What;
  // Positions are byte offsets into the text. In "  state jibfood", offset 10 falls inside jibfood
  // and offset 15 lies just past its end. Offset 3 lies inside state and still gives the name that
  // follows, with the State kind. The kind comes from the word before: ai gives none, ifaction
  // gives Action, and in "ifmove MWALK move MRUN" the nearer move gives Move. A number, a comment
  // or blank space gives Nothing. An include with an operand gives that operand whole, quotes
  // kept.
  const Case cases[] = {
      {"  state jibfood\r\n", 10, What::Name, "jibfood", NameKind::State},
      {"  state jibfood\r\n", 15, What::Name, "jibfood", NameKind::State},  // just after it
      {"  state jibfood\r\n", 3, What::Name, "jibfood", NameKind::State},   // on "state"
      {"ai AIONE ATWO MTWO\r\n", 9, What::Name, "ATWO", std::nullopt},
      {"x\r\nifaction ASTAND\r\n", 13, What::Name, "ASTAND", NameKind::Action},
      {"  ifmove MWALK move MRUN\r\n", 22, What::Name, "MRUN", NameKind::Move},
      {"define MAXHEALTH 100\r\n", 9, What::Name, "MAXHEALTH", NameKind::Define},
      {"ifpdistl FARAWAY break\r\n", 12, What::Name, "FARAWAY", std::nullopt},
      {"action 0\r\n", 7, What::Nothing, "", std::nullopt},
      {"state a // state b\r\n", 17, What::Nothing, "", std::nullopt},
      {"   \r\n", 1, What::Nothing, "", std::nullopt},
      {"include \"mod\\DEFS.CON\" // x\r\n", 2, What::Include, "\"mod\\DEFS.CON\"", std::nullopt},
      {"include USER.CON\r\n", 12, What::Include, "USER.CON", std::nullopt},
      {"include\r\n", 3, What::Nothing, "", std::nullopt},
  };
  for (const Case& c : cases) {
    const NavigationTarget target = NavigationTargetAt(c.text, c.position);
    EXPECT_EQ(target.what, c.what) << c.text << " @" << c.position;
    EXPECT_EQ(target.word, c.word) << c.text << " @" << c.position;
    EXPECT_EQ(target.kind, c.kind) << c.text << " @" << c.position;
  }
}

class DefinitionFinderTest : public ::testing::Test {
 protected:
  // Parent folders are created first so names such as mod/Sub.con can be written; the full path
  // that TempFolder writes to is returned.
  std::string Write(const std::string& name, const std::string& text) {
    fs::create_directories(fs::path(folder_.File(name)).parent_path());
    return folder_.Write(name, text);
  }
  std::string File(const std::string& name) const { return folder_.File(name); }
  // "FILE:line" of the definition, or "none".
  std::string Find(const std::string& from, std::optional<NameKind> kind, const char* name) {
    const auto place = finder_.Find(File(from), kind, name);
    if (!place) return "none";
    // The file is printed relative to the temp folder together with the definition's line, for
    // example "mod/Sub.con:2".
    return fs::path(place->file).lexically_relative(folder_.Path()).string() + ":" +
           std::to_string(place->definition.spot.line);
  }

  TempFolder folder_;
  // Open documents' unsaved texts by path; other files come from the disk.
  std::map<std::string, std::string> documents_;
  // Counts the reader's calls by file name, so a test can see how often a file was read.
  std::map<std::string, int> reads_;
  // The reader serves an open document's text first and falls back to the disk, so a test can
  // change a document without writing it.
  DefinitionFinder finder_{CheckerDefinition(), [this](const std::string& path) {
                             ++reads_[fs::path(path).filename().string()];
                             const auto open = documents_.find(path);
                             if (open != documents_.end()) return std::optional(open->second);
                             return ReadScriptFromDisk(path);
                           }};
};

TEST_F(DefinitionFinderTest, FindsNamesInTheScriptAndThroughItsIncludes) {
  Write("DEFS.CON", "define MAXHEALTH 100\r\n");
  Write("mod/Sub.con", "action ASTAND 0 1\r\nstate shared\r\nends\r\n");
  // GAME.CON names defs.con in lowercase and the other file as a quoted path with backslashes, so
  // resolving either include has to ignore case and accept that separator.
  Write("GAME.CON",
        "include defs.con\r\ninclude \"MOD\\SUB.CON\"\r\nstate own\r\nends\r\n"
        "actor A\r\n state shared\r\nenda\r\n");
  struct Case {
    std::optional<NameKind> kind;
    const char* name;
    const char* expected;
  };
  // Lookups ignore letter case, as "SHARED" and "astand" show, but an action asked for as a Move
  // gives none.
  const Case cases[] = {
      {NameKind::State, "own", "GAME.CON:3"},
      {NameKind::State, "SHARED", "mod/Sub.con:2"},
      {NameKind::Action, "astand", "mod/Sub.con:1"},
      {std::nullopt, "MAXHEALTH", "DEFS.CON:1"},
      {NameKind::Action, "MAXHEALTH", "DEFS.CON:1"},  // a define stands for any kind
      {NameKind::Move, "ASTAND", "none"},
      {NameKind::State, "missing", "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Find("GAME.CON", c.kind, c.name), c.expected) << c.name;
}

TEST_F(DefinitionFinderTest, TheKindAskedForComesBeforeADefineOfTheSameName) {
  Write("GAME.CON", "define jib 1\r\nstate jib\r\nends\r\n");
  EXPECT_EQ(Find("GAME.CON", NameKind::State, "jib"), "GAME.CON:2");
  EXPECT_EQ(Find("GAME.CON", std::nullopt, "jib"), "GAME.CON:1");
}

TEST_F(DefinitionFinderTest, AnIncludedFileFindsWhatItsMainScriptDefines) {
  Write("DEFS.CON", "define MAXHEALTH 100\r\n");
  Write("USER.CON", "define USED MAXHEALTH\r\n");
  Write("GAME.CON", "include DEFS.CON\r\ninclude USER.CON\r\n");
  // USER.CON does not include DEFS.CON itself; the name is reached through GAME.CON, the script
  // that includes both.
  EXPECT_EQ(Find("USER.CON", std::nullopt, "maxhealth"), "DEFS.CON:1");
}

TEST_F(DefinitionFinderTest, OtherOpenDocumentsAreSearchedAfterTheScriptsOwnFiles) {
  Write("A.CON", "state a\r\nends\r\n");
  Write("B.CON", "state b\r\nends\r\nstate a\r\nends\r\n");
  // Until the open documents are set, B.CON cannot be reached from A.CON. Once they are set, the
  // own state a of A.CON still wins over the second definition of a in B.CON.
  EXPECT_EQ(Find("A.CON", NameKind::State, "b"), "none");
  finder_.SetOpenDocuments({File("A.CON"), File("B.CON")});
  EXPECT_EQ(Find("A.CON", NameKind::State, "b"), "B.CON:1");
  EXPECT_EQ(Find("A.CON", NameKind::State, "a"), "A.CON:1");
}

TEST_F(DefinitionFinderTest, AnOpenDocumentsUnsavedTextWinsOverTheDisk) {
  Write("DEFS.CON", "state old\r\nends\r\n");
  Write("GAME.CON", "include DEFS.CON\r\n");
  finder_.SetOpenDocuments({File("GAME.CON"), File("DEFS.CON")});
  EXPECT_EQ(Find("GAME.CON", NameKind::State, "old"), "DEFS.CON:1");
  documents_[File("DEFS.CON")] = "\r\nstate new\r\nends\r\n";
  finder_.Changed(File("DEFS.CON"));
  EXPECT_EQ(Find("GAME.CON", NameKind::State, "new"), "DEFS.CON:2");
  EXPECT_EQ(Find("GAME.CON", NameKind::State, "old"), "none");
}

TEST_F(DefinitionFinderTest, AFileIsReadOnceAndAgainWhenItChangesOnDisk) {
  Write("DEFS.CON", "state one\r\nends\r\n");
  Write("GAME.CON", "include DEFS.CON\r\n");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Find("GAME.CON", NameKind::State, "one"), "DEFS.CON:1");
  EXPECT_EQ(reads_["DEFS.CON"], 1);
  Write("DEFS.CON", "\r\n\r\nstate one\r\nends\r\n");
  EXPECT_EQ(Find("GAME.CON", NameKind::State, "one"), "DEFS.CON:3");
  EXPECT_EQ(reads_["DEFS.CON"], 2);
}

TEST_F(DefinitionFinderTest, IncludesAreResolvedBesideTheScriptInAnyLetterCase) {
  const std::string defs = Write("mod/Defs.con", "");
  Write("mod/GAME.CON", "include \"DEFS.CON\"\r\n");
  // A quoted operand in another letter case still finds mod/Defs.con beside GAME.CON, and a name
  // with no file gives nullopt.
  EXPECT_EQ(finder_.ResolveInclude(File("mod/GAME.CON"), "\"defs.CON\""), defs);
  EXPECT_EQ(finder_.ResolveInclude(File("mod/GAME.CON"), "missing.con"), std::nullopt);
}

TEST(DefinitionFinderShipped, StateJibfoodInGameConIsItsStateDefinition) {
  const std::string game = QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON";
  DefinitionFinder finder(CheckerDefinition(), ReadScriptFromDisk);
  const std::string text = *ReadScriptFromDisk(game);
  // The search skips the first "state jibfood" and takes the second one; offset 8 then lands
  // inside jibfood, past "state ".
  const size_t call = text.find("state jibfood", text.find("state jibfood") + 1);
  const NavigationTarget target = NavigationTargetAt(text, call + 8);
  ASSERT_EQ(target.what, NavigationTarget::What::Name);
  // The kind taken from the word before, State, narrows the lookup.
  const auto place = finder.Find(game, target.kind, target.word);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->file, game);
  EXPECT_EQ(place->definition.spot.line, 604);
  // A label of DEFS.CON, through the include.
  const auto defined = finder.Find(game, std::nullopt, "SHOTSPARK1");
  ASSERT_TRUE(defined);
  EXPECT_EQ(fs::path(defined->file).filename(), "DEFS.CON");
}

}  // namespace
