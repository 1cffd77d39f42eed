/*
 * Converts between a loaded definition and a TOML source text, in both directions.
 * WriteDefinitionSource prints the top-level facts, then one array-of-tables entry for each
 * primitive (with its parameters), structure and token, then the member runs. ReadDefinitionSource
 * parses the text and hands the root to SourceCompiler. SourceCompiler builds a DefinitionRecord,
 * optionally on top of a filtered base source compiled the same way, and checks names and
 * cross-references. CDefinition::LoadRecord then makes the objects. Refusals go through the
 * reader's Fail, which carries the source name.
 */
#include "tools/DefinitionSource.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "core/ModString.h"
#include "definition/BinaryFile.h"
#include "definition/WordSyntax.h"
#include "tools/TomlSource.h"

namespace {

const std::initializer_list<const char*> kDataTypeNames = {"text", "number", "flag", "choice"};
const std::initializer_list<const char*> kTokenTypeNames = {"begin", "end"};

// The name of a code, or the number itself for codes without a name.
std::string CodeName(int code, std::initializer_list<const char*> names) {
  // Codes outside the name list are written as bare numbers. For example, a data type of 1 gives
  // type = "number", but 4 gives type = 4.
  if (code < 0 || code >= static_cast<int>(names.size())) return std::to_string(code);
  // The names are fixed plain words, so they are quoted directly instead of through TomlString.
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
  // -1 is also the default Parameter reads for "builder", so leaving it out reads back as the same
  // value.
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
  // Role, operands, alias_of and closed_by are written only when set, which keeps entries for
  // plain words short.
  if (p.Role() != WordRole::None)
    out << "role = " << TomlString(std::string(WordRoleName(p.Role()))) << "\n";
  if (!p.Operands().empty()) out << "operands = " << TomlString(p.Operands()) << "\n";
  if (!p.AliasOf().empty()) out << "alias_of = " << TomlString(p.AliasOf()) << "\n";
  if (!p.ClosedBy().empty()) out << "closed_by = " << TomlString(p.ClosedBy()) << "\n";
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
  // The structure's primitive is written by name. Structure() later checks that the name exists.
  if (s.Primitive()) out << "primitive = " << TomlString(s.Primitive()->PrimitiveName()) << "\n";
}

void WriteToken(std::ostream& out, const CToken& t) {
  out << "\n[[token]]\n"
      << "text = " << TomlString(t.Text()) << "\n"
      << "type = " << CodeName(t.TokenType(), kTokenTypeNames) << "\n";
  // The structure is written by name, which Token() checks when the source is read back.
  if (t.Structure()) out << "structure = " << TomlString(t.Structure()->StructureName()) << "\n";
  out << "case_sensitive = " << Bool(t.IsCaseSensitive()) << "\n"
      << "new_line = " << Bool(t.BeginsOnNewLine()) << "\n"
      << "inside_structure = " << Bool(t.IsInsideStructure()) << "\n";
}

// A list of names, a few to a line.
void WriteSourceTexts(std::ostream& out, const char* key, const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  out << key << " = [";
  // Starting at 80 leaves only 16 columns on the key's own line. For example, `"alpha",` (8
  // characters) gives 88, which is not over 96, so it stays on that line and the column becomes
  // 89. The next item, `"betagamma",` (12 characters), gives 101, which is over 96, so it starts a
  // new line at column 1.
  size_t column = 80;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string text = TomlString(texts[i]) + (i + 1 < texts.size() ? "," : "");
    if (column + text.size() > 96) {
      out << "\n ";
      column = 1;
    }
    out << ' ' << text;
    column += text.size() + 1;
  }
  // The closing bracket goes on its own line, after the last item, which has no trailing comma.
  out << "\n]\n";
}

