#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The image of a settings file: the settings list, then the bookmarks list.

// A setting (name, value) or a bookmark entry (script file name, bookmark text).
struct SettingsEntry {
  std::string name;
  std::string value;
  bool operator==(const SettingsEntry&) const = default;
};

// A list block: absent (never created), or entries indexed from a lower bound.
struct SettingsList {
  bool present = false;
  int32_t lowerBound = 0;
  std::vector<SettingsEntry> entries;
  bool operator==(const SettingsList&) const = default;
};

struct SettingsRecord {
  SettingsList settings;
  SettingsList bookmarks;
  bool operator==(const SettingsRecord&) const = default;
};

// Reads the record from a file's bytes; a damaged file throws FileFormatError naming
// `fileName` and the byte offset. Bytes after the record are ignored.
SettingsRecord DecodeSettings(const std::string& bytes, const std::string& fileName);
// The file's bytes. A text longer than 65,535 bytes throws std::out_of_range.
std::string EncodeSettings(const SettingsRecord& record);
