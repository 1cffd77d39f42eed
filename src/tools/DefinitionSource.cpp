#include "tools/DefinitionSource.h"

#include <set>
#include <sstream>

#include "core/ModString.h"
#include "tools/TomlSource.h"

namespace {

const std::initializer_list<const char*> kDataTypeNames = {"text", "number", "flag", "choice"};
const std::initializer_list<const char*> kTokenTypeNames = {"begin", "end"};

// The name of a code, or the number itself for codes without a name.
std::string CodeName(int code, std::initializer_list<const char*> names) {
  if (code < 0 || code >= static_cast<int>(names.size())) return std::to_string(code);
  std::string quoted(1, '"');
  quoted += names.begin()[code];
  return quoted + '"';
}

const char* Bool(bool value) {
  return value ? "true" : "false";
}

void WriteParameter(std::ostream& out, const CParameter& p) {
  out << "\n[[primitive.parameter]]\n"
      << "name = " << TomlString(p.ParameterName()) << "\n"
      << "description = " << TomlString(p.Description()) << "\n"
      << "type = " << CodeName(p.DataType(), kDataTypeNames) << "\n";
  if (p.Builder() != -1) out << "builder = " << p.Builder() << "\n";
  out << "optional = " << Bool(p.IsOptional()) << "\n"
      << "data = " << TomlString(p.Data()) << "\n"
      << "has_spaces = " << Bool(p.HasSpaces()) << "\n";
}

void WritePrimitive(std::ostream& out, const CPrimitive& p) {
  out << "\n[[primitive]]\n"
      << "name = " << TomlString(p.PrimitiveName()) << "\n"
      << "category = " << TomlString(p.Category()) << "\n"
      << "description = " << TomlString(p.Description()) << "\n"
      << "version = " << TomlString(p.DukeVersion()) << "\n"
      << "help_id = " << p.HelpContextID() << "\n"
      << "stand_alone = " << Bool(p.IsStandAlone()) << "\n";
  for (const auto& parameter : p.Parameters())
    WriteParameter(out, *parameter);
}

void WriteStructure(std::ostream& out, const CStructure& s) {
  out << "\n[[structure]]\n"
      << "name = " << TomlString(s.StructureName()) << "\n"
      << "description = " << TomlString(s.Description()) << "\n"
      << "version = " << TomlString(s.DukeVersion()) << "\n"
      << "help_id = " << s.HelpContextID() << "\n"
      << "image = " << s.ImageID() << "\n";
  if (s.Primitive()) out << "primitive = " << TomlString(s.Primitive()->PrimitiveName()) << "\n";
}

void WriteToken(std::ostream& out, const CToken& t) {
  out << "\n[[token]]\n"
      << "text = " << TomlString(t.Text()) << "\n"
      << "type = " << CodeName(t.TokenType(), kTokenTypeNames) << "\n";
  if (t.Structure()) out << "structure = " << TomlString(t.Structure()->StructureName()) << "\n";
  out << "case_sensitive = " << Bool(t.IsCaseSensitive()) << "\n"
      << "new_line = " << Bool(t.BeginsOnNewLine()) << "\n"
      << "inside_structure = " << Bool(t.IsInsideStructure()) << "\n";
}

// Builds the file record from the source; the definition loader then makes the objects, so
// a compiled source means exactly what the same file means to the program.
class SourceCompiler {
 public:
  SourceCompiler(const toml::table& root, const std::string& sourceName)
      : root_(root, sourceName, {"author", "comments", "primitive", "structure", "token"}),
        sourceName_(sourceName) {}

  DefinitionRecord Compile() {
    DefinitionRecord record;
    record.author = root_.Text("author");
    record.comments = root_.Text("comments");
    for (const toml::table* table : root_.Tables("primitive"))
      record.primitives.push_back(Primitive(*table));
    for (const toml::table* table : root_.Tables("structure"))
      record.structures.push_back(Structure(*table));
    for (const toml::table* table : root_.Tables("token"))
      record.tokens.push_back(Token(*table));
    return record;
  }

