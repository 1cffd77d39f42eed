/*
 * Converts a DefinitionRecord to a file's bytes and back, field by field, with each Read function
 * taking fields in exactly the order its Write counterpart puts them. Lists go through ReadList
 * and WriteList, which pair a list header with one call per record. After the tokens an optional
 * language section may follow, opened by a mark text. EncodeDefinition adds it only when
 * HasLanguage finds something to store, and DecodeDefinition reads it only when LanguageSectionAt
 * sees the mark at the reader's offset. The section carries the primitives' syntax fields by
 * position, so its syntax list must have as many entries as the primitive list.
 */
#include "definition/DefinitionFile.h"

#include <string_view>

#include "definition/BinaryFile.h"

namespace {

// The smallest number of bytes each record can take, to reject impossible element counts
// before reading them.
constexpr size_t kMinimumParameterSize = 2 + 2 + 2 + 2 + 2 + 2 + 2;
// The terms follow the primitive's fields in order: four texts at 2 each, the 4-byte help id, 2
// for the parameter list and 2 for the stand-alone flag.
constexpr size_t kMinimumPrimitiveSize = 4 * 2 + 4 + 2 + 2;
constexpr size_t kMinimumStructureSize = 3 * 2 + 4 + 2 + 2;
constexpr size_t kMinimumTokenSize = 2 + 2 + 2 + 3 * 2;
constexpr size_t kMinimumSyntaxSize = 2 + 3 * 2;
constexpr size_t kMinimumMemberSize = 2 * 2 + 2 * 2;
constexpr size_t kMinimumNameSize = 2;

// The stored text that opens the language section; the version is its last character.
constexpr std::string_view kLanguageMark = "Quillmark language 1";

// The header's count, which the reader tests using minimumSize, fixes how many times readOne runs,
// and readOne must leave the reader at the start of the next record.
template <typename Record, typename ReadOne>
std::vector<Record> ReadList(ByteReader& in, size_t minimumSize, ReadOne readOne) {
  std::vector<Record> records;
  const ListHeader header = in.ReadListHeader(minimumSize);
  for (uint32_t i = 0; i < header.count; ++i)
    records.push_back(readOne(in));
  return records;
}

template <typename Record, typename WriteOne>
void WriteList(ByteWriter& out, const std::vector<Record>& records, WriteOne writeOne) {
  // An empty list is stored as an absent list rather than as a header with a zero count.
  if (records.empty()) {
    out.WriteAbsentList();
    return;
  }
  out.WriteListHeader(records.size());
  for (const Record& record : records)
    writeOne(out, record);
}

// The order here must match WriteParameter field for field: reading one field early or late shifts
// every byte after it and garbles the rest of the file.
ParameterRecord ReadParameter(ByteReader& in) {
  ParameterRecord p;
  p.name = in.ReadText();
  p.description = in.ReadText();
  p.dataType = in.ReadInt16();
  p.builder = in.ReadInt16();
  p.isOptional = in.ReadBoolean();
  p.data = in.ReadText();
  p.hasSpaces = in.ReadBoolean();
  return p;
}

// Parameters sit between the help id and the stand-alone flag, so the whole nested list is read
// before the flag.
PrimitiveRecord ReadPrimitive(ByteReader& in) {
  PrimitiveRecord p;
  p.name = in.ReadText();
  p.category = in.ReadText();
  p.description = in.ReadText();
  p.dukeVersion = in.ReadText();
  p.helpContextId = in.ReadInt32();
  p.parameters = ReadList<ParameterRecord>(in, kMinimumParameterSize, ReadParameter);
  p.isStandAlone = in.ReadBoolean();
  return p;
}

StructureRecord ReadStructure(ByteReader& in) {
  StructureRecord s;
  s.name = in.ReadText();
  s.description = in.ReadText();
  s.dukeVersion = in.ReadText();
  s.helpContextId = in.ReadInt32();
  s.primitiveName = in.ReadText();
  s.imageId = in.ReadInt16();
  return s;
}

TokenRecord ReadToken(ByteReader& in) {
  TokenRecord t;
  t.text = in.ReadText();
  t.tokenType = in.ReadInt16();
  t.structureName = in.ReadText();
  t.isInsideStructure = in.ReadBoolean();
  t.isCaseSensitive = in.ReadBoolean();
  t.beginsOnNewLine = in.ReadBoolean();
  return t;
}

void WriteParameter(ByteWriter& out, const ParameterRecord& p) {
  out.WriteText(p.name, "ParameterName");
  out.WriteText(p.description, "parameter Description");
  out.WriteInt16(p.dataType, "DataType");
  out.WriteInt16(p.builder, "Builder");
  out.WriteBoolean(p.isOptional);
  out.WriteText(p.data, "Data");
  out.WriteBoolean(p.hasSpaces);
}

void WritePrimitive(ByteWriter& out, const PrimitiveRecord& p) {
  out.WriteText(p.name, "PrimitiveName");
  out.WriteText(p.category, "Category");
  out.WriteText(p.description, "primitive Description");
  out.WriteText(p.dukeVersion, "primitive DukeVersion");
  out.WriteInt32(p.helpContextId);
  WriteList(out, p.parameters, WriteParameter);
  out.WriteBoolean(p.isStandAlone);
}

void WriteStructure(ByteWriter& out, const StructureRecord& s) {
  out.WriteText(s.name, "StructureName");
  out.WriteText(s.description, "structure Description");
  out.WriteText(s.dukeVersion, "structure DukeVersion");
  out.WriteInt32(s.helpContextId);
  out.WriteText(s.primitiveName, "structure primitive name");
  out.WriteInt16(s.imageId, "ImageID");
}

void WriteToken(ByteWriter& out, const TokenRecord& t) {
  out.WriteText(t.text, "token Text");
  out.WriteInt16(t.tokenType, "TokenType");
  out.WriteText(t.structureName, "token structure name");
  out.WriteBoolean(t.isInsideStructure);
  out.WriteBoolean(t.isCaseSensitive);
  out.WriteBoolean(t.beginsOnNewLine);
}

// Holds one entry of the language section's syntax list until ReadLanguage has checked the count
// and copied it into the primitive at the same position.
struct PrimitiveSyntax {
  int role = 0;
  std::string operands;
  std::string aliasOf;
  std::string closedBy;
};

PrimitiveSyntax ReadPrimitiveSyntax(ByteReader& in) {
  PrimitiveSyntax s;
  s.role = in.ReadInt16();
  s.operands = in.ReadText();
  s.aliasOf = in.ReadText();
  s.closedBy = in.ReadText();
  return s;
}

StructureMember ReadStructureMember(ByteReader& in) {
  StructureMember m;
  m.structure = in.ReadText();
  m.name = in.ReadText();
  m.indexed = in.ReadBoolean();
  m.readOnly = in.ReadBoolean();
  return m;
}

std::string ReadBuiltInName(ByteReader& in) {
  return in.ReadText();
}

void WritePrimitiveSyntax(ByteWriter& out, const PrimitiveRecord& p) {
  out.WriteInt16(p.role, "Role");
  out.WriteText(p.operands, "Operands");
  out.WriteText(p.aliasOf, "AliasOf");
  out.WriteText(p.closedBy, "ClosedBy");
}

void WriteStructureMember(ByteWriter& out, const StructureMember& m) {
  out.WriteText(m.structure, "member structure");
  out.WriteText(m.name, "member name");
  out.WriteBoolean(m.indexed);
  out.WriteBoolean(m.readOnly);
}

void WriteBuiltInName(ByteWriter& out, const std::string& name) {
  out.WriteText(name, "built-in name");
}

// True when the dialect, members or built-in names are set, or when any primitive has a role or a
// syntax text; a definition with none of them is written without the language section, in the
// older form.
bool HasLanguage(const DefinitionRecord& record) {
  if (!record.language.Empty()) return true;
  for (const PrimitiveRecord& p : record.primitives)
    if (p.role != 0 || !p.operands.empty() || !p.aliasOf.empty() || !p.closedBy.empty())
      return true;
  return false;
}

// Whether the bytes at `offset` are the language section's mark: older files may hold any
// bytes after their record.
bool LanguageSectionAt(const std::string& bytes, size_t offset) {
  // Needs the 2-byte length plus the whole mark to be present, since shorter trailing bytes cannot
  // be the section.
  if (bytes.size() < offset + 2 + kLanguageMark.size()) return false;
  // The length is little-endian, low byte first: for the 20-character mark the bytes are 20 and 0.
  const size_t length = uint8_t(bytes[offset]) | size_t(uint8_t(bytes[offset + 1])) << 8;
  return length == kLanguageMark.size() &&
         std::string_view(bytes).substr(offset + 2, length) == kLanguageMark;
}

void ReadLanguage(ByteReader& in, DefinitionRecord& record) {
  // LanguageSectionAt has already matched the mark, so its text is skipped.
  in.ReadText();  // the mark
  record.language.dialect = in.ReadText();
  const auto syntax = ReadList<PrimitiveSyntax>(in, kMinimumSyntaxSize, ReadPrimitiveSyntax);
  // Syntax entries are paired with primitives only by position, so a differing count leaves no way
  // to match them.
  if (syntax.size() != record.primitives.size())
    in.Fail("the language section describes " + std::to_string(syntax.size()) +
            " primitives, the file holds " + std::to_string(record.primitives.size()));
  for (size_t i = 0; i < syntax.size(); ++i) {
    PrimitiveRecord& p = record.primitives[i];
    p.role = syntax[i].role;
    p.operands = syntax[i].operands;
    p.aliasOf = syntax[i].aliasOf;
    p.closedBy = syntax[i].closedBy;
  }
  record.language.members = ReadList<StructureMember>(in, kMinimumMemberSize, ReadStructureMember);
  record.language.gamevars = ReadList<std::string>(in, kMinimumNameSize, ReadBuiltInName);
  record.language.constants = ReadList<std::string>(in, kMinimumNameSize, ReadBuiltInName);
  record.language.events = ReadList<std::string>(in, kMinimumNameSize, ReadBuiltInName);
}

void WriteLanguage(ByteWriter& out, const DefinitionRecord& record) {
  out.WriteText(std::string(kLanguageMark), "language mark");
  out.WriteText(record.language.dialect, "Dialect");
  // Every primitive's syntax is written, defaults included, in primitive order, which is what lets
  // ReadLanguage pair the i-th entry with the i-th primitive.
  WriteList(out, record.primitives, WritePrimitiveSyntax);
  WriteList(out, record.language.members, WriteStructureMember);
  WriteList(out, record.language.gamevars, WriteBuiltInName);
  WriteList(out, record.language.constants, WriteBuiltInName);
  WriteList(out, record.language.events, WriteBuiltInName);
}

}  // namespace

DefinitionRecord DecodeDefinition(const std::string& bytes, const std::string& fileName) {
  ByteReader in(bytes, fileName);
  DefinitionRecord record;
  record.author = in.ReadText();
  record.comments = in.ReadText();
  record.primitives = ReadList<PrimitiveRecord>(in, kMinimumPrimitiveSize, ReadPrimitive);
  record.structures = ReadList<StructureRecord>(in, kMinimumStructureSize, ReadStructure);
  record.tokens = ReadList<TokenRecord>(in, kMinimumTokenSize, ReadToken);
  // Without the mark, any bytes left after the tokens are ignored and every primitive keeps role 0
  // and empty syntax texts.
  if (LanguageSectionAt(bytes, in.Offset())) ReadLanguage(in, record);
  return record;
}

std::string EncodeDefinition(const DefinitionRecord& record) {
  ByteWriter out;
  out.WriteText(record.author, "Author");
  out.WriteText(record.comments, "Comments");
  WriteList(out, record.primitives, WritePrimitive);
  WriteList(out, record.structures, WriteStructure);
  WriteList(out, record.tokens, WriteToken);
  if (HasLanguage(record)) WriteLanguage(out, record);
  return out.Bytes();
}
