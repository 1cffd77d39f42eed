#pragma once

#include <string>
#include <vector>

#include "analysis/ScriptReader.h"

// The script in whose context a file is checked: a file that another script includes (USER.CON,
// a mod's sub-file) uses names its includer defines. Among the open documents and the ".con"
// files of the file's folder, those whose includes reach the file are its includers; the one no
// other includer reaches is the main script, GAME.CON or EDUKE.CON first when several are,
// then the first in name order. A file that nothing includes is its own main script.
std::string FindMainScript(const std::string& script, const ScriptReader& reader,
                           const std::vector<std::string>& openDocuments = {});
