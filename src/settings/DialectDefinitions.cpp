/*
 * Builds paths of shipped dialect definitions, loads each dialect's marks from them, and names the
 * per-script dialect setting.
 */
#include "settings/DialectDefinitions.h"

#include "definition/CDefinition.h"
#include "definition/BinaryFile.h"

std::string DialectDefinitionPath(std::string_view dialect, const ProgramFolders& folders) {
  return folders.shipped + "/dialects/" + std::string(dialect) + ".qmp";
}

std::vector<DialectMarks> ShippedDialectMarks(const ProgramFolders& folders) {
  std::vector<DialectMarks> all;
  for (const ScriptDialect& dialect : ScriptDialects()) {
    // The first dialect of ScriptDialects() is skipped, found by comparing addresses.
    if (&dialect == &ScriptDialects().front()) continue;
    CDefinition definition;
    try {
      definition.LoadBinary(DialectDefinitionPath(dialect.name, folders));
    } catch (const FileError&) {
      // A definition that throws FileError while loading adds no marks.
      continue;
    }
    all.push_back(MarksOf(std::string(dialect.name), definition));
  }
  return all;
}

std::string DialectSettingKey(const std::string& mainScript) {
  return "Dialect_" + mainScript;
}
