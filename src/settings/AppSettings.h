#pragma once

#include "settings/CApplicationSettings.h"

// The program's one settings store, used by every window for the whole run. Start-up fills
// it from the settings file; settings are read from it each time they are needed.
CApplicationSettings& AppSettings();

// True when the setting's value is exactly "yes".
bool SettingIsOn(const std::string& key);
