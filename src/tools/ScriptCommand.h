#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/CParser.h"

// What the commands that read scripts share: the arguments "[--definition FILE.qmp] FILE...",
// the definition the program itself would load when none is named, and a parser over it.
// Each script is read whole and handed over with CR LF line breaks, as the editor holds it.
// A script that cannot be read is reported on the error stream and makes the status 1.
int ForEachScript(const std::string& command, const std::vector<std::string>& arguments,
                  const std::function<void(CParser& parser, const std::string& file,
                                           std::string text)>& onScript);

// Takes "[--definition FILE.qmp]" from the front of the arguments and loads that definition,
// or the one the program itself would load; gives the remaining arguments (at least one).
std::vector<std::string> LoadScriptDefinition(const std::vector<std::string>& arguments,
                                              CDefinition& definition);

// Loads the definition at `path`, or the one the program itself would load when it is empty.
void LoadDefinitionOrProgramDefault(const std::string& path, CDefinition& definition);

// "12.34 ms"
std::string Milliseconds(double milliseconds);
