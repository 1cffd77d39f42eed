/*
 * Keeps each file's definitions in `files_`, plus a lower-cased name map whose entries point into
 * those stored vectors. SetFile and RemoveFile unlink a file's entries before its vector is
 * replaced or erased, so no entry outlives its definition. The first definition of a kind is found
 * by scanning a name's entries with Precedes, which ranks files by reading order, then definitions
 * by offset. Revisions come from one counter shared by every index.
 */
#include "analysis/NameIndex.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include "analysis/ScriptWords.h"

std::string_view NameKindWord(NameKind kind) {
  switch (kind) {
    case NameKind::State:
      return "state";
    case NameKind::Action:
      return "action";
    case NameKind::Move:
      return "move";
    case NameKind::Ai:
      return "ai";
    case NameKind::Define:
      return "define";
    case NameKind::Gamevar:
      return "gamevar";
    case NameKind::Gamearray:
      return "gamearray";
  }
  // Reached only for a value outside the listed kinds.
  return "";
}

std::string NameIndex::Key(std::string_view name) {
  std::string key;
  AssignLowerCase(key, name);
  return key;
}

void NameIndex::Revise() {
  // One counter for all indexes, atomic, so indexes revised on different threads still take
  // distinct numbers.
  static std::atomic<uint64_t> last{0};
  revision_ = ++last;
}

bool NameIndex::MoveIfSameNames(int file, std::vector<NameDefinition>& definitions) {
  const auto found = files_.find(file);
  if (found == files_.end()) return false;
  std::vector<NameDefinition>& stored = found->second;
  // Kinds and texts are compared in order, so the same names in a new order count as a change.
  // Only spots are written, in place, so the entries' pointers stay valid and the revision stays.
  if (stored.size() != definitions.size()) return false;
  for (size_t i = 0; i < stored.size(); ++i)
    if (stored[i].kind != definitions[i].kind || stored[i].name != definitions[i].name)
      return false;
  for (size_t i = 0; i < stored.size(); ++i)
    stored[i].spot = definitions[i].spot;
  return true;
}

void NameIndex::SetFile(int file, std::vector<NameDefinition> definitions) {
  if (MoveIfSameNames(file, definitions)) return;
  Revise();
  Unlink(file);
  // Linked after storing, so entries point at elements of the vector held in `files_`; that vector
  // is not resized while linked.
  std::vector<NameDefinition>& stored = files_[file] = std::move(definitions);
  for (const NameDefinition& definition : stored) {
    Named& named = byName_[Key(definition.name)];
    named.entries.push_back({file, &definition});
    named.kinds |= Bit(definition.kind);
  }
}

void NameIndex::RemoveFile(int file) {
  Revise();
  Unlink(file);
  files_.erase(file);
}

void NameIndex::Clear() {
  Revise();
  files_.clear();
  byName_.clear();
  ranks_.clear();
}

void NameIndex::SetReadingOrder(const std::vector<int>& files) {
  ranks_.clear();
  for (size_t rank = 0; rank < files.size(); ++rank)
    ranks_.emplace(files[rank], rank);
}

size_t NameIndex::RankOf(int file) const {
  const auto found = ranks_.find(file);
  // Unlisted files rank after every listed one, ordered among themselves by number: with three
  // files listed, file 7 ranks 10.
  return found == ranks_.end() ? ranks_.size() + size_t(file) : found->second;
}

void NameIndex::Unlink(int file) {
  const auto found = files_.find(file);
  if (found == files_.end()) return;
  // Each name once: a name the file defines many times costs one pass over its entries.
  std::unordered_set<std::string> done;
  for (const NameDefinition& definition : found->second) {
    std::string key = Key(definition.name);
    const auto named = byName_.find(key);
    // Skips names that are not indexed or were already handled for this file.
    if (named == byName_.end() || !done.insert(std::move(key)).second) continue;
    std::vector<Entry>& entries = named->second.entries;
    std::erase_if(entries, [&](const Entry& entry) { return entry.file == file; });
    if (entries.empty()) {
      byName_.erase(named);
      continue;
    }
    // Kinds are recomputed from the remaining entries, since another file may still define the
    // name with the removed kind.
    named->second.kinds = 0;
    for (const Entry& entry : entries)
      named->second.kinds |= Bit(entry.definition->kind);
  }
}

bool NameIndex::Precedes(const Entry& a, const Entry& b) const {
  const size_t rankA = RankOf(a.file), rankB = RankOf(b.file);
  // Within one file the lower offset wins; across files, reading order decides regardless of
  // offset.
  return rankA != rankB ? rankA < rankB : a.definition->spot.offset < b.definition->spot.offset;
}

NameIndex::Entry NameIndex::FirstOf(const Named& named, NameKind kind) const {
  // A null definition marks that none of the kind has been found yet; it is also the "not defined"
  // answer.
  Entry first{0, nullptr};
  for (const Entry& entry : named.entries)
    if (entry.definition->kind == kind && (!first.definition || Precedes(entry, first)))
      first = entry;
  return first;
}

NameIndex::Entry NameIndex::First(NameKind kind, std::string_view name) const {
  AssignLowerCase(key_, name);
  const auto named = byName_.find(key_);
  return named == byName_.end() ? Entry{0, nullptr} : FirstOf(named->second, kind);
}

bool NameIndex::Defines(NameKind kind, std::string_view name) const {
  AssignLowerCase(key_, name);
  const auto named = byName_.find(key_);
  return named != byName_.end() && (named->second.kinds & Bit(kind));
}

bool NameIndex::DefinesAny(std::string_view name) const {
  AssignLowerCase(key_, name);
  return byName_.contains(key_);
}

const std::vector<NameDefinition>& NameIndex::NamesOf(int file) const {
  // A static empty list, so an unknown file still gets a valid reference.
  static const std::vector<NameDefinition> none;
  const auto found = files_.find(file);
  return found == files_.end() ? none : found->second;
}
