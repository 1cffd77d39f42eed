#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "analysis/ScriptReader.h"
#include "definition/CDefinition.h"

// The dialects of the CON language: the game a main script is written for. Each has a name
// (what qmtool's --dialect and the settings take), a title for people, and a definition
// file shipped in the program's "dialects" folder under its name.
struct ScriptDialect {
  std::string_view name;
  std::string_view title;
};

// Duke Nukem 3D first: the dialect of a script that shows no other.
const std::vector<ScriptDialect>& ScriptDialects();
const ScriptDialect* FindScriptDialect(std::string_view name);
// "duke3d, eduke32, redneck, lameduke"
std::string ScriptDialectNames();

// The words that show a script is written for one dialect: those of its definition that no
// 1996 game knows.
struct DialectMarks {
  std::string dialect;
  std::unordered_set<std::string> words;
};
DialectMarks MarksOf(const std::string& dialect, const CDefinition& definition);

// The dialect of a main script: EDuke32 when an EDUKE.CON stands beside it or when it or a
// file it includes uses an EDuke32 word (gamevar, onevent, struct access ...), else the first
// dialect whose marks it uses, else Duke Nukem 3D. The EDuke32 marks come first in `marks`.
std::string DetectScriptDialect(const std::string& mainScript, const ScriptReader& reader,
                                const std::vector<DialectMarks>& marks);
