/*
 * Picks the script in whose context a file is checked. Candidates are the open documents, then the
 * ".con" files beside the file. Each candidate's includes are followed through to see whether they
 * reach the file. Among the candidates that do, those that another such candidate reaches one way
 * only are dropped, and GAME.CON, then EDUKE.CON, is preferred among the rest. IncludeReach caches
 * resolved includes per file and main script for one call, so a file that many candidates share is
 * read once for each main it is resolved against.
 */
#include "analysis/MainScript.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "analysis/IncludeResolver.h"
#include "analysis/ScriptScan.h"
#include "analysis/ScriptWords.h"

namespace fs = std::filesystem;

namespace {

// Only the last path part, lower-cased, so "Game.CON" in any folder compares equal to "game.con".
std::string LowerFileName(const std::string& path) {
  std::string name;
  AssignLowerCase(name, fs::path(path).filename().string());
  return name;
}

// The files a candidate's includes reach, by key; each file's includes read once.
class IncludeReach {
 public:
  explicit IncludeReach(const ScriptReader& reader) : reader_(reader) {}

  // A depth-first walk in which a file is queued only the first time its key enters `reached`, so
  // include cycles end. `main` itself appears in the result only when some include leads back to
  // it.
  std::set<std::string> From(const std::string& main) {
    std::set<std::string> reached;
    std::vector<std::string> pending = {main};
    while (!pending.empty()) {
      const std::string path = pending.back();
      pending.pop_back();
      for (const std::string& included : IncludesOf(path, main)) {
        if (reached.insert(ScriptFileKey(included)).second) pending.push_back(included);
      }
    }
    return reached;
  }

 private:
  const std::vector<std::string>& IncludesOf(const std::string& path, const std::string& main) {
    // Where an include resolves depends on the main script as well, so the cache key pairs both
    // keys, with a line break between them.
    const std::string key = ScriptFileKey(path) + "\n" + ScriptFileKey(main);
    const auto known = includes_.find(key);
    if (known != includes_.end()) return known->second;
    // The entry exists before the file is read, so a file the reader cannot supply is cached as
    // having no includes and is not asked for again.
    std::vector<std::string>& paths = includes_[key];
    if (const auto text = reader_(path))
      for (const ScriptScan::Include& include : ScanIncludes(*text))
        if (const auto found = IncludeResolver::Resolve(include.written, path, main))
          paths.push_back(*found);
    return paths;
  }

  const ScriptReader& reader_;
  std::map<std::string, std::vector<std::string>> includes_;
};

// The ".con" files of a folder, in name order.
std::vector<std::string> ScriptsBeside(const std::string& script) {
  std::vector<std::string> scripts;
  const fs::path folder = fs::path(script).parent_path();
  // A failing listing stops quietly: the folder then gives fewer or no candidates rather than an
  // exception.
  std::error_code error;
  for (fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error), end;
       !error && entries != end; entries.increment(error)) {
    std::string extension;
    AssignLowerCase(extension, entries->path().extension().string());
    if (extension == ".con" && entries->is_regular_file(error))
      scripts.push_back((folder / entries->path().filename()).string());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// GAME.CON and EDUKE.CON come before other main scripts.
int Preference(const std::string& path) {
  const std::string name = LowerFileName(path);
  return name == "game.con" ? 0 : name == "eduke.con" ? 1 : 2;
}

}  // namespace

std::string FindMainScript(const std::string& script, const ScriptReader& reader,
                           const std::vector<std::string>& openDocuments) {
  const std::string key = ScriptFileKey(script);
  std::vector<std::string> candidates = openDocuments;
  for (const std::string& beside : ScriptsBeside(script))
    candidates.push_back(beside);
  IncludeReach reach(reader);
  std::vector<std::pair<std::string, std::set<std::string>>> includers;
  // The script's own key is seeded so it is never its own candidate, and a file both open and in
  // the folder is tried once.
  std::set<std::string> seen = {key};
  for (const std::string& candidate : candidates) {
    if (!seen.insert(ScriptFileKey(candidate)).second) continue;
    std::set<std::string> reached = reach.From(candidate);
    if (reached.contains(key)) includers.emplace_back(candidate, std::move(reached));
  }
  std::vector<std::string> mains;
  for (const auto& includer : includers) {
    const std::string candidateKey = ScriptFileKey(includer.first);
    // An includer is dropped when another reaches it without being reached back; two that reach
    // each other both stay. Example: GAME.CON includes MOD.CON, which includes USER.CON; for
    // USER.CON both are includers, and MOD.CON is dropped.
    const bool included = std::any_of(includers.begin(), includers.end(), [&](const auto& other) {
      return other.first != includer.first && other.second.contains(candidateKey) &&
             !includer.second.contains(ScriptFileKey(other.first));
    });
    if (!included) mains.push_back(includer.first);
  }
  // No candidate reaches the file, so it is its own main script.
  if (mains.empty()) return script;
  // A stable sort keeps the candidate order among equal preferences: open documents in their given
  // order, then folder files in name order.
  std::stable_sort(mains.begin(), mains.end(), [](const std::string& a, const std::string& b) {
    return Preference(a) < Preference(b);
  });
  return mains.front();
}
