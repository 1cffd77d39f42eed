/*
 * Builds the name matcher from the definition's primitives and keeps each primitive's pointer and
 * name, so IsCurrent can tell when the index must be rebuilt.
 */
#include "analysis/KeywordIndex.h"

KeywordIndex::KeywordIndex(const CDefinition& definition) {
  std::vector<TextMatcher::Pattern> patterns;
  for (const auto& primitive : definition.Primitives()) {
    indexed_.push_back({primitive.get(), primitive->PrimitiveName()});
    // Unnamed primitives stay in `indexed_`, so their renames are noticed, but `named_` and the
    // patterns stay parallel: pattern i is named_[i].
    if (primitive->PrimitiveName().empty()) continue;
    named_.push_back(primitive);
    patterns.push_back({primitive->PrimitiveName(), true});
  }
  names_ = TextMatcher(std::move(patterns));
}

bool KeywordIndex::IsCurrent(const CDefinition& definition) const {
  // The count is compared first, then each pair in order, so a rename, reorder or replaced
  // primitive makes the index stale.
  if (static_cast<size_t>(definition.Primitives().Count()) != indexed_.size()) return false;
  size_t i = 0;
  for (const auto& primitive : definition.Primitives()) {
    const PrimitiveState& state = indexed_[i++];
    if (state.primitive != primitive.get() || state.name != primitive->PrimitiveName())
      return false;
  }
  return true;
}
