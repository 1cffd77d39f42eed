#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/ScriptDialect.h"
#include "settings/ProgramFolders.h"

// The dialects' definitions shipped with the program, in its "dialects" folder, and the
// setting that remembers the dialect chosen for a main script.

// "<shipped>/dialects/<dialect>.qmp"
std::string DialectDefinitionPath(std::string_view dialect, const ProgramFolders& folders);

// The marks of the dialects other than Duke Nukem 3D, EDuke32 first, from their shipped
// definitions (a dialect whose file is missing or damaged shows no marks).
std::vector<DialectMarks> ShippedDialectMarks(const ProgramFolders& folders);

// The name of the setting that holds the dialect chosen for a main script.
std::string DialectSettingKey(const std::string& mainScript);
