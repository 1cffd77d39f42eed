/*
 * Fuzzes the definition reader through two round trips. Decoding, loading and saving must give the
 * same bytes on a second pass. The loaded definition, written as readable source and compiled
 * back, must also encode to the same saved bytes. A FileFormatError or a SourceError ends the run
 * without a finding.
 */
#include <string>

#include "FuzzTargets.h"
#include "definition/BinaryFile.h"
#include "definition/CDefinition.h"
#include "tools/DefinitionSource.h"
#include "tools/TomlSource.h"

namespace {

std::string SavedAfterLoading(const std::string& bytes) {
  CDefinition definition;
  definition.LoadRecord(DecodeDefinition(bytes, "input"));
  return EncodeDefinition(definition.ToRecord());
}

}  // namespace

void FuzzDefinitionReader(const uint8_t* data, size_t size) {
  std::string saved;
  try {
    saved = SavedAfterLoading(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const FileFormatError&) {
    return;  // a damaged file, reported cleanly
  }
  // The raw input need not survive the first save; only the first save's bytes must come back
  // unchanged when loaded and saved again.
  if (SavedAfterLoading(saved) != saved)
    throw FuzzFinding("saving a loaded definition and loading it again changed it");

  CDefinition loaded;
  loaded.LoadRecord(DecodeDefinition(saved, "saved"));
  CDefinition compiled;
  try {
    ReadDefinitionSource(WriteDefinitionSource(loaded), "dump", compiled);
  } catch (const SourceError&) {
    return;  // duplicate names: a file the source form rejects by design
  }
  if (EncodeDefinition(compiled.ToRecord()) != saved)
    throw FuzzFinding("compile(dump(file)) differs from the file");
}
