/*
 * Finds definitions by walking a script's includes and asking one shared name index. Find walks
 * from the script alone first; only when nothing there matches does it add the main script's files
 * and then each open document's files, and ask again over the longer order. Fresh is the one way
 * to reach a file: it gives the file a number, checks disk time and size when the file is not a
 * document, and rescans it through Scan when stale. SetOpenDocuments and Changed only mark files
 * stale; the rescans happen at the next walk.
 */
#include "analysis/DefinitionFinder.h"

#include <algorithm>
#include <functional>
#include <system_error>
#include <unordered_set>

#include "analysis/IncludeResolver.h"
#include "analysis/MainScript.h"
#include "analysis/ScriptScan.h"
#include "analysis/ScriptWords.h"

namespace fs = std::filesystem;

namespace {

// Searched in this order when no kind is given; it decides only an exact tie in file and offset,
// where the earlier kind wins.
constexpr NameKind kAllKinds[] = {NameKind::State, NameKind::Action, NameKind::Move,
                                  NameKind::Ai,    NameKind::Define, NameKind::Gamevar,
                                  NameKind::Gamearray};

}  // namespace

DefinitionFinder::DefinitionFinder(const CDefinition& definition, ScriptReader reader)
    : vocabulary_(definition), reader_(std::move(reader)) {}

void DefinitionFinder::SetOpenDocuments(std::vector<std::string> paths) {
  // An unchanged list keeps the cached main scripts.
  if (paths == documents_) return;
  std::unordered_set<std::string> keys;
  for (const std::string& path : paths)
    keys.insert(ScriptFileKey(path));
  // A file that becomes or stops being a document is read again from its new source.
  for (auto& [key, file] : files_) {
    const bool document = keys.contains(key);
    if (document != file.document) file.scanned = false;
    file.document = document;
  }
  documents_ = std::move(paths);
  // Main scripts are found with the document list as input, so answers cached under the old list
  // are dropped.
  mainScripts_.clear();
}

void DefinitionFinder::Changed(const std::string& path) {
  const auto found = files_.find(ScriptFileKey(path));
  if (found != files_.end()) found->second.scanned = false;
}

std::optional<DefinitionPlace> DefinitionFinder::Find(const std::string& path,
                                                      std::optional<NameKind> kind,
                                                      std::string_view name) {
  std::vector<const File*> order;
  // The script serves as its own main script here, so its includes resolve beside each includer
  // and then in the script's folder.
  WalkFrom(path, path, order);
  if (auto found = FirstIn(order, kind, name)) return found;
  const std::string& main = MainScriptOf(path);
  // `order` keeps the script's files and WalkFrom passes over them, so they stay ranked ahead of
  // the main script's.
  WalkFrom(main, main, order);
  for (const std::string& document : documents_)
    WalkFrom(document, document, order);
  return FirstIn(order, kind, name);
}

std::optional<std::string> DefinitionFinder::ResolveInclude(const std::string& path,
                                                            std::string_view written) {
  // The script's own folder is tried before the main script's folder.
  if (auto found = IncludeResolver::Resolve(written, path, path)) return found;
  return IncludeResolver::Resolve(written, path, MainScriptOf(path));
}

const DefinitionFinder::File* DefinitionFinder::Fresh(const std::string& path) {
  const std::string key = ScriptFileKey(path);
  // A new key gets a default File; nextNumber_ only grows, so no two files share a number.
  auto [found, added] = files_.try_emplace(key);
  File& file = found->second;
  if (added) {
    file.number = nextNumber_++;
    file.path = path;
    file.document = std::any_of(documents_.begin(), documents_.end(),
                                [&](const std::string& d) { return ScriptFileKey(d) == key; });
  }
  // A document's text comes from the reader, so a document is never checked on disk and may be
  // unsaved or untitled.
  if (!file.document) {
    std::error_code timeError, sizeError;
    const auto time = fs::last_write_time(file.path, timeError);
    const uintmax_t size = fs::file_size(file.path, sizeError);
    // A file that is gone or unreadable drops its names from the index, so no lookup can point
    // into it, and returning null keeps it out of the walk.
    if (timeError || sizeError) {
      names_.RemoveFile(file.number);
      file.scanned = false;
      return nullptr;
    }
    // A file saved again with the same size but a new time is still rescanned.
    if (time != file.time || size != file.size) file.scanned = false;
    file.time = time;
    file.size = size;
  }
  if (!file.scanned) Scan(file);
  return file.scanned ? &file : nullptr;
}

