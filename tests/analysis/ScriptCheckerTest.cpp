// The checker's findings in scripts held in memory: one fixture per finding, with its line and
// column.
#include "analysis/ScriptChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis/CheckerTesting.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::vector<std::string> CheckText(const std::string& text) {
  // The path given to Check must be the one in the reader's map, or the script cannot be read, as
  // the test of an unreadable main script shows.
  ScriptChecker checker(CheckerDefinition(), MemoryReader({{"/m/GAME.CON", text}}));
  checker.Check("/m/GAME.CON");
  return FindingLines(checker.Findings());
}

// One script and the findings it must give, in order; `what` names the case in a failure message.
struct Case {
  const char* what;
  const char* text;
  std::vector<std::string> findings;
};

// Every text ends its lines with CR LF. Names match without regard to case, so "Jib" serves "JIB"
// and "a" clashes with "A". A define or a number serves where an action or move is named, but a
// move does not serve as an action. A missing end marker is reported at the marker that opens the
// next block, naming the line of the block still open. In "  ifrnd 8 move NOPE" the name begins at
// column 16: two spaces, "ifrnd 8 " and "move " come before it.
const Case kCases[] = {
    {"an undefined state",
     "actor A\r\n  state nothere\r\nenda\r\n",
     {"2:9: error: undefined state 'nothere'"}},
    {"an undefined action",
     "actor A\r\n  action NOPE\r\nenda\r\n",
     {"2:10: error: undefined action 'NOPE'"}},
    {"an undefined move after a condition",
     "actor A\r\n  ifrnd 8 move NOPE geth\r\nenda\r\n",
     {"2:16: error: undefined move 'NOPE'"}},
    {"an undefined ai in a one-line actor",
     "actor A 0 ai NOPE enda\r\n",
     {"1:14: error: undefined ai 'NOPE'"}},
    {"names defined in another case",
     "state Jib\r\nends\r\naction AWALK 0 1\r\n"
     "actor A\r\n  state JIB\r\n  action awalk\r\nenda\r\n",
     {}},
    {"a define or a number as a name",
     "define BLIMPRESPAWNTIME 5\r\nactor A\r\n  action BLIMPRESPAWNTIME\r\n  move 0\r\nenda\r\n",
     {}},
    {"a name of another kind",
     "move M\r\nactor A\r\n  action M\r\nenda\r\n",
     {"3:10: error: undefined action 'M'"}},
    {"a closing brace below zero",
     "actor A\r\n  }\r\nenda\r\n",
     {"2:3: error: '}' without a matching '{'"}},
    {"a brace outside any block", "{\r\n", {"1:1: error: '{' outside any block"}},
    {"an opening brace never closed",
     "actor A\r\n  ifrnd 8\r\n  {\r\n    nullop\r\nenda\r\n",
     {"5:1: error: missing '}' before 'enda': 1 '{' is still open (the last at line 3)"}},
    {"a block without its end marker before the next",
     "actor A\r\n  nullop\r\nuseractor enemy B\r\nenda\r\n",
     {"3:1: error: 'enda' missing before 'useractor': the block opened by 'actor' at line 1 is "
      "still open"}},
    {"a block without its end marker at the end",
     "\r\nonevent EVENT_GAME\r\n  nullop\r\n",
     {"2:1: error: the block opened by 'onevent' has no 'endevent'"}},
    {"an end marker outside any block",
     "define A 1\r\n  ends\r\n",
     {"2:3: error: 'ends' outside any block"}},
    {"an end marker of another structure",
     "actor A\r\n  nullop\r\nends\r\n",
     {"3:1: error: 'ends' cannot end the block opened by 'actor' at line 1: expected 'enda'"}},
    {"a state definition after a lost enda",
     "actor A\r\n  nullop\r\nstate later\r\n  nullop\r\nends\r\nactor B\r\n  state later\r\n"
     "enda\r\n",
     {"3:1: error: 'enda' missing before 'state': the block opened by 'actor' at line 1 is "
      "still open"}},
    {"a state definition after a lost ends",
     "state first\r\n  nullop\r\nstate later\r\n  nullop\r\nends\r\nactor B\r\n  state later\r\n"
     "  state first\r\nenda\r\n",
     {"3:1: error: 'ends' missing before 'state': the block opened by 'state' at line 1 is "
      "still open"}},
    {"a call at the first column", "state s\r\nends\r\nactor A\r\nstate s\r\nenda\r\n", {}},
    {"a naming word without its name",
     "actor A\r\n  state\r\nenda\r\n",
     {"3:1: error: 'state' needs a name before 'enda'"}},
    {"text-taking commands",
     "definequote 1 state nothere { } enda\r\n"
     "definelevelname 0 0 e1l1.map 01:00 02:00 Hollywood { Holocaust\r\n"
     "redefinequote 2 ends // not a comment\r\n",
     {}},
    {"comments", "// state nothere\r\n/* enda\r\n } */ actor A // state nothere }\r\nenda\r\n", {}},
    {"unknown words at a line start and after a brace",
     "actor A\r\n  frobnicate 3\r\n  ifrnd 8 { twiddle 4 }\r\n  spawn BLOOD OTHER\r\nenda\r\n",
     {"2:3: warning: unknown word 'frobnicate'", "3:13: warning: unknown word 'twiddle'"}},
    {"member access words of EDuke32",
     "onevent EVENT_GAME\r\n  getactor[THISACTOR].extra x\r\n"
     "endevent\r\n",
     {}},
    {"a defined name where a command stands",
     "gamevar x 0 0\r\nonevent EVENT_GAME\r\n  x\r\n"
     "endevent\r\n",
     {}},
    {"the values of music over several lines", "music 1 a.mid\r\n  b.mid\r\n  c.mid\r\n", {}},
    {"a duplicate state",
     "state a\r\nends\r\nstate A\r\nends\r\n",
     {"3:7: warning: state 'A' is already defined at line 1"}},
    {"duplicate actions, moves and ais",
     "action X\r\nmove Y\r\nai Z\r\naction X 1\r\nmove Y\r\n"
     "ai Z\r\n",
     {"4:8: warning: action 'X' is already defined at line 1",
      "5:6: warning: move 'Y' is already defined at line 2",
      "6:4: warning: ai 'Z' is already defined at line 3"}},
};

