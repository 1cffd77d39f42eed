#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ScriptChecker.h"
#include "definition/ShippedDefinition.h"

// What the checker's tests share: the shipped definition, scripts held in memory, and
// findings in the form qmtool prints them.

inline const CDefinition& CheckerDefinition() {
  static const CDefinition definition = LoadShippedDefinition();
  return definition;
}

// Texts by path, as an editor holds open documents; other paths cannot be read.
inline ScriptReader MemoryReader(const std::map<std::string, std::string>& texts) {
  return [texts](const std::string& path) -> std::optional<std::string> {
    const auto found = texts.find(path);
    if (found == texts.end()) return std::nullopt;
    return found->second;
  };
}

// "line:column: error: message" for each finding of a file, without the file name.
inline std::vector<std::string> FindingLines(const std::vector<CheckFinding>& findings) {
  std::vector<std::string> lines;
  for (const CheckFinding& finding : findings) {
    const std::string line = FormatFinding(finding);
    lines.push_back(line.substr(finding.file.size() + 1));
  }
  return lines;
}
