#include "analysis/KeywordIndex.h"

KeywordIndex::KeywordIndex(const CDefinition& definition) {
  std::vector<TextMatcher::Pattern> patterns;
  for (const auto& primitive : definition.Primitives()) {
    indexed_.push_back({primitive.get(), primitive->PrimitiveName()});
    if (primitive->PrimitiveName().empty()) continue;
    named_.push_back(primitive);
    const char first = primitive->PrimitiveName().front();
    if (first == '\r' || first == '\n') nameBeginsWithBreak_ = true;
    patterns.push_back({primitive->PrimitiveName(), true});
  }
  names_ = TextMatcher(std::move(patterns));
}

bool KeywordIndex::IsCurrent(const CDefinition& definition) const {
  if (static_cast<size_t>(definition.Primitives().Count()) != indexed_.size()) return false;
  size_t i = 0;
  for (const auto& primitive : definition.Primitives()) {
    const PrimitiveState& state = indexed_[i++];
    if (state.primitive != primitive.get() || state.name != primitive->PrimitiveName())
      return false;
  }
  return true;
}

bool KeywordIndex::BeginsInLineBreak(std::string_view text) const {
  std::string head = "\r\n";
  head.append(text.substr(0, names_.MaxLength()));
  bool begins = false;
  for (size_t start : {0, 1})
    names_.ForEachMatchAt(head, start, [&](int) { begins = true; });
  return begins;
}
