// The script checker on a text made from the input: it must not fail, every finding must lie
// inside the text with the line and column of its offset, and checking again after an edit
// (the editor's way) must give what a fresh check of the edited text gives.
#include <algorithm>
#include <string>

#include "FuzzTargets.h"
#include "analysis/ConDefinition.h"
#include "analysis/ScriptChecker.h"

namespace {

// The CON blocks, a one-line define and a few commands, built once.
const CDefinition& FuzzCheckerDefinition() {
  static const CDefinition definition = [] {
    CDefinition made;
    const std::pair<const char*, const char*> blocks[] = {
        {"actor", "enda"}, {"state", "ends"}, {"onevent", "endevent"}};
    for (const auto& [begin, end] : blocks) {
      auto structure = AddStructure(made, begin, AddPrimitive(made, begin));
      AddToken(made, begin, kTokenBegin, structure);
      AddToken(made, end, kTokenEnd, structure);
    }
    auto define = AddStructure(made, "define", AddPrimitive(made, "define"));
    AddToken(made, "define", kTokenBegin, define);
    AddToken(made, "\r\n", kTokenEnd, define, true, false);
    for (const char* command : {"action", "move", "ai", "include", "ifrnd", "spawn", "killit"})
      AddPrimitive(made, command);
    return made;
  }();
  return definition;
}

std::vector<std::string> Described(const std::vector<CheckFinding>& findings) {
  std::vector<std::string> lines;
  for (const CheckFinding& finding : findings)
    lines.push_back(FormatFinding(finding) + "@" + std::to_string(finding.spot.offset));
  return lines;
}

void ExpectPlaced(const CheckFinding& finding, const std::string& text) {
  const TextSpot& spot = finding.spot;
  if (spot.offset + spot.length > text.size()) throw FuzzFinding("a finding beyond the text");
  const auto before = text.begin() + std::ptrdiff_t(spot.offset);
  const int line = 1 + int(std::count(text.begin(), before, '\n'));
  const size_t lineStart = text.rfind('\n', spot.offset == 0 ? 0 : spot.offset - 1);
  const size_t column =
      spot.offset + 1 - (lineStart == std::string::npos || spot.offset == 0 ? 0 : lineStart + 1);
  if (spot.line != line || size_t(spot.column) != column)
    throw FuzzFinding("a finding's line or column is not that of its offset: " +
                      FormatFinding(finding));
}

std::vector<std::string> FreshCheck(const std::string& text) {
  ScriptChecker checker(FuzzCheckerDefinition(),
                        [&](const std::string&) -> std::optional<std::string> { return text; });
  checker.Check("/fuzz/GAME.CON");
  for (const CheckFinding& finding : checker.Findings())
    ExpectPlaced(finding, text);
  return Described(checker.Findings());
}

}  // namespace

void FuzzScriptChecker(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The first half is the text before the edit, the whole input the text after it.
  const std::string before = input.substr(0, size / 2);
  std::string current = before;
  ScriptChecker checker(FuzzCheckerDefinition(),
                        [&](const std::string&) -> std::optional<std::string> { return current; });
  checker.Check("/fuzz/GAME.CON");
  current = input;
  checker.Update("/fuzz/GAME.CON", current);
  if (Described(checker.Findings()) != FreshCheck(input))
    throw FuzzFinding("checking again after an edit differs from a fresh check");
  FreshCheck(before);
}
