/*
 * Checks a main script and every file its includes reach, then keeps the findings current as files
 * change. Check resets all state and loads the main file, while Update rescans one held file. Both
 * then run Walk, which follows the includes depth-first to fix the reading order, reads newly
 * reached files and drops the ones no longer reached. After that comes Judge, which turns the
 * stored scans and the shared NameIndex into findings sorted by file, line and column. Files are
 * keyed by ScriptFileKey and numbered once on loading. The name index refers to them by number,
 * and byNumber_ maps back.
 */
#include "analysis/ScriptChecker.h"

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <unordered_set>

#include "analysis/IncludeResolver.h"
#include "analysis/ScriptWords.h"

namespace {

// Only these kinds are reported when defined twice; a repeated define or other kind gives no
// finding.
bool IsDuplicateKind(NameKind kind) {
  return kind == NameKind::State || kind == NameKind::Action || kind == NameKind::Move ||
         kind == NameKind::Ai || kind == NameKind::Gamevar || kind == NameKind::Gamearray;
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

ScriptChecker::ScriptChecker(const CDefinition& definition, ScriptReader reader)
    : vocabulary_(definition), reader_(std::move(reader)) {}

// All state is cleared first, so nothing from an earlier script remains. nextNumber_ is not reset,
// so file numbers keep growing across checks. An unreadable main script leaves order_ empty and
// gets one error with a default spot.
void ScriptChecker::Check(const std::string& mainScript) {
  files_.clear();
  names_.Clear();
  order_.clear();
  findings_.clear();
  mainPath_ = mainScript;
  mainKey_ = ScriptFileKey(mainScript);
  if (!Load(mainKey_, mainScript)) {
    findings_.push_back({CheckFinding::Severity::Error, mainScript, {}, "cannot read the script"});
    return;
  }
  Walk();
  Judge();
}

// Store replaces the file's definitions in the name index under its existing number before Walk.
// That way Walk sees the file's new includes, and Judge sees its new names.
bool ScriptChecker::Update(const std::string& path, std::string_view text) {
  const auto found = files_.find(ScriptFileKey(path));
  if (found == files_.end()) return false;
  Store(found->second, text);
  Walk();
  Judge();
  return true;
}

// A failed read adds no entry to files_ and uses up no number.
bool ScriptChecker::Load(const std::string& key, const std::string& path) {
  const std::optional<std::string> text = reader_(path);
  if (!text) return false;
  File& file = files_[key];
  file.number = nextNumber_++;
  file.path = path;
  Store(file, *text);
  return true;
}

void ScriptChecker::Store(File& file, std::string_view text) {
  // The definitions are moved into the name index. The includes, uses, faults and unknown words
  // stay in the scan for Walk and Judge.
  file.scan = ScanScript(text, vocabulary_);
  names_.SetFile(file.number, std::move(file.scan.definitions));
}

void ScriptChecker::Walk() {
  order_.clear();
  includeFindings_.clear();
  includeMissing_ = false;
  std::vector<std::string> reading;
  // `reading` holds the chain of files currently open, from the main file down. Visit uses it to
  // tell a cycle from a file that was already read.
  Visit(mainKey_, reading);
  // Files no include reaches any more leave the set.
  const std::unordered_set<std::string> reached(order_.begin(), order_.end());
  // Erasing a file also removes its definitions from the name index, so its names stop counting as
  // defined. This happens before byNumber_ is rebuilt, so no stored pointer refers to an erased
  // file.
  for (auto file = files_.begin(); file != files_.end();) {
    if (reached.contains(file->first)) {
      ++file;
      continue;
    }
    names_.RemoveFile(file->second.number);
    file = files_.erase(file);
  }
  std::vector<int> numbers;
  byNumber_.clear();
  for (const std::string& key : order_) {
    const File& file = files_.at(key);
    numbers.push_back(file.number);
    byNumber_[file.number] = &file;
  }
  // The index gets the numbers in reading order; JudgeDuplicates relies on it to decide which
  // definition is the first.
  names_.SetReadingOrder(numbers);
}

void ScriptChecker::Visit(const std::string& key, std::vector<std::string>& reading) {
  // A file enters order_ before its includes, so the order is depth-first preorder. For example,
  // if main includes a and b, and a includes b, the order is main, a, b, and main's include of b
  // is then skipped.
  reading.push_back(key);
  order_.push_back(key);
  // This reference stays valid while Load inserts other files, because unordered_map keeps its
  // elements in place on insertion.
  File& file = files_.at(key);
  file.included.clear();
  for (const ScriptScan::Include& include : file.scan.includes) {
    auto warn = [&](CheckFinding::Severity severity, std::string message) {
      includeFindings_.push_back({severity, file.path, include.spot, std::move(message)});
    };
    const auto path = IncludeResolver::Resolve(include.written, file.path, mainPath_);
    if (!path) {
      warn(CheckFinding::Severity::Warning,
           "include file " + Quoted(include.written) + " not found");
      includeMissing_ = true;
      continue;
    }
    const std::string target = ScriptFileKey(*path);
    // Every resolved target is recorded, including a cycle or an already-read file, so
    // FilesReachedFrom can follow it.
    file.included.push_back(target);
    // A target still in `reading` would include itself again; for example, a.con including main
    // while main is being read.
    if (std::find(reading.begin(), reading.end(), target) != reading.end()) {
      warn(CheckFinding::Severity::Error,
           "include cycle: " + Quoted(FileName(*path)) + " is still being read");
      continue;
    }
    if (std::find(order_.begin(), order_.end(), target) != order_.end()) continue;
    // A file already held, from an earlier walk, is not read again; its stored scan is reused.
    if (!files_.contains(target) && !Load(target, *path)) {
      warn(CheckFinding::Severity::Warning, "cannot read include file " + Quoted(*path));
      includeMissing_ = true;
      continue;
    }
    Visit(target, reading);
  }
  reading.pop_back();
}

bool ScriptChecker::IsDefined(const ScriptScan::Use& use) const {
  // A define of the same name satisfies a use of any kind.
  return names_.Defines(use.kind, use.name) || names_.Defines(NameKind::Define, use.name);
}

std::string ScriptChecker::Key(const ScriptScan::Use& use) {
  // The name is lower-cased, then a newline and the kind word are appended. Names differing only
  // in case therefore share a key, and the newline keeps the name and the kind apart.
  std::string key;
  AssignLowerCase(key, use.name);
  key += '\n';
  key += NameKindWord(use.kind);
  return key;
}

namespace {

// The edit distance of two names ignoring case, or more than `most` when it is larger.
size_t SpellingDistance(std::string_view a, std::string_view b, size_t most) {
  // The case-insensitive Levenshtein distance, computed in one row. `diagonal` holds the previous
  // row's value at j - 1. For example, "ammo" and "amo" are at distance 1.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    size_t smallest = row[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1,
                         diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
      smallest = std::min(smallest, row[j]);
    }
    // A row's smallest value never shrinks in later rows, so once it exceeds `most` the final
    // distance must exceed it too.
    if (smallest > most) return most + 1;
  }
  return row[b.size()];
}

// Also lower-cases the name, so "RPG_AMMO" and "rpgammo" both give "rpgammo".
std::string WithoutUnderscores(std::string_view name) {
  std::string kept;
  for (char c : name)
    if (c != '_') kept += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  return kept;
}

}  // namespace

