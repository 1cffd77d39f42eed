/*
 * Turns a DefinitionRecord decoded from a binary file into the definition's primitives, structures
 * and tokens, and turns them back into a record for saving. LoadBinary decodes the whole file
 * before LoadRecord clears and refills anything. LoadRecord fills primitives, then structures that
 * look up a primitive by name, then tokens that look up a structure by name. Each list is guarded
 * on its own, so a failure in one list is reported and the later lists still load. ToRecord writes
 * links back as names through NameOf, and the reload resolves each name to the first object with
 * that exact name.
 */
#include "definition/CDefinition.h"

#include <exception>

#include "core/ModString.h"
#include "definition/BinaryFile.h"
#include "definition/FailureReport.h"

namespace {

// Loads one list; a failure is reported and leaves the objects made so far in place.
template <typename LoadList>
void LoadReportingFailure(const char* listName, LoadList loadList) {
  // Only std::exception is caught, so anything else thrown leaves LoadRecord. Records after the
  // failing one in the same list are skipped, while the next LoadReportingFailure call still runs.
  try {
    loadList();
  } catch (const std::exception& failure) {
    ReportFailure(kFailureDamagedList, std::string("The definition's ") + listName +
                                           " could not all be loaded: " + failure.what());
  }
}

// The new parameter is not added to any collection here, so its key number comes from the caller's
// Add.
std::shared_ptr<CParameter> MakeParameter(const ParameterRecord& record) {
  auto parameter = std::make_shared<CParameter>();
  // The data type is set before SetData, because SetData rebuilds the List only when the type is
  // already kTypeChoice.
  parameter->SetDataType(record.dataType);
  parameter->SetBuilder(record.builder);
  parameter->SetDescription(record.description);
  parameter->SetHasSpaces(record.hasSpaces);
  parameter->SetIsOptional(record.isOptional);
  parameter->SetParameterName(record.name);
  // Last, so that a choice parameter builds its List.
  parameter->SetData(record.data);
  return parameter;
}

template <typename T>
std::string NameOf(const std::shared_ptr<T>& object) {
  // An empty link is written as an empty name.
  return object ? object->ToString() : std::string();
}

}  // namespace

void CDefinition::LoadBinary(const std::string& path) {
  // Decoded whole before anything changes: a damaged file leaves the definition as it was.
  const DefinitionRecord record = DecodeDefinition(ReadWholeFile(path), path);
  LoadRecord(record);
}

void CDefinition::SaveBinary(const std::string& path) const {
  // The whole record is encoded before ReplaceFile is called, so a value that fails to encode
  // throws before the file is touched.
  ReplaceFile(path, EncodeDefinition(ToRecord()));
}

void CDefinition::LoadRecord(const DefinitionRecord& record) {
  // Clear keeps key numbers counting, so reloaded objects get numbers above any earlier ones.
  // Pointers held elsewhere keep the old objects alive, but those objects are no longer in the
  // collections.
  primitives_.Clear();
  structures_.Clear();
  tokens_.Clear();
  // These fields are replaced before any list loads, so they keep the new values even when a list
  // fails.
  author_ = record.author;
  comments_ = record.comments;
  language_ = record.language;
  // Structures resolve after all primitives and tokens after all structures, so references
  // do not depend on the order of records within a list.
  LoadReportingFailure("primitives", [&] { LoadPrimitives(record.primitives); });
  LoadReportingFailure("structures", [&] { LoadStructures(record.structures); });
  LoadReportingFailure("tokens", [&] { LoadTokens(record.tokens); });
}