// The members of one structure written together: a run of consecutive members.
void WriteStructureMembers(std::ostream& out, const std::vector<StructureMember>& members) {
  // Groups only consecutive members with the same structure. A structure whose members are split
  // apart gets several [[member]] tables. Members() appends them in order on reading, so the
  // member order survives.
  for (size_t first = 0; first < members.size();) {
    size_t end = first;
    std::vector<std::string> names, indexed, readOnly;
    // The indexed and read_only lists repeat names from "names", which is where Members() requires
    // them to be.
    for (; end < members.size() && members[end].structure == members[first].structure; ++end) {
      names.push_back(members[end].name);
      if (members[end].indexed) indexed.push_back(members[end].name);
      if (members[end].readOnly) readOnly.push_back(members[end].name);
    }
    out << "\n[[member]]\nstructure = " << TomlString(members[first].structure) << "\n";
    WriteSourceTexts(out, "names", names);
    WriteSourceTexts(out, "indexed", indexed);
    WriteSourceTexts(out, "read_only", readOnly);
    first = end;
  }
}

// Builds the file record from the source; the definition loader then makes the objects, so
// a compiled source means exactly what the same file means to the program.
class SourceCompiler {
 public:
  // Sets up the root table's reader with the top-level keys a source may use. sourceName_ keeps a
  // reference to sourceName, so that string must outlive the compiler. Both callers build and
  // compile within one expression.
  SourceCompiler(const toml::table& root, const std::string& sourceName)
      : root_(root, sourceName,
              {"author", "comments", "dialect", "base", "base_versions", "absent", "gamevars",
               "constants", "events", "primitive", "syntax", "structure", "token", "member"}),
        sourceName_(sourceName) {}

  DefinitionRecord Compile() {
    // The base is built first, so that Replace lets this source's primitives and structures take
    // the place of same-named ones from the base.
    DefinitionRecord record = Base();
    record.author = root_.Text("author");
    record.comments = root_.Text("comments");
    // Only set when given, so a dialect source without "dialect" keeps its base's dialect.
    if (root_.Has("dialect")) record.language.dialect = root_.Text("dialect");
    for (const toml::table* table : root_.Tables("primitive"))
      Replace(record.primitives, Primitive(*table));
    for (const toml::table* table : root_.Tables("syntax"))
      Resyntax(*table, record.primitives);
    for (const toml::table* table : root_.Tables("structure"))
      Replace(record.structures, Structure(*table));
    for (const toml::table* table : root_.Tables("token"))
      record.tokens.push_back(Token(*table));
    for (const toml::table* table : root_.Tables("member"))
      Members(*table, record.language.members);
    // The lists are concatenated onto the base's, and duplicates are kept.
    Append(record.language.gamevars, root_.Texts("gamevars"));
    Append(record.language.constants, root_.Texts("constants"));
    Append(record.language.events, root_.Texts("events"));
    return record;
  }

 private:
  // A dialect source builds on another source ("base", a path beside this source): the
  // base's primitives of the versions named in "base_versions" (all when it is missing),
  // without those named in "absent", with the structures and tokens that still have their
  // primitive. The source's own primitives and structures replace the base's of that name.
  DefinitionRecord Base() {
    if (!root_.Has("base")) return {};
    // "base" is resolved against the folder of this source, not the working directory.
    const std::string basePath =
        (std::filesystem::path(sourceName_).parent_path() / root_.Text("base")).string();
    const toml::table baseRoot = ParseToml(ReadWholeFile(basePath), basePath);
    // The base is compiled recursively, so a base that has its own "base" is filtered the same way
    // first.
    DefinitionRecord record = SourceCompiler(baseRoot, basePath).Compile();
    const std::vector<std::string> versions = root_.Texts("base_versions");
    const std::vector<std::string> absent = root_.Texts("absent");
    // Each "absent" name is checked against the whole base, before the version filter.
    for (const std::string& name : absent)
      if (std::none_of(record.primitives.begin(), record.primitives.end(),
                       [&](const PrimitiveRecord& p) { return p.name == name; }))
        root_.Fail("\"absent\" names \"" + name + "\", which the base does not hold");
    // An empty "base_versions" keeps every version. For example, with base_versions = ["A"], a
    // base primitive of version "B" is dropped even though "absent" does not name it.
    std::erase_if(record.primitives, [&](const PrimitiveRecord& p) {
      const bool otherVersion = !versions.empty() && std::find(versions.begin(), versions.end(),
                                                               p.dukeVersion) == versions.end();
      return otherVersion || std::find(absent.begin(), absent.end(), p.name) != absent.end();
    });
    // Collected after filtering, so that structures, tokens and this source's own references can
    // only reach primitives that survived.
    for (const PrimitiveRecord& p : record.primitives)
      basePrimitives_.insert(p.name);
    std::erase_if(record.structures, [&](const StructureRecord& s) {
      // Structures with a blank primitive do not depend on one and are always kept.
      return !IsBlankText(s.primitiveName) && !basePrimitives_.count(s.primitiveName);
    });
    for (const StructureRecord& s : record.structures)
      baseStructures_.insert(s.name);
    // Tokens follow their structure: one whose structure was dropped above is dropped too.
    std::erase_if(record.tokens, [&](const TokenRecord& t) {
      return !IsBlankText(t.structureName) && !baseStructures_.count(t.structureName);
    });
    return record;
  }