// The gathered pointers refer to names in the index, which may have changed since the last
// judging, so everything is rebuilt after Clear.
void ScriptChecker::GamevarSpelling::Clear() {
  gamevars_.clear();
  built_ = false;
  answered_.clear();
}

const std::string* ScriptChecker::GamevarSpelling::Near(std::string_view name,
                                                        const NameIndex& names) {
  // The gamevar list is gathered on the first call of a judging only.
  if (!built_) {
    names.ForEachDefinition([&](const NameDefinition& definition) {
      if (definition.kind == NameKind::Gamevar) gamevars_.push_back(&definition.name);
    });
    built_ = true;
  }
  // Every asked name is cached, including the names that get no answer, so a name used many times
  // is compared once.
  const auto [answer, isNew] = answered_.emplace(std::string(name), nullptr);
  if (!isNew) return answer->second;
  // Short names are too easily near another; names that differ only in their underscores
  // (RPGAMMO, RPG_AMMO) are a define and a gamevar named after it.
  constexpr size_t kMost = 1;
  if (name.size() < 5) return nullptr;
  for (const std::string* gamevar : gamevars_) {
    const size_t longer = std::max(gamevar->size(), name.size());
    // The edit distance is at least the difference in length, so longer gaps are skipped without
    // computing it.
    if (longer - std::min(gamevar->size(), name.size()) > kMost) continue;
    if (SpellingDistance(name, *gamevar, kMost) > kMost) continue;
    // For example, "ammount" against the gamevar "amount" is suggested, while "RPGAMMO" against
    // "RPG_AMMO" is not. The first gamevar in the index's order that qualifies wins.
    if (WithoutUnderscores(name) != WithoutUnderscores(*gamevar))
      return answer->second = gamevar;
  }
  return nullptr;
}

