#pragma once

#include <memory>
#include <string>

#include "definition/CDefinition.h"

// A small language for window tests: "actor NAME ... enda" and "useractor NAME ... enda"
// (category "Actors", images 1 and 2), "state NAME ... ends" (category "States", image 3),
// "event NAME ... endevent" (category "Game Events", added by AddEventStructure) and
// "notes ... endnotes" (a structure without primitive, image 4).
inline std::shared_ptr<CStructure> AddStructure(CDefinition& definition, const std::string& name,
                                                const std::string& category, const std::string& end,
                                                int imageId) {
  std::shared_ptr<CPrimitive> primitive;
  if (!category.empty()) {
    primitive = std::make_shared<CPrimitive>();
    primitive->SetPrimitiveName(name);
    primitive->SetCategory(category);
    auto parameter = std::make_shared<CParameter>();
    parameter->SetParameterName("name");
    primitive->Parameters().Add(parameter);
    definition.Primitives().Add(primitive);
  }
  auto structure = std::make_shared<CStructure>();
  structure->SetStructureName(name);
  structure->SetImageID(imageId);
  structure->SetPrimitive(primitive);
  definition.Structures().Add(structure);
  auto begin = std::make_shared<CToken>();
  begin->SetText(name);
  begin->SetTokenType(0);
  begin->SetBeginsOnNewLine(true);
  begin->SetStructure(structure);
  definition.Tokens().Add(begin);
  auto finish = std::make_shared<CToken>();
  finish->SetText(end);
  finish->SetTokenType(1);
  finish->SetStructure(structure);
  definition.Tokens().Add(finish);
  return structure;
}

inline void FillTestDefinition(CDefinition& definition) {
  AddStructure(definition, "actor", "Actors", "enda", 1);
  AddStructure(definition, "useractor", "Actors", "enda", 2);
  AddStructure(definition, "state", "States", "ends", 3);
  AddStructure(definition, "notes", "", "endnotes", 4);
}

inline void AddEventStructure(CDefinition& definition) {
  AddStructure(definition, "onevent", "Game Events", "endevent", 5);
}

// Three blocks: actor APLAYER, state jump, a notes block.
inline const char* const kTestScript =
    "actor APLAYER 0\r\n  ifrnd 4 quote 1\r\nenda\r\n\r\nstate jump\r\n  move 0\r\nends\r\n"
    "notes\r\n  a note\r\nendnotes\r\n";
