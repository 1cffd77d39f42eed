/*
 * Reads the compiled defaults file and hands its settings list to the store; the bookmarks list is
 * not used.
 */
#include "settings/SettingsDefaults.h"

#include "definition/BinaryFile.h"
#include "settings/CApplicationSettings.h"

std::vector<SettingsEntry> ReadSettingsDefaults(const std::string& path) {
  try {
    return DecodeSettings(ReadWholeFile(path), path).settings.entries;
  } catch (const FileError&) {
    return {};
  }
}

void LoadShippedDefaults(CApplicationSettings& settings, const std::string& applicationFolder) {
  // The path is "<applicationFolder>/settings-defaults.cfg".
  settings.SetDefaults(ReadSettingsDefaults(applicationFolder + "/" + kSettingsDefaultsFileName));
}