void ScriptChecker::Judge() {
  gamevarSpelling_.Clear();
  // A block that lost its end marker hides the definition that follows it: the names such
  // definitions would give are reported there, not at every use.
  lostBegins_.clear();
  for (const std::string& key : order_)
    for (const ScriptScan::Use& use : files_.at(key).scan.uses)
      if (!use.missingEnd.empty() && !IsDefined(use)) lostBegins_.insert(Key(use));
  // Include findings are kept apart from the other findings, so they survive a judging that runs
  // without a new walk.
  findings_ = includeFindings_;
  for (const std::string& key : order_)
    JudgeFile(files_.at(key));
  JudgeDuplicates();
  std::sort(findings_.begin(), findings_.end(), [](const CheckFinding& a, const CheckFinding& b) {
    return std::tie(a.file, a.spot.line, a.spot.column) <
           std::tie(b.file, b.spot.line, b.spot.column);
  });
}

void ScriptChecker::JudgeFile(const File& file) {
  using Severity = CheckFinding::Severity;
  for (const ScriptScan::Fault& fault : file.scan.faults)
    Add(file, fault.warning ? Severity::Warning : Severity::Error, fault.spot, fault.message);
  // An undefined name may be defined in an include that is missing: then it is only a warning.
  const Severity undefined = includeMissing_ ? Severity::Warning : Severity::Error;
  for (const ScriptScan::Use& use : file.scan.uses) {
    if (use.kind == NameKind::Gamevar || use.kind == NameKind::Gamearray) {
      JudgeVariable(file, use, undefined);
      continue;
    }
    if (IsDefined(use)) continue;
    // The use that lost its end marker is reported once, as an error at its begin, with the scan's
    // message. Other uses with the same key stay silent.
    if (!use.missingEnd.empty())
      Add(file, Severity::Error, use.begin, use.missingEnd);
    else if (!lostBegins_.contains(Key(use)))
      Add(file, undefined, use.spot,
          "undefined " + std::string(NameKindWord(use.kind)) + " " + Quoted(use.name));
  }
  // A word is reported only when no kind of definition holds that name.
  for (const ScriptScan::Word& word : file.scan.unknownWords)
    if (!names_.DefinesAny(word.text))
      Add(file, Severity::Warning, word.spot, "unknown word " + Quoted(word.text));
}