  template <typename Record>
  static void Replace(std::vector<Record>& records, Record record) {
    const auto same = std::find_if(records.begin(), records.end(),
                                   [&](const Record& r) { return r.name == record.name; });
    if (same == records.end())
      records.push_back(std::move(record));
    else
      *same = std::move(record);
  }

  static void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
  }

  void Members(const toml::table& table, std::vector<StructureMember>& members) {
    TableReader in(table, sourceName_, {"structure", "names", "indexed", "read_only"});
    const std::string structure = in.Text("structure");
    const std::vector<std::string> names = in.Texts("names");
    // Marks where this table's members start. "indexed" and "read_only" are searched only from
    // here, so they can flag only names this table added, not same-named members of earlier
    // tables.
    const size_t first = members.size();
    for (const std::string& name : names)
      members.push_back({structure, name, false, false});
    auto mark = [&](const char* key, bool StructureMember::*flag) {
      for (const std::string& name : in.Texts(key)) {
        const auto member = std::find_if(members.begin() + std::ptrdiff_t(first), members.end(),
                                         [&](const StructureMember& m) { return m.name == name; });
        if (member == members.end())
          in.Fail("\"" + std::string(key) + "\" names \"" + name + "\", which is not among the names");
        (*member).*flag = true;
      }
    };
    mark("indexed", &StructureMember::indexed);
    mark("read_only", &StructureMember::readOnly);
  }

  // A dialect reads a word of its base with other operands: "syntax" names the primitive and
  // gives its role, operands, alias_of and closed_by anew.
  void Resyntax(const toml::table& table, std::vector<PrimitiveRecord>& primitives) {
    // Replaces only the syntax keys. The primitive's category, description, version and parameters
    // stay as they were.
    TableReader in(table, sourceName_, {"name", "role", "operands", "alias_of", "closed_by"});
    const std::string name = in.Text("name");
    const auto primitive = std::find_if(primitives.begin(), primitives.end(),
                                        [&](const PrimitiveRecord& p) { return p.name == name; });
    if (primitive == primitives.end())
      in.Fail("\"syntax\" names the missing primitive \"" + name + "\"");
    Syntax(in, *primitive);
  }

  // The role and operand kinds of a primitive, refused when the source names one the
  // program does not know.
  void Syntax(const TableReader& in, PrimitiveRecord& p) {
    const std::string roleName = in.Text("role");
    // The role must parse before ParseWordSyntax checks the operands against it. ParseWordSyntax
    // returns the first unknown kind in `unknown`.
    const std::optional<WordRole> role = ParseWordRole(roleName);
    if (!role) in.Fail("unknown role \"" + roleName + "\" of \"" + p.name + "\"");
    p.role = int(*role);
    p.operands = in.Text("operands");
    std::string unknown;
    if (!ParseWordSyntax(*role, p.operands, unknown))
      in.Fail("unknown operand kind \"" + unknown + "\" of \"" + p.name + "\"");
    p.aliasOf = in.Text("alias_of");
    p.closedBy = in.Text("closed_by");
  }

  PrimitiveRecord Primitive(const toml::table& table) {
    TableReader in(
        table, sourceName_,
        {"name", "category", "description", "version", "help_id", "stand_alone", "role",
         "operands", "alias_of", "closed_by", "parameter"});
    PrimitiveRecord p;
    p.name = in.Text("name");
    // primitiveNames_ holds only this source's names. Reusing a base primitive's name is allowed
    // and replaces it through Replace, but naming the same primitive twice within the source is
    // refused.
    if (!primitiveNames_.insert(p.name).second)
      in.Fail("duplicate primitive name \"" + p.name + "\"");
    p.category = in.Text("category");
    p.description = in.Text("description");
    p.dukeVersion = in.Text("version");
    // Defaults to 0. The range limits keep the cast to int32_t lossless.
    p.helpContextId = static_cast<int32_t>(in.Integer("help_id", 0, INT32_MIN, INT32_MAX));
    p.isStandAlone = in.Boolean("stand_alone");
    // Role and operands are read from the primitive's own table, by the same code that handles
    // "syntax" entries.
    Syntax(in, p);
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
    // Defaults to code 0, which is "text" in kDataTypeNames.
    p.dataType = in.Code("type", kDataTypeNames, 0);
    // Defaults to -1, the value WriteParameter leaves out. The value must fit in 16 bits.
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
    // As with primitives, only duplicates within this source are refused. A base structure of the
    // same name is replaced.
    if (!structureNames_.insert(s.name).second)
      in.Fail("duplicate structure name \"" + s.name + "\"");
    s.description = in.Text("description");
    s.dukeVersion = in.Text("version");
    s.helpContextId = static_cast<int32_t>(in.Integer("help_id", 0, INT32_MIN, INT32_MAX));
    s.imageId = static_cast<int>(in.Integer("image", 0, INT16_MIN, INT16_MAX));
    s.primitiveName = in.Text("primitive");
    // Accepts a blank primitive, any primitive of this source (all of them are compiled before
    // structures), or one that survived the base filter.
    if (!IsBlankText(s.primitiveName) && !primitiveNames_.count(s.primitiveName) &&
        !basePrimitives_.count(s.primitiveName))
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
    // Accepts a blank structure, one from this source, or a base structure still present after
    // filtering.
    if (!IsBlankText(t.structureName) && !structureNames_.count(t.structureName) &&
        !baseStructures_.count(t.structureName))
      in.Fail("token \"" + t.text + "\" names the missing structure \"" + t.structureName + "\"");
    t.isCaseSensitive = in.Boolean("case_sensitive");
    t.beginsOnNewLine = in.Boolean("new_line");
    t.isInsideStructure = in.Boolean("inside_structure");
    return t;
  }

  TableReader root_;
  const std::string& sourceName_;
  // primitiveNames_ and structureNames_ hold this source's own names. The base sets below are
  // filled only by Base().
  std::set<std::string> primitiveNames_;
  std::set<std::string> structureNames_;
  std::set<std::string> basePrimitives_;
  std::set<std::string> baseStructures_;
};

}  // namespace

