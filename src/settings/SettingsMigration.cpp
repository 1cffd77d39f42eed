#include "settings/SettingsMigration.h"

#include "settings/CApplicationSettings.h"

namespace {

struct Rename {
  const char* oldKey;
  const char* newKey;
};

// Comment lines are no longer a structure of the definition but an element of their own.
constexpr Rename kRenames[] = {
    {"AutoFormat_Comment", "AutoFormat_[Comments]"},
};

}  // namespace

void MigrateSettings(CApplicationSettings& settings) {
  for (const Rename& rename : kRenames)
    settings.RenameSetting(rename.oldKey, rename.newKey);
}
