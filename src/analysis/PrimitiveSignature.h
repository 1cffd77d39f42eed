#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "definition/CDefinition.h"

// "text", "number", "flag" or "choice": the kind of value of a parameter's DataType.
std::string_view ParameterTypeName(int dataType);

// How a primitive is written, for call tips and the hover: its name, then every parameter as
// "name: type", an optional one in square brackets ("spawn tile: text",
// "actor tile: text [strength: number]"), and where each parameter stands in that text.
class PrimitiveSignature {
 public:
  explicit PrimitiveSignature(const CPrimitive& primitive);

  const std::string& Text() const { return text_; }
  size_t ParameterCount() const { return spans_.size(); }
  // [start, end) of the parameter's text in Text(), brackets included ({0, 0} beyond the last).
  struct Span {
    size_t start = 0;
    size_t end = 0;
    bool operator==(const Span&) const = default;
  };
  Span ParameterSpan(size_t index) const;
  const std::string& Description() const { return description_; }
  // The signature with the description on the line below (when there is one).
  std::string CallTip() const;

 private:
  std::string text_;
  std::vector<Span> spans_;
  std::string description_;
};

// The text shown while the mouse rests on a primitive: its signature, its description and the
// game version that knows it.
std::string PrimitiveHover(const CPrimitive& primitive);

// Which primitive's parameters the caret is among, told from the text of its line before it.
// Primitives are named with exact letter case, as the game reads them: a label written in
// capitals ("MONEY") is no command.
class SignatureFinder {
 public:
  explicit SignatureFinder(const CDefinition& definition);

  struct Place {
    std::shared_ptr<CPrimitive> primitive;
    size_t parameter = 0;  // 0-based index of the parameter being typed
    size_t nameStart = 0;  // where the primitive's name begins in the line
  };
  // The last primitive word on the line, when a blank follows it and the caret has not passed
  // its last parameter: "spawn " is at parameter 0, "spawn 12" still, "spawn 12 " at 1.
  std::optional<Place> Find(std::string_view lineBeforeCaret) const;
  // The primitive of that exact name (the first of the definition when several share it).
  std::shared_ptr<CPrimitive> Primitive(std::string_view name) const;

 private:
  std::unordered_map<std::string_view, std::shared_ptr<CPrimitive>> byName_;
};