class CheckerCase : public ::testing::TestWithParam<Case> {};

TEST_P(CheckerCase, FindsWhatTheScriptHolds) {
  // ElementsAreArray wants the same findings in the same order with none extra, so an empty list
  // means the script must give no findings at all.
  EXPECT_THAT(CheckText(GetParam().text), ElementsAreArray(GetParam().findings)) << GetParam().what;
}

// One test per entry of kCases.
INSTANTIATE_TEST_SUITE_P(Findings, CheckerCase, ::testing::ValuesIn(kCases));

TEST(ScriptChecker, FindingsTakeTheFormCompilersUse) {
  // One warning and one error, so the formatted form is shown for both kinds.
  ScriptChecker checker(CheckerDefinition(),
                        MemoryReader({{"/m/GAME.CON", "actor A\r\n  frob\r\n  }\r\nenda\r\n"}}));
  checker.Check("/m/GAME.CON");
  std::vector<std::string> lines;
  for (const CheckFinding& finding : checker.Findings())
    lines.push_back(FormatFinding(finding));
  // FormatFinding puts the file path before the line and column; here the findings come in line
  // order.
  EXPECT_THAT(lines, ElementsAre("/m/GAME.CON:2:3: warning: unknown word 'frob'",
                                 "/m/GAME.CON:3:3: error: '}' without a matching '{'"));
}

TEST(ScriptChecker, AnUnreadableMainScriptIsOneError) {
  // A reader with no files, so the main script itself cannot be read.
  ScriptChecker checker(CheckerDefinition(), MemoryReader({}));
  checker.Check("/m/GAME.CON");
  // The failure is one error placed at 1:1, with no other finding.
  EXPECT_THAT(FindingLines(checker.Findings()), ElementsAre("1:1: error: cannot read the script"));
}

TEST(ScriptChecker, AnUpdateScansTheChangedTextOnly) {
  const std::string good = "state s\r\nends\r\nactor A\r\n  state s\r\nenda\r\n";
  int reads = 0;
  // Counts reads so the test can tell whether Update goes back to the reader; it always gives the
  // good text.
  ScriptChecker checker(CheckerDefinition(), [&](const std::string&) -> std::optional<std::string> {
    ++reads;
    return good;
  });
  // The one read: `good` defines state s and uses it, so there are no findings.
  checker.Check("/m/GAME.CON");
  EXPECT_THAT(checker.Findings(), IsEmpty());
  ASSERT_TRUE(checker.Update("/m/GAME.CON", "state t\r\nends\r\nactor A\r\n  state s\r\nenda\r\n"));
  EXPECT_THAT(FindingLines(checker.Findings()), ElementsAre("4:9: error: undefined state 's'"));
  // The name table follows the update: t is found when asked for as "T", and s is gone.
  EXPECT_TRUE(checker.Names().Defines(NameKind::State, "T"));
  EXPECT_FALSE(checker.Names().Defines(NameKind::State, "s"));
  // Going back to the first text clears the finding again.
  ASSERT_TRUE(checker.Update("/m/GAME.CON", good));
  EXPECT_THAT(checker.Findings(), IsEmpty());
  // Both updates used the text handed to them; only Check read through the reader.
  EXPECT_EQ(reads, 1);
  // A path outside the checked script is refused with false.
  EXPECT_FALSE(checker.Update("/m/OTHER.CON", good));
}

}  // namespace
