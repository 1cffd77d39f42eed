#include <string>

#include "FuzzTargets.h"
#include "core/ModString.h"
#include "definition/BinaryFile.h"
#include "snippets/CSnippet.h"
#include "snippets/SnippetFile.h"
#include "snippets/SnippetFill.h"

namespace {

std::string SavedAfterReading(const std::string& bytes) {
  CSnippet snippet;
  ReadSnippetText(bytes, "input", snippet);
  return WriteSnippetText(snippet);
}

// Values that hold placeholders: the field's own (which must come back as it was, up to letter
// case) and the next field's (which must still end).
void CheckFillIn(const CSnippet& snippet) {
  SnippetValues own, next;
  std::string previous;
  for (const auto& field : snippet.Fields()) {
    own[field->FieldName()] = "<" + field->FieldName() + ">";
    if (!previous.empty()) next[previous] = "<" + field->FieldName() + ">x";
    previous = field->FieldName();
  }
  if (UpperCase(FillInSnippet(snippet, own)) != UpperCase(snippet.Text()))
    throw FuzzFinding("filling every field with its own placeholder changed the text");
  FillInSnippet(snippet, next);
}

}  // namespace

void FuzzSnippetReader(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CSnippet snippet;
  try {
    ReadSnippetText(bytes, "input", snippet);
  } catch (const FileError&) {
    return;  // a damaged file, reported cleanly
  }
  CheckFillIn(snippet);
  const std::string saved = WriteSnippetText(snippet);
  std::string again;
  try {
    again = SavedAfterReading(saved);
  } catch (const FileError& error) {
    throw FuzzFinding(std::string("a written snippet does not read back: ") + error.what());
  }
  if (again != saved)
    throw FuzzFinding("reading a written snippet and writing it again changed it");
}