// EDuke32 reads a value from a gamevar, a define or a name the game defines itself, and
// writes only gamevars.
void ScriptChecker::JudgeVariable(const File& file, const ScriptScan::Use& use,
                                  CheckFinding::Severity undefined) {
  // Without the game's own names, an undeclared variable cannot be told apart, so no finding is
  // made.
  if (!vocabulary_.KnowsBuiltInNames()) return;
  // A name read may be a define of an include that is missing.
  const bool mayBeMissing = includeMissing_ && !use.writes;
  if (use.kind == NameKind::Gamearray) {
    if (!names_.Defines(NameKind::Gamearray, use.name) &&
        !vocabulary_.IsBuiltInVariable(use.name) && !mayBeMissing)
      Add(file, undefined, use.spot, "undeclared gamearray " + Quoted(use.name));
    return;
  }
  if (names_.Defines(NameKind::Gamevar, use.name) || vocabulary_.IsBuiltInVariable(use.name))
    return;
  // Reading a define or built-in constant is accepted; writing one is an error, even when an
  // include is missing.
  if (names_.Defines(NameKind::Define, use.name) || vocabulary_.IsBuiltInConstant(use.name)) {
    if (use.writes)
      Add(file, CheckFinding::Severity::Error, use.spot,
          "cannot write to the constant " + Quoted(use.name));
    return;
  }
  // A name that is defined only as some other kind gives no finding here.
  if (names_.DefinesAny(use.name)) return;
  // Writes always reach this point, because for a write mayBeMissing is false.
  if (!mayBeMissing) {
    Add(file, undefined, use.spot, "undeclared gamevar " + Quoted(use.name));
    return;
  }
  // With an include missing, a name nothing defines is most likely its define; one that
  // differs from a declared gamevar by one letter is a misspelling all the same.
  if (const std::string* near = gamevarSpelling_.Near(use.name, names_))
    Add(file, CheckFinding::Severity::Error, use.spot,
        "undeclared gamevar " + Quoted(use.name) + ": did you mean " + Quoted(*near) + "?");
}

void ScriptChecker::JudgeDuplicates() {
  names_.ForEachLater([&](const NameIndex::Entry& later, const NameIndex::Entry& first) {
    if (!IsDuplicateKind(later.definition->kind)) return;
    const File& file = *byNumber_.at(later.file);
    const File& firstFile = *byNumber_.at(first.file);
    const std::string where =
        (first.file == later.file ? "line " : FileName(firstFile.path) + ":") +
        std::to_string(first.definition->spot.line);
    Add(file, CheckFinding::Severity::Warning, later.definition->spot,
        std::string(NameKindWord(later.definition->kind)) + " " + Quoted(later.definition->name) +
            " is already defined at " + where);
  });
}

void ScriptChecker::Add(const File& file, CheckFinding::Severity severity, const TextSpot& spot,
                        std::string message) {
  findings_.push_back({severity, file.path, spot, std::move(message)});
}

bool ScriptChecker::Holds(const std::string& path) const {
  return files_.contains(ScriptFileKey(path));
}

// Each path is the spelling under which the file was first loaded, not the key.
std::vector<std::string> ScriptChecker::Files() const {
  std::vector<std::string> paths;
  for (const std::string& key : order_)
    paths.push_back(files_.at(key).path);
  return paths;
}

// Breadth-first over the recorded includes; `seen` stops a cycle from being followed twice. A path
// the set does not hold gives an empty list.
std::vector<std::string> ScriptChecker::FilesReachedFrom(const std::string& path) const {
  std::vector<std::string> keys = {ScriptFileKey(path)};
  if (!files_.contains(keys.front())) return {};
  std::unordered_set<std::string> seen(keys.begin(), keys.end());
  for (size_t next = 0; next < keys.size(); ++next)
    for (const std::string& included : files_.at(keys[next]).included)
      if (files_.contains(included) && seen.insert(included).second) keys.push_back(included);
  std::vector<std::string> paths;
  for (const std::string& key : keys)
    paths.push_back(files_.at(key).path);
  return paths;
}

// Findings are matched by the stored path, so they come back already sorted by line and column.
std::vector<CheckFinding> ScriptChecker::FindingsOf(const std::string& path) const {
  const auto found = files_.find(ScriptFileKey(path));
  std::vector<CheckFinding> findings;
  if (found == files_.end()) return findings;
  for (const CheckFinding& finding : findings_)
    if (finding.file == found->second.path) findings.push_back(finding);
  return findings;
}
