#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/TextMatcher.h"
#include "definition/CDefinition.h"

// The definition's primitive names, indexed for the keyword scan (letter case ignored).
// Primitives with an empty name take part in no search.
class KeywordIndex {
 public:
  explicit KeywordIndex(const CDefinition& definition);

  // True while the definition holds the same primitives with the same names.
  bool IsCurrent(const CDefinition& definition) const;

  const TextMatcher& Names() const { return names_; }
  const std::shared_ptr<CPrimitive>& PrimitiveOf(int pattern) const { return named_[pattern]; }

 private:
  struct PrimitiveState {
    const CPrimitive* primitive;
    std::string name;
    bool operator==(const PrimitiveState&) const = default;
  };

  std::vector<PrimitiveState> indexed_;
  std::vector<std::shared_ptr<CPrimitive>> named_;
  TextMatcher names_;
};
