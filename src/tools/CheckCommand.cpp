// qmtool check: the checker's findings for scripts, one line each in the form compilers use,
// so that editors and CI can read them.
#include <algorithm>
#include <map>
#include <set>

#include "analysis/MainScript.h"
#include "analysis/ScriptChecker.h"
#include "tools/ScriptCommand.h"
#include "tools/ToolCommand.h"

namespace {

std::string Counted(size_t count, const std::string& what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

int Check(const std::vector<std::string>& arguments, std::ostream& out) {
  const ScriptOptions options = ReadScriptOptions(arguments);
  const std::vector<std::string>& scripts = options.files;
  // Scripts are checked in the context of their main script, each main script once.
  std::map<std::string, std::vector<std::string>> byMain;
  for (const std::string& script : scripts)
    byMain[FindMainScript(script, ReadScriptFromDisk)].push_back(script);
  std::vector<CheckFinding> findings;
  for (const auto& [main, named] : byMain) {
    // Each main script is read in its own dialect.
    CDefinition definition;
    LoadDefinitionForScript(options, main, definition);
    ScriptChecker checker(definition);
    checker.Check(main);
    std::set<std::string> shown;
    for (const std::string& script : named)
      for (const std::string& file : checker.FilesReachedFrom(script))
        shown.insert(file);
    if (shown.empty()) shown.insert(main);  // the main script could not be read
    for (const CheckFinding& finding : checker.Findings())
      if (shown.contains(finding.file)) findings.push_back(finding);
  }
  std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
    return std::tie(a.file, a.spot.line, a.spot.column) <
           std::tie(b.file, b.spot.line, b.spot.column);
  });
  const size_t errors = size_t(std::count_if(
      findings.begin(), findings.end(), [](const auto& finding) { return finding.IsError(); }));
  for (const CheckFinding& finding : findings)
    out << FormatFinding(finding) << '\n';
  out << Counted(errors, "error") << ", " << Counted(findings.size() - errors, "warning") << '\n';
  return errors > 0 ? 1 : 0;
}

}  // namespace

ToolCommand CheckCommand() {
  return {"check", "[--definition FILE.qmp] [--dialect NAME] SCRIPT...",
          "checks scripts in the context of their main script: one line per finding "
          "(file:line:column: error|warning: message), then the counts; exit 1 on errors",
          Check};
}
