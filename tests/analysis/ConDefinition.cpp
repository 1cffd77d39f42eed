/*
 * Builds small CDefinition objects for tests. Each Add helper creates one primitive, structure or
 * token, sets its fields, appends it to the definition's list and returns the shared pointer so
 * the caller can link it further. MakeConDefinition uses them in a fixed order: first a primitive
 * and a structure for each block, then the begin tokens, then the end tokens. Last come the
 * primitives named in a language reference that are not yet present. ReadFileBytes and
 * ReadPrimitiveNames supply that reference's text.
 */
#include "analysis/ConDefinition.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::shared_ptr<CPrimitive> AddPrimitive(CDefinition& definition, const std::string& name,
                                         const std::vector<std::string>& parameters) {
  auto primitive = std::make_shared<CPrimitive>();
  primitive->SetPrimitiveName(name);
  for (const std::string& parameterName : parameters) {
    auto parameter = std::make_shared<CParameter>();
    parameter->SetParameterName(parameterName);
    // Every parameter built through this helper is marked optional; it has no way to make a
    // required one.
    parameter->SetIsOptional(true);
    primitive->Parameters().Add(parameter);
  }
  definition.Primitives().Add(primitive);
  return primitive;
}

std::shared_ptr<CStructure> AddStructure(CDefinition& definition, const std::string& name,
                                         std::shared_ptr<CPrimitive> primitive) {
  auto structure = std::make_shared<CStructure>();
  structure->SetStructureName(name);
  structure->SetPrimitive(std::move(primitive));
  definition.Structures().Add(structure);
  return structure;
}

std::shared_ptr<CToken> AddToken(CDefinition& definition, const std::string& text, int tokenType,
                                 std::shared_ptr<CStructure> structure, bool caseSensitive,
                                 bool beginsOnNewLine) {
  auto token = std::make_shared<CToken>();
  token->SetText(text);
  token->SetTokenType(tokenType);
  token->SetStructure(std::move(structure));
  token->SetIsCaseSensitive(caseSensitive);
  token->SetBeginsOnNewLine(beginsOnNewLine);
  definition.Tokens().Add(token);
  return token;
}

std::vector<std::string> ReadPrimitiveNames(const std::string& languageFile) {
  std::istringstream lines(ReadFileBytes(languageFile));
  std::vector<std::string> names;
  for (std::string line; std::getline(lines, line);) {
    // Only lines that start with "| `" count, which are table rows whose first cell opens with a
    // back quote; all other lines are skipped.
    if (line.rfind("| `", 0) != 0) continue;
    // The name runs from index 3 up to the next back quote, so "| `ifp` | x" gives "ifp". A row
    // with no closing quote, or with two back quotes side by side, adds nothing.
    const size_t end = line.find('`', 3);
    if (end != std::string::npos && end > 3) names.push_back(line.substr(3, end - 3));
  }
  return names;
}

std::unique_ptr<CDefinition> MakeConDefinition(const std::string& languageFile) {
  auto definition = std::make_unique<CDefinition>();
  struct Block {
    const char* structure;
    const char* begin;
    const char* end;
    std::vector<std::string> parameters;
  };
  // The end marker of Define is CR LF, so a define runs to the end of its own line.
  const Block blocks[] = {
      {"Actor", "actor", "enda", {"tile", "strength", "action", "move", "moveflags"}},
      {"User Actor", "useractor", "enda", {"type", "tile", "strength", "action", "move"}},
      {"State", "state", "ends", {"name"}},
      {"Event", "onevent", "endevent", {"event"}},
      {"Define", "define", "\r\n", {"label", "value"}},
  };
  // Structures are pushed in block order, so structures[i] in the loops below belongs to
  // blocks[i].
  std::vector<std::shared_ptr<CStructure>> structures;
  for (const Block& block : blocks)
    structures.push_back(AddStructure(*definition, block.structure,
                                      AddPrimitive(*definition, block.begin, block.parameters)));
  // Begin tokens get type 0 and keep the defaults: case sensitive and starting a line.
  for (size_t i = 0; i < std::size(blocks); ++i)
    AddToken(*definition, blocks[i].begin, 0, structures[i]);
  // End tokens get type 1, stay case sensitive and are not required to start a line.
  for (size_t i = 0; i < std::size(blocks); ++i)
    AddToken(*definition, blocks[i].end, 1, structures[i], true, false);
  for (const std::string& name : ReadPrimitiveNames(languageFile))
    if (!definition->Primitives().FindItem(name)) AddPrimitive(*definition, name);
  return definition;
}

std::string ReadFileBytes(const std::string& path) {
  // Binary mode keeps the CR LF bytes of the file exactly as stored.
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened throws instead of returning empty text, so a missing reference
  // fails the caller instead of quietly yielding no primitives.
  if (!file) throw std::runtime_error("Cannot read " + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}
