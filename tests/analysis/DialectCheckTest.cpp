// The checker reading scripts as EDuke32 reads them: operands by kind, struct access, switch
// blocks, gamevars and gamearrays; and the 1996 dialect's statements over several lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis/CheckerTesting.h"
#include "definition/TempFolder.h"

namespace {

// The EDuke32 dialect is loaded once from the source tree's TOML file and kept for every case;
// ReadDefinitionSource fills the empty definition from that text.
const CDefinition& EdukeDefinition() {
  static const CDefinition definition = [] {
    CDefinition loaded;
    const std::string path = std::string(QM_SOURCE_DIR) + "/data/dialects/eduke32.toml";
    ReadDefinitionSource(TempFolder::Read(path), path, loaded);
    return loaded;
  }();
  return definition;
}

std::vector<std::string> CheckWith(const CDefinition& definition, const std::string& text) {
  // The script exists only in memory at one fixed path, so the reader serves no other file and
  // FindingLines strips that path from each finding.
  ScriptChecker checker(definition, MemoryReader({{"/m/GAME.CON", text}}));
  checker.Check("/m/GAME.CON");
  return FindingLines(checker.Findings());
}

struct DialectCase {
  const char* what;
  const char* text;
  std::vector<std::string> findings;
};

const char kDeclared[] = "gamevar temp 0 0\r\ngamearray list 8\r\ndefine LIMIT 4\r\n";

// Each case gives what it shows, its script, and the exact findings expected in order; an empty
// list means the check must report nothing. Columns count from 1: in "  addvar tmep 1", the two
// spaces and addvar fill columns 1 to 8, so tmep starts at column 10.
const DialectCase kEdukeCases[] = {
    {"spriteflags inside an actor is a command",
     "actor A\r\n  spriteflags temp\r\n  state s\r\nenda\r\nstate s\r\nends\r\n", {}},
    {"struct access in its written forms",
     "actor A\r\n  getactor[THISACTOR].extra temp\r\n  setplayer[THISACTOR].palookup 2\r\n"
     "  getactor [THISACTOR].extra temp\r\n  getuserdef .god temp\r\n"
     "  getplayer[THISACTOR].ammo_amount LIMIT temp\r\n  setvarvar temp sprite[THISACTOR].x\r\n"
     "  geta[THISACTOR].htg_t 2 temp\r\nenda\r\n",
     {}},
    {"a misspelled gamevar",
     "actor A\r\n  addvar tmep 1\r\nenda\r\n", {"5:10: error: undeclared gamevar 'tmep'"}},
    {"an undeclared gamearray",
     "actor A\r\n  setarray lsit[temp] 1\r\n  getarraysize list temp\r\nenda\r\n",
     {"5:12: error: undeclared gamearray 'lsit'"}},
    {"an unknown member",
     "actor A\r\n  setactor[THISACTOR].nosuchmember 1\r\nenda\r\n",
     {"5:3: error: unknown member 'nosuchmember' of 'actor'"}},
    {"a read-only member written",
     "actor A\r\n  setplayer[THISACTOR].connected 1\r\n  getplayer[THISACTOR].connected temp\r\n"
     "enda\r\n",
     {"5:3: error: the member 'connected' of 'player' is read-only"}},
    {"a constant written",
     "actor A\r\n  setvar LIMIT 1\r\n  addvar 3 1\r\n  setvar temp LIMIT\r\nenda\r\n",
     {"5:10: error: cannot write to the constant 'LIMIT'",
      "6:10: error: cannot write to the number '3'"}},
    {"switch blocks nest, case values take a colon",
     "actor A\r\n  switch temp\r\n  case 1:\r\n  case LIMIT\r\n    switch temp\r\n"
     "    default :\r\n      break\r\n    endswitch\r\n    break\r\n  endswitch\r\nenda\r\n",
     {}},
    {"a switch without its endswitch",
     "actor A\r\n  switch temp\r\n  case 1\r\n    break\r\nenda\r\n",
     {"5:3: error: 'switch' has no 'endswitch' before 'enda'"}},
    {"a case outside its switch",
     "actor A\r\n  case 1\r\n  switch temp\r\n  endswitch\r\nenda\r\n",
     {"5:3: error: 'case' outside a switch"}},
    {"too few operands before the next statement",
     "actor A\r\n  setvar temp\r\n  ifvare temp 1\r\n    nullop\r\nenda\r\n",
     {"5:3: error: 'setvar' is missing num before 'ifvare'"}},
    {"an unknown event",
     "onevent EVENT_GAME\r\nendevent\r\nonevent EVENT_NOSUCH\r\nendevent\r\n",
     {"6:9: warning: unknown event 'EVENT_NOSUCH'"}},
    {"a gamevar declared twice",
     "gamevar temp 1 0\r\n", {"4:9: warning: gamevar 'temp' is already defined at line 1"}},
    {"names the game defines itself",
     "actor A\r\n  setvar RETURN 1\r\n  ifvarvare THISACTOR WEAPON0_CLIP nullop\r\nenda\r\n", {}},
};

TEST(DialectCheck, EdukeStatementsAreReadAsTheGameReadsThem) {
  // ElementsAreArray checks both the number and the order of the findings, and c.what names the
  // case that failed.
  for (const DialectCase& c : kEdukeCases)
    EXPECT_THAT(CheckWith(EdukeDefinition(), kDeclared + std::string(c.text)),
                ::testing::ElementsAreArray(c.findings))
        << c.what;
}

// The 1996 dialect: a move's flags and an actor's header values may stand on the next lines,
// where a misspelled command is still found.
TEST(DialectCheck, ValuesOnTheNextLine) {
  const std::string flags = "define seekplayer 512\r\ndefine geth 1\r\nmove WALK 80\r\n";
  // Here WALK and move's flags seekplayer geth each stand on a line after the word they belong to,
  // and no finding is expected.
  EXPECT_THAT(CheckWith(CheckerDefinition(), flags +
                                                 "actor A 0\r\n  WALK\r\n  move WALK\r\n"
                                                 "    seekplayer geth\r\nenda\r\n"),
              ::testing::IsEmpty());
  // frob on the actor's second line and seekplayr among move's flags each give a warning at their
  // own line and column, while the valid lines between them give none.
  EXPECT_THAT(CheckWith(CheckerDefinition(), flags + "actor A\r\n  frob\r\n  move WALK\r\n"
                                                     "    seekplayr\r\nenda\r\n"),
              ::testing::ElementsAre("5:3: warning: unknown word 'frob'",
                                     "7:5: warning: unknown word 'seekplayr'"));
}

}  // namespace