 private:
  PrimitiveRecord Primitive(const toml::table& table) {
    TableReader in(
        table, sourceName_,
        {"name", "category", "description", "version", "help_id", "stand_alone", "parameter"});
    PrimitiveRecord p;
    p.name = in.Text("name");
    if (!primitiveNames_.insert(p.name).second)
      in.Fail("duplicate primitive name \"" + p.name + "\"");
    p.category = in.Text("category");
    p.description = in.Text("description");
    p.dukeVersion = in.Text("version");
    p.helpContextId = static_cast<int32_t>(in.Integer("help_id", 0, INT32_MIN, INT32_MAX));
    p.isStandAlone = in.Boolean("stand_alone");
    for (const toml::table* parameter : in.Tables("parameter"))
      p.parameters.push_back(Parameter(*parameter));
    return p;
  }

  ParameterRecord Parameter(const toml::table& table) {
    TableReader in(table, sourceName_,
                   {"name", "description", "type", "builder", "optional", "data", "has_spaces"});
    ParameterRecord p;
    p.name = in.Text("name");
    // The program stops reading a primitive's parameters at the first unnamed one.
    if (p.name.empty()) in.Fail("a parameter needs a name");
    p.description = in.Text("description");
    p.dataType = in.Code("type", kDataTypeNames, 0);
    p.builder = static_cast<int>(in.Integer("builder", -1, INT16_MIN, INT16_MAX));
    p.isOptional = in.Boolean("optional");
    p.data = in.Text("data");
    p.hasSpaces = in.Boolean("has_spaces");
    return p;
  }

  StructureRecord Structure(const toml::table& table) {
    TableReader in(table, sourceName_,
                   {"name", "description", "version", "help_id", "image", "primitive"});
    StructureRecord s;
    s.name = in.Text("name");
    if (!structureNames_.insert(s.name).second)
      in.Fail("duplicate structure name \"" + s.name + "\"");
    s.description = in.Text("description");
    s.dukeVersion = in.Text("version");
    s.helpContextId = static_cast<int32_t>(in.Integer("help_id", 0, INT32_MIN, INT32_MAX));
    s.imageId = static_cast<int>(in.Integer("image", 0, INT16_MIN, INT16_MAX));
    s.primitiveName = in.Text("primitive");
    if (!IsBlankText(s.primitiveName) && !primitiveNames_.count(s.primitiveName))
      in.Fail("structure \"" + s.name + "\" names the missing primitive \"" + s.primitiveName +
              "\"");
    return s;
  }

  TokenRecord Token(const toml::table& table) {
    TableReader in(table, sourceName_,
                   {"text", "type", "structure", "case_sensitive", "new_line", "inside_structure"});
    TokenRecord t;
    t.text = in.Text("text");
    t.tokenType = in.Code("type", kTokenTypeNames, 0);
    t.structureName = in.Text("structure");
    if (!IsBlankText(t.structureName) && !structureNames_.count(t.structureName))
      in.Fail("token \"" + t.text + "\" names the missing structure \"" + t.structureName + "\"");
    t.isCaseSensitive = in.Boolean("case_sensitive");
    t.beginsOnNewLine = in.Boolean("new_line");
    t.isInsideStructure = in.Boolean("inside_structure");
    return t;
  }

  TableReader root_;
  const std::string& sourceName_;
  std::set<std::string> primitiveNames_;
  std::set<std::string> structureNames_;
};

}  // namespace

std::string WriteDefinitionSource(const CDefinition& definition) {
  std::ostringstream out;
  out << "author = " << TomlString(definition.Author()) << "\n"
      << "comments = " << TomlString(definition.Comments()) << "\n";
  for (const auto& primitive : definition.Primitives())
    WritePrimitive(out, *primitive);
  for (const auto& structure : definition.Structures())
    WriteStructure(out, *structure);
  for (const auto& token : definition.Tokens())
    WriteToken(out, *token);
  return out.str();
}

void ReadDefinitionSource(const std::string& text, const std::string& sourceName,
                          CDefinition& definition) {
  const toml::table root = ParseToml(text, sourceName);
  definition.LoadRecord(SourceCompiler(root, sourceName).Compile());
}
