#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/CParser.h"
#include "analysis/ScriptReader.h"

// What the commands that read scripts share: the arguments "[--definition FILE.qmp] FILE...",
// the definition the program itself would load when none is named, and a parser over it.
// Each script is read whole and handed over with CR LF line breaks, as the editor holds it.
// A script that cannot be read is reported on the error stream and makes the status 1.
int ForEachScript(const std::string& command, const std::vector<std::string>& arguments,
                  const std::function<void(CParser& parser, const std::string& file,
                                           std::string text)>& onScript);

// Takes "[--definition FILE.qmp] [--dialect NAME]" from the front of the arguments and loads
// the named dialect's shipped definition, else that definition, else the one the program itself
// would load; gives the remaining arguments (at least one). An unknown dialect is a usage
// error that lists the known ones.
std::vector<std::string> LoadScriptDefinition(const std::vector<std::string>& arguments,
                                              CDefinition& definition);

// The options of the commands that read scripts.
struct ScriptOptions {
  std::string definitionPath;  // empty: none named
  std::string dialect;         // empty: none named
  std::vector<std::string> files;
};
ScriptOptions ReadScriptOptions(const std::vector<std::string>& arguments);

// The definition a main script is read with: the named dialect's, the named definition, or
// (neither named) the dialect found from the script. A dialect whose shipped file cannot be
// loaded leaves the program's own definition, with a note on the error stream.
void LoadDefinitionForScript(const ScriptOptions& options, const std::string& mainScript,
                             CDefinition& definition);

// Loads the definition at `path`, or the one the program itself would load when it is empty.
void LoadDefinitionOrProgramDefault(const std::string& path, CDefinition& definition);

// The dialect of a main script, found with the marks of the shipped dialect definitions.
std::string DetectShippedDialect(const std::string& mainScript, const ScriptReader& reader);
// A shipped dialect definition, loaded once; null when it cannot be loaded.
CDefinition* ShippedDialectDefinition(const std::string& dialect);

// "12.34 ms"
std::string Milliseconds(double milliseconds);
