#pragma once

#include <string>

#include "settings/ProgramFolders.h"

// Where the language definition named by "Path_PrimitivesDef" is found.

// An absolute `setting` as it is; a relative one in the first of the program's definition
// folders that holds that file, or in the first folder when none does.
std::string DefinitionPath(const std::string& setting, const ProgramFolders& folders);
