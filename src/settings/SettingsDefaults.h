#pragma once

#include <string>
#include <vector>

#include "settings/SettingsFile.h"

class CApplicationSettings;

// The shipped defaults, compiled by the build into a settings file beside the program. The
// build refreshes it on every build; the program only reads it.
inline constexpr char kSettingsDefaultsFileName[] = "settings-defaults.cfg";

// The settings of a compiled defaults file. A missing or damaged file gives no defaults: the
// program still starts, with every missing setting empty.
std::vector<SettingsEntry> ReadSettingsDefaults(const std::string& path);

// Gives the store the shipped defaults found in the application folder.
void LoadShippedDefaults(CApplicationSettings& settings, const std::string& applicationFolder);