// Each primitive gets a new Parameters collection, so its parameter key numbers start again at 1.
void CDefinition::LoadPrimitives(const std::vector<PrimitiveRecord>& records) {
  for (const PrimitiveRecord& record : records) {
    auto primitive = std::make_shared<CPrimitive>();
    primitive->SetCategory(record.category);
    primitive->SetDescription(record.description);
    primitive->SetDukeVersion(record.dukeVersion);
    primitive->SetHelpContextID(record.helpContextId);
    primitive->SetIsStandAlone(record.isStandAlone);
    primitive->SetPrimitiveName(record.name);
    // The record keeps the role as an int, and ToRecord writes int(Role()), so the value survives
    // a save and reload.
    primitive->SetRole(WordRole(record.role));
    primitive->SetOperands(record.operands);
    primitive->SetAliasOf(record.aliasOf);
    primitive->SetClosedBy(record.closedBy);
    for (const ParameterRecord& parameter : record.parameters) {
      // Loading stops at the first unnamed parameter: names "a", "", "c" load only "a". ToRecord
      // writes every parameter, so a saved unnamed one cuts off those after it on reload.
      if (parameter.name.empty()) break;
      primitive->Parameters().Add(MakeParameter(parameter));
    }
    // The primitive is added only after its parameters are in, so ItemAdded handlers see it
    // complete.
    primitives_.Add(primitive);
  }
}

void CDefinition::LoadStructures(const std::vector<StructureRecord>& records) {
  for (const StructureRecord& record : records) {
    auto structure = std::make_shared<CStructure>();
    structure->SetDescription(record.description);
    structure->SetDukeVersion(record.dukeVersion);
    structure->SetHelpContextID(record.helpContextId);
    structure->SetImageID(record.imageId);
    structure->SetStructureName(record.name);
    // A name with no matching primitive gives FindItem's nullptr, which leaves the link empty, as
    // a blank name does.
    if (!IsBlankText(record.primitiveName))
      structure->SetPrimitive(primitives_.FindItem(record.primitiveName));
    structures_.Add(structure);
  }
}

void CDefinition::LoadTokens(const std::vector<TokenRecord>& records) {
  for (const TokenRecord& record : records) {
    auto token = std::make_shared<CToken>();
    token->SetBeginsOnNewLine(record.beginsOnNewLine);
    token->SetIsCaseSensitive(record.isCaseSensitive);
    token->SetIsInsideStructure(record.isInsideStructure);
    token->SetText(record.text);
    token->SetTokenType(record.tokenType);
    if (!IsBlankText(record.structureName))
      token->SetStructure(structures_.FindItem(record.structureName));
    tokens_.Add(token);
  }
}

// Records follow each collection's insertion order, so LoadRecord adds the objects back in the
// same order.
DefinitionRecord CDefinition::ToRecord() const {
  DefinitionRecord record;
  record.author = author_;
  record.comments = comments_;
  record.language = language_;
  for (const auto& primitive : primitives_) {
    PrimitiveRecord& p = record.primitives.emplace_back();
    p.name = primitive->PrimitiveName();
    p.category = primitive->Category();
    p.description = primitive->Description();
    p.dukeVersion = primitive->DukeVersion();
    p.helpContextId = primitive->HelpContextID();
    p.isStandAlone = primitive->IsStandAlone();
    p.role = int(primitive->Role());
    p.operands = primitive->Operands();
    p.aliasOf = primitive->AliasOf();
    p.closedBy = primitive->ClosedBy();
    // These brace lists are positional, so their order must match the member order of
    // ParameterRecord, StructureRecord and TokenRecord.
    for (const auto& parameter : primitive->Parameters())
      p.parameters.push_back({parameter->ParameterName(), parameter->Description(),
                              parameter->DataType(), parameter->Builder(), parameter->IsOptional(),
                              parameter->Data(), parameter->HasSpaces()});
  }
  for (const auto& structure : structures_)
    record.structures.push_back({structure->StructureName(), structure->Description(),
                                 structure->DukeVersion(), structure->HelpContextID(),
                                 NameOf(structure->Primitive()), structure->ImageID()});
  for (const auto& token : tokens_)
    record.tokens.push_back({token->Text(), token->TokenType(), NameOf(token->Structure()),
                             token->IsInsideStructure(), token->IsCaseSensitive(),
                             token->BeginsOnNewLine()});
  return record;
}
