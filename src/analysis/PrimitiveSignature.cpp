/*
 * Builds the written form of a primitive for call tips and hovers, and works out from the text
 * before the caret which primitive's parameter is being typed. PrimitiveSignature assembles its
 * text once in the constructor and records where each parameter stands in it. SignatureFinder
 * indexes the definition's primitives by exact name once. Find then walks the line's words from
 * the end and asks Primitive about each finished word.
 */
#include "analysis/PrimitiveSignature.h"

#include "analysis/CaretContext.h"

std::string_view ParameterTypeName(int dataType) {
  switch (dataType) {
    case kTypeNumber:
      return "number";
    case kTypeFlag:
      return "flag";
    case kTypeChoice:
      return "choice";
    default:
      return "text";
  }
}

// Each span starts after the separating blank and includes any brackets. For "spawn" with one
// parameter "tile" of text type, the text becomes "spawn tile: text" and the span is {6, 16}.
PrimitiveSignature::PrimitiveSignature(const CPrimitive& primitive)
    : text_(primitive.PrimitiveName()), description_(primitive.Description()) {
  for (const auto& parameter : primitive.Parameters()) {
    text_ += ' ';
    const size_t start = text_.size();
    std::string written = parameter->ParameterName();
    written += ": ";
    written += ParameterTypeName(parameter->DataType());
    text_ += parameter->IsOptional() ? "[" + written + "]" : written;
    spans_.push_back({start, text_.size()});
  }
}

PrimitiveSignature::Span PrimitiveSignature::ParameterSpan(size_t index) const {
  // An index past the last parameter gives the empty span, so callers need no bounds check.
  return index < spans_.size() ? spans_[index] : Span{};
}

std::string PrimitiveSignature::CallTip() const {
  return description_.empty() ? text_ : text_ + "\n" + description_;
}

std::string PrimitiveHover(const CPrimitive& primitive) {
  std::string hover = PrimitiveSignature(primitive).CallTip();
  if (!primitive.DukeVersion().empty()) hover += "\nVersion: " + primitive.DukeVersion();
  return hover;
}

SignatureFinder::SignatureFinder(const CDefinition& definition) {
  // The map's keys view the primitives' names, which the map's own pointers keep alive.
  for (const auto& primitive : definition.Primitives())
    if (!primitive->PrimitiveName().empty()) byName_.emplace(primitive->PrimitiveName(), primitive);
}

// The lookup uses exact letter case, so "Spawn" does not find "spawn".
std::shared_ptr<CPrimitive> SignatureFinder::Primitive(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

std::optional<SignatureFinder::Place> SignatureFinder::Find(std::string_view line) const {
  // The words after the primitive, the one being typed among them: it counts as a parameter
  // passed only once a blank ends it.
  const bool afterBlank = !line.empty() && !IsCompletionWordChar(line.back());
  size_t words = 0;
  // `words` counts the words passed so far, from the end. The loop stops at the start of the line,
  // or when only blanks remain before `end`.
  for (size_t end = line.size(); end > 0; ++words) {
    while (end > 0 && !IsCompletionWordChar(line[end - 1]))
      --end;
    size_t start = end;
    while (start > 0 && IsCompletionWordChar(line[start - 1]))
      --start;
    if (start == end) break;
    // The word under the caret is being typed, not yet a command.
    const bool typing = end == line.size();
    // Only the nearest finished word that names a primitive is taken. Words before it are never
    // looked at.
    if (auto primitive = typing ? nullptr : Primitive(line.substr(start, end - start))) {
      // Trace of "spawn 12 ": "12" is word 0 and is finished, so "spawn" is found as word 1 and
      // gives parameter 1. In "spawn 12", "12" is still being typed, so "spawn" as word 1 gives
      // parameter 0.
      const size_t parameter = afterBlank ? words : words - 1;
      // When the caret is past the last parameter, there is no place at all; the search does not
      // go on to an earlier primitive.
      if (parameter >= size_t(primitive->Parameters().Count())) return std::nullopt;
      return Place{std::move(primitive), parameter, start};
    }
    end = start;
  }
  return std::nullopt;
}
