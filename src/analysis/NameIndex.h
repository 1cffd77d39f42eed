#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/CheckFinding.h"

// The kinds of names a script defines at its top level.
enum class NameKind { State, Action, Move, Ai, Define, Gamevar, Gamearray };

// "state", "action", ...: the word that defines a name of the kind.
std::string_view NameKindWord(NameKind kind);

// A name as a script defines it.
struct NameDefinition {
  NameKind kind;
  std::string name;  // as written
  TextSpot spot;     // of the name
};

// The names defined across a main script and the files it includes, looked up ignoring case.
// Each file's names are replaced as a whole when that file changes. Files are numbered by the
// caller; the first definition of a name is the one of the file read first (SetReadingOrder),
// then the lowest offset.
class NameIndex {
 public:
  struct Entry {
    int file;
    const NameDefinition* definition;
  };

  NameIndex() = default;
  // Entries point into the stored definitions: moving keeps them, a copy would not.
  NameIndex(const NameIndex&) = delete;
  NameIndex& operator=(const NameIndex&) = delete;
  NameIndex(NameIndex&&) = default;
  NameIndex& operator=(NameIndex&&) = default;

  // Replaces the names of a file. When only their places moved (the same kinds and texts in
  // the same order, as after most edits), the stored definitions take the new places and the
  // index stays as it is.
  void SetFile(int file, std::vector<NameDefinition> definitions);
  void RemoveFile(int file);
  void Clear();
  // The files in the order the game reads them; files not listed come last.
  void SetReadingOrder(const std::vector<int>& files);

  // Changes whenever a name is added, removed or renamed, and only then; no two indexes share
  // a revision, so a reader can tell whether the names it took are still the ones held.
  uint64_t Revision() const { return revision_; }

  // The first definition of a name of that kind, or an entry with a null definition.
  Entry First(NameKind kind, std::string_view name) const;
  bool Defines(NameKind kind, std::string_view name) const;
  // Whether any kind defines the name.
  bool DefinesAny(std::string_view name) const;
  // The names of a file, in text order.
  const std::vector<NameDefinition>& NamesOf(int file) const;
  // Every definition of every file, in no particular order: onDefinition(definition).
  template <typename OnDefinition>
  void ForEachDefinition(OnDefinition onDefinition) const {
    for (const auto& [file, definitions] : files_)
      for (const NameDefinition& definition : definitions)
        onDefinition(definition);
  }
  // Every definition of a name that one of its kind came before: onLater(later, first).
  template <typename OnLater>
  void ForEachLater(OnLater onLater) const;

 private:
  // The name in lower case: the lookup key.
  static std::string Key(std::string_view name);
  static uint8_t Bit(NameKind kind) { return uint8_t(1u << unsigned(kind)); }
  void Unlink(int file);
  // Moves the stored names of a file to new places when the names themselves are the same.
  bool MoveIfSameNames(int file, std::vector<NameDefinition>& definitions);
  void Revise();
  size_t RankOf(int file) const;
  bool Precedes(const Entry& a, const Entry& b) const;
  // The definitions of one name in lower case, and the kinds among them.
  struct Named {
    std::vector<Entry> entries;
    uint8_t kinds = 0;
  };
  Entry FirstOf(const Named& named, NameKind kind) const;

  std::unordered_map<int, std::vector<NameDefinition>> files_;
  // Every definition of a name, any kind, any file.
  std::unordered_map<std::string, Named> byName_;
  std::unordered_map<int, size_t> ranks_;
  uint64_t revision_ = 0;
  // Reused for lookups so that a key costs no allocation.
  mutable std::string key_;
};

template <typename OnLater>
void NameIndex::ForEachLater(OnLater onLater) const {
  for (const auto& [key, named] : byName_) {
    if (named.entries.size() < 2) continue;
    for (unsigned kind = 0; kind < 8; ++kind) {
      if (!(named.kinds & (1u << kind))) continue;
      const Entry first = FirstOf(named, NameKind(kind));
      for (const Entry& entry : named.entries)
        if (entry.definition->kind == NameKind(kind) && entry.definition != first.definition)
          onLater(entry, first);
    }
  }
}
