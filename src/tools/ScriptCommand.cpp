#include "tools/ScriptCommand.h"

#include <cstdio>
#include <iostream>

#include "core/LineBreaks.h"
#include "core/ModMain.h"
#include "definition/BinaryFile.h"
#include "definition/CDefinition.h"
#include "settings/CApplicationSettings.h"
#include "settings/DefinitionPath.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsDefaults.h"
#include "tools/ToolCommand.h"

namespace {

// The definition the program would load: "Path_PrimitivesDef" of the program's settings file
// (when there is one: qmtool does not create it), over the shipped defaults.
std::string DefaultDefinitionPath() {
  const ProgramFolders folders = CurrentProgramFolders(RunningProgramFolder());
  CApplicationSettings settings;
  LoadShippedDefaults(settings, folders.shipped);
  if (FileExists(folders.SettingsFile())) settings.LoadFile(folders.SettingsFile());
  return DefinitionPath(settings.ReadSetting("Path_PrimitivesDef"), folders);
}

}  // namespace

std::vector<std::string> LoadScriptDefinition(const std::vector<std::string>& arguments,
                                              CDefinition& definition) {
  std::vector<std::string> files = arguments;
  std::string definitionPath;
  if (!files.empty() && files[0] == "--definition") {
    if (files.size() < 2) throw UsageError("--definition needs a file");
    definitionPath = files[1];
    files.erase(files.begin(), files.begin() + 2);
  }
  if (files.empty()) throw UsageError("no script given");
  LoadDefinitionOrProgramDefault(definitionPath, definition);
  return files;
}

void LoadDefinitionOrProgramDefault(const std::string& path, CDefinition& definition) {
  definition.LoadBinary(path.empty() ? DefaultDefinitionPath() : path);
}

int ForEachScript(const std::string& command, const std::vector<std::string>& arguments,
                  const std::function<void(CParser& parser, const std::string& file,
                                           std::string text)>& onScript) {
  CDefinition definition;
  const std::vector<std::string> files = LoadScriptDefinition(arguments, definition);
  CParser parser;
  parser.SetDefinition(&definition);
  int status = 0;
  for (const std::string& file : files) {
    std::string bytes;
    try {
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
  std::snprintf(text, sizeof text, "%.2f ms", milliseconds);
  return text;
}
