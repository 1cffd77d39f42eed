/*
 * Shared option parsing and definition loading for the commands that read scripts.
 * ReadScriptOptions strips leading --definition/--dialect pairs. LoadScriptDefinition and
 * LoadDefinitionForScript then choose a dialect's shipped definition, a named file, or the file
 * the program's settings point at. ForEachScript runs one parser over that definition for every
 * file. Shipped paths and dialect marks come from the running program's folders. The marks are
 * computed once per process, and ShippedDialectDefinition caches one load attempt per dialect
 * name.
 */
#include "tools/ScriptCommand.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

#include "core/LineBreaks.h"
#include "analysis/ScriptDialect.h"
#include "core/ModMain.h"
#include "definition/BinaryFile.h"
#include "definition/CDefinition.h"
#include "settings/CApplicationSettings.h"
#include "settings/DefinitionPath.h"
#include "settings/DialectDefinitions.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsDefaults.h"
#include "tools/ToolCommand.h"

namespace {

// The definition the program would load: "Path_PrimitivesDef" of the program's settings file
// (when there is one: qmtool does not create it), over the shipped defaults.
std::string DefaultDefinitionPath() {
  // Shipped defaults are loaded first, so that an existing settings file overrides them key by
  // key.
  const ProgramFolders folders = CurrentProgramFolders(RunningProgramFolder());
  CApplicationSettings settings;
  LoadShippedDefaults(settings, folders.shipped);
  if (FileExists(folders.SettingsFile())) settings.LoadFile(folders.SettingsFile());
  return DefinitionPath(settings.ReadSetting("Path_PrimitivesDef"), folders);
}

std::string ShippedDialectPath(std::string_view dialect) {
  return DialectDefinitionPath(dialect, CurrentProgramFolders(RunningProgramFolder()));
}

// The dialect's shipped definition; a missing or damaged one leaves the program's own.
void LoadDialectDefinition(std::string_view dialect, CDefinition& definition) {
  // Only FileError falls back. Any other exception from LoadBinary reaches the caller.
  try {
    definition.LoadBinary(ShippedDialectPath(dialect));
  } catch (const FileError& error) {
    std::cerr << "qmtool: the " << dialect << " definition cannot be read (" << error.what()
              << "); using the program's own\n";
    // An empty path makes LoadDefinitionOrProgramDefault use DefaultDefinitionPath.
    LoadDefinitionOrProgramDefault("", definition);
  }
}

const std::vector<DialectMarks>& ProgramDialectMarks() {
  // A function-local static, built on the first call and reused for the whole process.
  static const std::vector<DialectMarks> marks =
      ShippedDialectMarks(CurrentProgramFolders(RunningProgramFolder()));
  return marks;
}

}  // namespace

ScriptOptions ReadScriptOptions(const std::vector<std::string>& arguments) {
  ScriptOptions options;
  options.files = arguments;
  std::vector<std::string>& files = options.files;
  // Options are taken only from the front. Both may be given, and a repeated option keeps its last
  // value. Example: ["--dialect", "X", "a.txt"] gives dialect X and files ["a.txt"].
  while (!files.empty() && (files[0] == "--definition" || files[0] == "--dialect")) {
    if (files.size() < 2) throw UsageError(files[0] + " needs a value");
    (files[0] == "--definition" ? options.definitionPath : options.dialect) = files[1];
    files.erase(files.begin(), files.begin() + 2);
  }
  // Only the dialect is checked here. A definition path is checked when it is loaded.
  if (!options.dialect.empty() && !FindScriptDialect(options.dialect))
    throw UsageError("unknown dialect \"" + options.dialect + "\" (known: " +
                     ScriptDialectNames() + ")");
  if (files.empty()) throw UsageError("no script given");
  return options;
}

void LoadDefinitionForScript(const ScriptOptions& options, const std::string& mainScript,
                             CDefinition& definition) {
  // The order of priority is named dialect, then named definition, then the dialect detected from
  // the main script. Unlike LoadScriptDefinition, detection replaces the program default.
  if (!options.dialect.empty())
    LoadDialectDefinition(options.dialect, definition);
  else if (!options.definitionPath.empty())
    definition.LoadBinary(options.definitionPath);
  else
    LoadDialectDefinition(DetectShippedDialect(mainScript, ReadScriptFromDisk), definition);
}

std::string DetectShippedDialect(const std::string& mainScript, const ScriptReader& reader) {
  return DetectScriptDialect(mainScript, reader, ProgramDialectMarks());
}

CDefinition* ShippedDialectDefinition(const std::string& dialect) {
  static std::map<std::string, std::unique_ptr<CDefinition>> loaded;
  // try_emplace first stores a null pointer. A failed load therefore leaves null in the map and is
  // never retried, so later calls return null at once.
  auto [entry, isNew] = loaded.try_emplace(dialect);
  if (isNew) {
    try {
      auto definition = std::make_unique<CDefinition>();
      definition->LoadBinary(ShippedDialectPath(dialect));
      // The entry is set only after LoadBinary succeeds, so a definition whose load threw is never
      // kept.
      entry->second = std::move(definition);
    } catch (const FileError&) {
    }
  }
  return entry->second.get();
}

std::vector<std::string> LoadScriptDefinition(const std::vector<std::string>& arguments,
                                              CDefinition& definition) {
  const ScriptOptions options = ReadScriptOptions(arguments);
  if (!options.dialect.empty())
    LoadDialectDefinition(options.dialect, definition);
  else
    LoadDefinitionOrProgramDefault(options.definitionPath, definition);
  return options.files;
}

void LoadDefinitionOrProgramDefault(const std::string& path, CDefinition& definition) {
  definition.LoadBinary(path.empty() ? DefaultDefinitionPath() : path);
}

int ForEachScript(const std::string& command, const std::vector<std::string>& arguments,
                  const std::function<void(CParser& parser, const std::string& file,
                                           std::string text)>& onScript) {
  CDefinition definition;
  const std::vector<std::string> files = LoadScriptDefinition(arguments, definition);
  // One parser serves all files. `definition` outlives it, since both live until this function
  // returns.
  CParser parser;
  parser.SetDefinition(&definition);
  int status = 0;
  for (const std::string& file : files) {
    std::string bytes;
    try {
      // An unreadable file is reported and sets status 1, but the remaining files are still
      // processed.
      bytes = ReadWholeFile(file);
    } catch (const FileError& error) {
      std::cerr << "qmtool " << command << ": " << error.what() << "\n";
      status = 1;
      continue;
    }
    onScript(parser, file, WithCrLf(bytes));
  }
  return status;
}

std::string Milliseconds(double milliseconds) {
  char text[32];
  // snprintf cuts the text at 31 characters. Example: 3.14159 gives "3.14 ms".
  std::snprintf(text, sizeof text, "%.2f ms", milliseconds);
  return text;
}