void DefinitionFinder::Scan(File& file) {
  const std::optional<std::string> text = reader_(file.path);
  // With no text, `scanned` stays false, so the file is tried again at its next use.
  if (!text) {
    names_.RemoveFile(file.number);
    file.includes.clear();
    return;
  }
  names_.SetFile(file.number, std::move(ScanScript(*text, vocabulary_).definitions));
  // The game reads `include` whatever the definition file calls a structure.
  file.includes.clear();
  for (ScriptScan::Include& include : ScanIncludes(*text))
    file.includes.push_back(std::move(include.written));
  file.scanned = true;
}

void DefinitionFinder::WalkFrom(const std::string& root, const std::string& mainScript,
                                std::vector<const File*>& order) {
  std::function<void(const std::string&)> visit = [&](const std::string& path) {
    const File* file = Fresh(path);
    // This check also ends include cycles: a file that includes itself, directly or through
    // others, is visited once.
    if (!file || std::find(order.begin(), order.end(), file) != order.end()) return;
    order.push_back(file);
    for (const std::string& include : file->includes)
      if (const auto found = IncludeResolver::Resolve(include, file->path, mainScript))
        visit(*found);
  };
  visit(root);
}

std::optional<DefinitionPlace> DefinitionFinder::FirstIn(const std::vector<const File*>& order,
                                                         std::optional<NameKind> kind,
                                                         std::string_view name) {
  std::vector<int> numbers;
  std::unordered_map<int, const File*> byNumber;
  for (const File* file : order) {
    numbers.push_back(file->number);
    byNumber.emplace(file->number, file);
  }
  names_.SetReadingOrder(numbers);
  auto rank = [&](const NameIndex::Entry& entry) {
    // The position in the walk; a file outside it ranks numbers.size().
    return size_t(std::find(numbers.begin(), numbers.end(), entry.file) - numbers.begin());
  };
  // The index ranks the files outside the order last: an entry there means none inside has it.
  auto firstOf = [&](NameKind of) -> NameIndex::Entry {
    const NameIndex::Entry entry = names_.First(of, name);
    // An entry from a file outside this walk counts as none.
    return entry.definition && rank(entry) < numbers.size() ? entry : NameIndex::Entry{0, nullptr};
  };
  NameIndex::Entry best{0, nullptr};
  if (kind) {
    best = firstOf(*kind);
    // This falls back only when the asked kind is found nowhere in these files, so a define in an
    // earlier file loses to the kind in a later one.
    if (!best.definition) best = firstOf(NameKind::Define);
  } else {
    for (NameKind each : kAllKinds) {
      const NameIndex::Entry entry = firstOf(each);
      // Example: a state in rank 2 and a define in rank 0 gives the define; two kinds in rank 1 at
      // offsets 40 and 12 give the one at 12.
      if (entry.definition && (!best.definition || rank(entry) < rank(best) ||
                               (rank(entry) == rank(best) &&
                                entry.definition->spot.offset < best.definition->spot.offset)))
        best = entry;
    }
  }
  if (!best.definition) return std::nullopt;
  // The entry's file ranks inside the walk, so it is in byNumber.
  return DefinitionPlace{byNumber.at(best.file)->path, *best.definition};
}

const std::string& DefinitionFinder::MainScriptOf(const std::string& path) {
  const std::string key = ScriptFileKey(path);
  const auto known = mainScripts_.find(key);
  // The cache lives until SetOpenDocuments changes the list.
  if (known != mainScripts_.end()) return known->second;
  std::error_code error;
  // An untitled document has no folder to find its main script in.
  const bool onDisk = fs::is_regular_file(path, error);
  // An untitled document is its own main script, so includes fall back to its own folder.
  return mainScripts_[key] = onDisk ? FindMainScript(path, reader_, documents_) : path;
}