std::string WriteDefinitionSource(const CDefinition& definition) {
  std::ostringstream out;
  const LanguageFacts& language = definition.Language();
  out << "author = " << TomlString(definition.Author()) << "\n"
      << "comments = " << TomlString(definition.Comments()) << "\n";
  // An empty dialect is left out, so reading the text back leaves the record's dialect at its
  // default.
  if (!language.dialect.empty()) out << "dialect = " << TomlString(language.dialect) << "\n";
  WriteSourceTexts(out, "gamevars", language.gamevars);
  WriteSourceTexts(out, "constants", language.constants);
  WriteSourceTexts(out, "events", language.events);
  for (const auto& primitive : definition.Primitives())
    WritePrimitive(out, *primitive);
  for (const auto& structure : definition.Structures())
    WriteStructure(out, *structure);
  for (const auto& token : definition.Tokens())
    WriteToken(out, *token);
  // Members come last, after the tables they refer to by structure name.
  WriteStructureMembers(out, language.members);
  return out.str();
}

void ReadDefinitionSource(const std::string& text, const std::string& sourceName,
                          CDefinition& definition) {
  const toml::table root = ParseToml(text, sourceName);
  // The record goes through the program's own loader, so a compiled source builds the same objects
  // a loaded definition file would.
  definition.LoadRecord(SourceCompiler(root, sourceName).Compile());
}
