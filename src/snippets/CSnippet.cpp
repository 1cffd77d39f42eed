/*
 * Builds, copies, loads and saves a snippet: its label, category, text, file name and a list of
 * typed fields. Copies rebuild each field through AddField rather than sharing the source's field
 * objects.
 */
#include "snippets/CSnippet.h"

#include "definition/BinaryFile.h"
#include "snippets/SnippetFile.h"

CSnippetField& CSnippet::AddField(std::string name, int16_t dataType) {
  auto field = std::make_shared<CSnippetField>();
  field->SetFieldName(std::move(name));
  field->SetDataType(dataType);
  fields_.Add(field);
  return *field;
}

std::shared_ptr<CSnippet> CSnippet::Clone() const {
  auto copy = std::make_shared<CSnippet>();
  copy->Assign(*this);
  return copy;
}

void CSnippet::Assign(const CSnippet& other) {
  if (&other == this) return;
  label_ = other.label_;
  category_ = other.category_;
  text_ = other.text_;
  filename_ = other.filename_;
  fields_.Clear();
  for (const auto& field : other.fields_)
    AddField(field->FieldName(), field->DataType());
}

void CSnippet::LoadFile(const std::string& filename) {
  CSnippet read;
  // Reading goes into a separate snippet first, so a read that throws leaves this snippet
  // unchanged.
  ReadSnippetText(ReadSnippetFile(filename), filename, read);
  Assign(read);
  filename_ = filename;
}

void CSnippet::SaveFile(const std::string& filename) {
  ReplaceFile(filename, WriteSnippetText(*this));
  filename_ = filename;
  // The snippet now is what loading its file gives.
  text_ = StoredBody(text_);
}
