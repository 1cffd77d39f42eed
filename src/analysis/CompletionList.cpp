/*
 * Builds the sorted completion candidates from the definition's primitives and the script's names,
 * and answers prefix queries over them. Each source is sorted and deduplicated on its own by
 * Sorted, then Merge joins the two into parallel items_ and keys_ vectors. Every setter ends in
 * Merge, so the merged order is rebuilt after each change. Matching binary-searches keys_ and
 * returns a span into items_, which stays valid only until the next setter call.
 */
#include "analysis/CompletionList.h"

#include <algorithm>
#include <tuple>

namespace {

// Letters compared as capitals: the order in which a list that ignores case (Scintilla's among
// them) looks its entries up; "_" then sorts after the letters.
void AssignUpperCase(std::string& out, std::string_view text) {
  // Only ASCII a to z are raised; other bytes keep their value.
  out.assign(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
}

}  // namespace

CompletionKind CompletionKindOf(NameKind kind) {
  switch (kind) {
    case NameKind::State:
      return CompletionKind::State;
    case NameKind::Action:
      return CompletionKind::Action;
    case NameKind::Move:
      return CompletionKind::Move;
    case NameKind::Ai:
      return CompletionKind::Ai;
    case NameKind::Define:
      return CompletionKind::Define;
    // A game array completes with the same kind as a game variable.
    case NameKind::Gamevar:
    case NameKind::Gamearray:
      return CompletionKind::Gamevar;
  }
  // Reached only for a value outside the listed enumerators.
  return CompletionKind::Define;
}

CompletionList::Keyed CompletionList::KeyedOf(std::string text, CompletionKind kind) {
  // The key is read from item.text because `text` has already been moved into the item.
  Keyed keyed{{}, {std::move(text), kind}};
  AssignUpperCase(keyed.key, keyed.item.text);
  return keyed;
}

bool CompletionList::Before(const Keyed& a, const Keyed& b) {
  // Equal keys fall back to the exact text, so "ABC" sorts before "abc" (by byte order), then to
  // the kind.
  return std::tie(a.key, a.item.text, a.item.kind) < std::tie(b.key, b.item.text, b.item.kind);
}

std::vector<CompletionList::Keyed> CompletionList::Sorted(std::vector<Keyed> entries) {
  std::sort(entries.begin(), entries.end(), Before);
  // Sorting puts identical items next to each other, so unique drops them; the same text with
  // another kind is kept.
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Keyed& a, const Keyed& b) { return a.item == b.item; }),
                entries.end());
  return entries;
}

void CompletionList::SetPrimitives(const CDefinition& definition) {
  std::vector<Keyed> entries;
  for (const auto& primitive : definition.Primitives())
    if (!primitive->PrimitiveName().empty())
      entries.push_back(KeyedOf(primitive->PrimitiveName(), CompletionKind::Primitive));
  primitives_ = Sorted(std::move(entries));
  Merge();
}

void CompletionList::SetNames(const NameIndex& names) {
  // An unchanged revision means names_ already holds this index's names, so the rebuild is
  // skipped.
  if (namesRevision_ == names.Revision()) return;
  namesRevision_ = names.Revision();
  std::vector<Keyed> entries;
  names.ForEachDefinition([&](const NameDefinition& definition) {
    entries.push_back(KeyedOf(definition.name, CompletionKindOf(definition.kind)));
  });
  names_ = Sorted(std::move(entries));
  Merge();
}

void CompletionList::SetNames(const std::vector<NameDefinition>& names) {
  // Cleared so that a later SetNames from an index always rebuilds.
  namesRevision_.reset();
  std::vector<Keyed> entries;
  entries.reserve(names.size());
  for (const NameDefinition& definition : names)
    entries.push_back(KeyedOf(definition.name, CompletionKindOf(definition.kind)));
  names_ = Sorted(std::move(entries));
  Merge();
}

void CompletionList::Merge() {
  items_.clear();
  keys_.clear();
  items_.reserve(primitives_.size() + names_.size());
  keys_.reserve(primitives_.size() + names_.size());
  auto take = [this](const Keyed& keyed) {
    items_.push_back(keyed.item);
    keys_.push_back(keyed.key);
  };
  auto primitive = primitives_.begin();
  auto name = names_.begin();
  // A two-way merge of the sorted lists. Across the lists no item is identical, because primitives
  // alone carry the Primitive kind, so no duplicates arise here.
  while (primitive != primitives_.end() || name != names_.end()) {
    const bool primitiveFirst =
        name == names_.end() || (primitive != primitives_.end() && Before(*primitive, *name));
    take(primitiveFirst ? *primitive++ : *name++);
  }
}

std::span<const CompletionItem> CompletionList::Matching(std::string_view prefix) const {
  std::string upper;
  AssignUpperCase(upper, prefix);
  // A key sorts before the stretch when its beginning does, after it when its beginning does.
  const auto first = std::lower_bound(
      keys_.begin(), keys_.end(), upper,
      [](const std::string& key, const std::string& p) { return key.compare(0, p.size(), p) < 0; });
  const auto last = std::upper_bound(
      first, keys_.end(), upper,
      [](const std::string& p, const std::string& key) { return key.compare(0, p.size(), p) > 0; });
  return {items_.data() + (first - keys_.begin()), size_t(last - first)};
}
