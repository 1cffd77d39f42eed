// The dialect of a main script, found from the words it uses.
#include "analysis/ScriptDialect.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ScriptDialect, FoundFromTheWordsTheScriptUses) {
  const std::vector<DialectMarks> marks = {{"eduke32", {"gamevar", "onevent"}},
                                           {"redneck", {"destroyit"}}};
  const std::map<std::string, std::string> files = {
      {"/m/GAME.CON", "// gamevar in a comment\r\ndestroyit\r\n"},
      {"/e/GAME.CON", "destroyit\r\ngamevar X 0 0\r\n"},
      {"/v/GAME.CON", "actor A enda\r\n"},
      {"/x/GAME.CON", "actor A enda\r\n"},
      {"/x/EDUKE.CON", "include GAME.CON\r\n"},
  };
  const ScriptReader reader = [&](const std::string& path) -> std::optional<std::string> {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
  struct Case {
    std::string main;
    std::vector<DialectMarks> marks;
    std::string dialect;
  };
  const std::vector<Case> cases = {
      {"/m/GAME.CON", marks, "redneck"},  // the word in a comment does not count
      {"/e/GAME.CON", marks, "eduke32"},  // the first dialect whose word appears wins
      {"/v/GAME.CON", marks, "duke3d"},
      {"/x/GAME.CON", marks, "eduke32"},  // an EDUKE.CON beside it
      {"/e/GAME.CON", {}, "duke3d"},      // no marks loaded: nothing tells them apart
      {"/gone/GAME.CON", marks, "duke3d"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DetectScriptDialect(c.main, reader, c.marks), c.dialect) << c.main;
}

}  // namespace
