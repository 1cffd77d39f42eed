#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definition/LanguageFacts.h"

// The image of a definition file: plain records in file order, with object references
// replaced by names (an empty name: no reference).

struct ParameterRecord {
  std::string name;
  std::string description;
  int dataType = 0;
  int builder = -1;
  bool isOptional = false;
  std::string data;
  bool hasSpaces = false;
};

struct PrimitiveRecord {
  std::string name;
  std::string category;
  std::string description;
  std::string dukeVersion;
  int32_t helpContextId = 0;
  std::vector<ParameterRecord> parameters;
  bool isStandAlone = false;
  // In the language section (older files have none).
  int role = 0;
  std::string operands;
  std::string aliasOf;
  std::string closedBy;
};

struct StructureRecord {
  std::string name;
  std::string description;
  std::string dukeVersion;
  int32_t helpContextId = 0;
  std::string primitiveName;
  int imageId = 0;
};

struct TokenRecord {
  std::string text;
  int tokenType = 0;
  std::string structureName;
  bool isInsideStructure = false;
  bool isCaseSensitive = false;
  bool beginsOnNewLine = false;
};

struct DefinitionRecord {
  std::string author;
  std::string comments;
  std::vector<PrimitiveRecord> primitives;
  std::vector<StructureRecord> structures;
  std::vector<TokenRecord> tokens;
  LanguageFacts language;
};

// The language section follows the record, so that older programs, which ignore bytes after
// it, still read the file: the syntax of every primitive in primitive order, the structure
// members and the built-in names. It is written only when the definition has any of them.
//
// Reads the record from a file's bytes; a damaged file throws FileFormatError naming
// `fileName` and the byte offset. Bytes after the record are ignored unless they begin with
// the language section's mark.
DefinitionRecord DecodeDefinition(const std::string& bytes, const std::string& fileName);
// The file's bytes; an empty list is written as an absent list. A value that does not fit
// its field throws std::out_of_range.
std::string EncodeDefinition(const DefinitionRecord& record);
