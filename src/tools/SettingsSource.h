#pragma once

#include <string>

#include "settings/SettingsFile.h"

// The readable source form of a settings file (TOML): the settings as one [settings] table
// in file order, then one [[bookmark]] table per bookmark entry. A list the file never
// created has no table; lower bounds other than 0 are kept in top-level keys.

std::string WriteSettingsSource(const SettingsRecord& record);

// The record of a source; errors throw SourceError with the source line.
SettingsRecord ReadSettingsSource(const std::string& text, const std::string& sourceName);
