#pragma once

#include <string>
#include <vector>

// Where the language definition named by "Path_PrimitivesDef" is found.

// The folders a relative definition name is looked for in, in the order they are tried.
std::vector<std::string> DefinitionFolders(const std::string& applicationFolder);

// An absolute `setting` as it is; a relative one in the first folder of DefinitionFolders
// that holds that file, or in the application folder when none does.
std::string DefinitionPath(const std::string& setting, const std::string& applicationFolder);
