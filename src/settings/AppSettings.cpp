/*
 * Gives the one settings store, made on first call, and tests a setting for "yes".
 */
#include "settings/AppSettings.h"

CApplicationSettings& AppSettings() {
  static CApplicationSettings settings;
  return settings;
}

bool SettingIsOn(const std::string& key) {
  return AppSettings().ReadSetting(key) == "yes";
}
