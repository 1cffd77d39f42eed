#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/NameIndex.h"
#include "definition/CDefinition.h"

// What a completion candidate stands for: a primitive of the definition, or a name of one of
// the kinds a script defines.
enum class CompletionKind { Primitive, State, Action, Move, Ai, Define, Gamevar };

CompletionKind CompletionKindOf(NameKind kind);

struct CompletionItem {
  std::string text;
  CompletionKind kind;
  bool operator==(const CompletionItem&) const = default;
};

// The words a script may complete: the definition's primitive names and the script's own
// names, ordered ignoring case (letters as capitals, then by the exact text, then by kind), each
// text and kind once.
// The candidates for a prefix are one stretch of that order, found by two binary searches, so
// their cost does not grow with the script.
class CompletionList {
 public:
  // Replaces the primitives by the definition's (those with a name).
  void SetPrimitives(const CDefinition& definition);
  // Replaces the script's own names by every name the index holds; nothing to do when the
  // index holds the names taken last.
  void SetNames(const NameIndex& names);
  void SetNames(const std::vector<NameDefinition>& names);

  // The candidates that begin with the prefix, letter case ignored, in order.
  std::span<const CompletionItem> Matching(std::string_view prefix) const;
  size_t Size() const { return items_.size(); }

 private:
  struct Keyed {
    std::string key;  // the text in capitals
    CompletionItem item;
  };
  static std::vector<Keyed> Sorted(std::vector<Keyed> entries);
  static Keyed KeyedOf(std::string text, CompletionKind kind);
  static bool Before(const Keyed& a, const Keyed& b);
  // Joins the sorted primitives and names into items_ and keys_.
  void Merge();

  std::vector<Keyed> primitives_;
  std::vector<Keyed> names_;
  std::optional<uint64_t> namesRevision_;  // of the index names_ were taken from
  // The merged order: the items, and their keys at the same places.
  std::vector<CompletionItem> items_;
  std::vector<std::string> keys_;
};
