#include "definition/DefinitionFile.h"

#include "definition/BinaryFile.h"

namespace {

// The smallest number of bytes each record can take, to reject impossible element counts
// before reading them.
constexpr size_t kMinimumParameterSize = 2 + 2 + 2 + 2 + 2 + 2 + 2;
constexpr size_t kMinimumPrimitiveSize = 4 * 2 + 4 + 2 + 2;
constexpr size_t kMinimumStructureSize = 3 * 2 + 4 + 2 + 2;
constexpr size_t kMinimumTokenSize = 2 + 2 + 2 + 3 * 2;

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
  if (records.empty()) {
    out.WriteAbsentList();
    return;
  }
  out.WriteListHeader(records.size());
  for (const Record& record : records)
    writeOne(out, record);
}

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

}  // namespace

DefinitionRecord DecodeDefinition(const std::string& bytes, const std::string& fileName) {
  ByteReader in(bytes, fileName);
  DefinitionRecord record;
  record.author = in.ReadText();
  record.comments = in.ReadText();
  record.primitives = ReadList<PrimitiveRecord>(in, kMinimumPrimitiveSize, ReadPrimitive);
  record.structures = ReadList<StructureRecord>(in, kMinimumStructureSize, ReadStructure);
  record.tokens = ReadList<TokenRecord>(in, kMinimumTokenSize, ReadToken);
  return record;
}

std::string EncodeDefinition(const DefinitionRecord& record) {
  ByteWriter out;
  out.WriteText(record.author, "Author");
  out.WriteText(record.comments, "Comments");
  WriteList(out, record.primitives, WritePrimitive);
  WriteList(out, record.structures, WriteStructure);
  WriteList(out, record.tokens, WriteToken);
  return out.Bytes();
}
