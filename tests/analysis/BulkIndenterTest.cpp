#include "analysis/BulkIndenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LineBreaks.h"
#include "definition/ShippedScriptSets.h"

namespace {

std::string Indented(const std::string& text) {
  return WithEdits(text, BulkIndentEdits(text));
}

std::string Lines(const std::vector<std::string>& lines, const std::string& lineBreak) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i)
    text += (i ? lineBreak : "") + lines[i];
  return text;
}

// Every kind of line the layout meets: a block body, nested braces, a one-line block, braces in
// comments and in a quote, "{" followed by code, "{}" on one line, a closer that starts a line.
const std::vector<std::string> kFixture = {
    "definequote 5 { not a brace",
    "  // } nor this",
    "actor LIZTROOP 100",
    "ifai 0 {",
    "      ifrnd 32 { spawn BLOOD",
    "   ifdead {",
    "killit",
    "      }",
    "}",
    "  }",
    "  /* { */ ifp pstanding {}",
    "   \t ",
    "state jibfood",
    "      enda",
    "useractor notenemy X WEAK state breakobject enda",
    "    state foo",
    "ends",
    "onevent EVENT_GAME",
    "ifvare x 0 { setvar x 1 }",
    "endevent",
    "}",
    "  define X 1",
};
const std::vector<std::string> kExpected = {
    "definequote 5 { not a brace",
    "// } nor this",
    "actor LIZTROOP 100",
    "\tifai 0 {",
    "\t\tifrnd 32 { spawn BLOOD",
    "\t\t\tifdead {",
    "\t\t\t\tkillit",
    "\t\t\t}",
    "\t\t}",
    "\t}",
    "\t/* { */ ifp pstanding {}",
    "",
    "\tstate jibfood",
    "enda",
    "useractor notenemy X WEAK state breakobject enda",
    "state foo",
    "ends",  // an end marker closes whatever is open
    "onevent EVENT_GAME",
    "\tifvare x 0 { setvar x 1 }",
    "endevent",
    "}",  // never below the outermost level
    "define X 1",
};

TEST(BulkIndenter, GoldenFixtureWithEachKindOfLineBreak) {
  for (const char* lineBreak : {"\r\n", "\n"})
    EXPECT_EQ(Indented(Lines(kFixture, lineBreak)), Lines(kExpected, lineBreak))
        << (lineBreak[0] == '\r' ? "CR LF" : "LF");
}

// EDuke32's switch: cases one level in, their statements one more, cases that follow each other
// sharing them, endswitch at the switch's level; a nested switch and one the block end cuts off.
TEST(BulkIndenter, SwitchBodies) {
  const std::vector<std::string> fixture = {
      "onevent EVENT_GAME",
      "switch sprite[THISACTOR].picnum",
      "case LIZTROOP",
      "case PIGCOP",
      "setvar x 1",
      "switch x",
      "default",
      "setvar y 2",
      "break",
      "endswitch",
      "break",
      "case 5 {",
      "setvar x 3",
      "}",
      "default:",
      "break",
      "endswitch",
      "setvar z 0",
      "endevent",
      "state cut switch x case 1",
      "ends",
      "case 2",  // outside every switch: an ordinary line
  };
  const std::vector<std::string> expected = {
      "onevent EVENT_GAME",
      "\tswitch sprite[THISACTOR].picnum",
      "\t\tcase LIZTROOP",
      "\t\tcase PIGCOP",
      "\t\t\tsetvar x 1",
      "\t\t\tswitch x",
      "\t\t\t\tdefault",
      "\t\t\t\t\tsetvar y 2",
      "\t\t\t\t\tbreak",
      "\t\t\tendswitch",
      "\t\t\tbreak",
      "\t\tcase 5 {",
      "\t\t\t\tsetvar x 3",
      "\t\t\t}",
      "\t\tdefault:",
      "\t\t\tbreak",
      "\tendswitch",
      "\tsetvar z 0",
      "endevent",
      "state cut switch x case 1",
      "ends",
      "case 2",
  };
  EXPECT_EQ(Indented(Lines(fixture, "\r\n")), Lines(expected, "\r\n"));
}

TEST(BulkIndenter, LeavesRightLinesAlone) {
  EXPECT_TRUE(BulkIndentEdits("actor X\r\n\tspawn BLOOD\r\nenda\r\n").empty());
  EXPECT_TRUE(BulkIndentEdits("").empty());
  EXPECT_EQ(Indented("{\r\n   x\r\n}"), "{\r\n\tx\r\n}");
}

// Shared scripts: only white space at line starts changes, and a second pass changes nothing.
TEST(BulkIndenter, SharedScriptsAreStable) {
  for (const ShippedScriptSet& set : ShippedScriptSets())
    for (const ShippedScriptFile& file : set.files) {
      const std::string once = Indented(file.bytes);
      EXPECT_TRUE(BulkIndentEdits(once).empty()) << set.folder << "/" << file.name;
      const auto withoutLineStarts = [](const std::string& text) {
        std::string kept;
        bool atLineStart = true;
        for (char c : text) {
          if (atLineStart && (c == ' ' || c == '\t')) continue;
          atLineStart = c == '\r' || c == '\n';
          kept += c;
        }
        return kept;
      };
      EXPECT_EQ(withoutLineStarts(once), withoutLineStarts(file.bytes))
          << set.folder << "/" << file.name;
    }
}

}  // namespace
