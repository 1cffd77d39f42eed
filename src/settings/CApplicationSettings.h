#pragma once

#include <string>

#include "settings/SettingsFile.h"

// The program's one settings store: named text settings and the stored bookmarks of every
// script file, read from and written to the settings file. Keys and file names compare
// ignoring letter case; a key keeps the spelling of its first write. Beneath the settings lie
// the shipped defaults: a key the store does not hold reads as its default. The defaults are
// never written to the settings file.
class CApplicationSettings {
 public:
  // The store of a first start: the eleven initial settings and one empty bookmark entry,
  // then written to `path`.
  void InitializeSettings(const std::string& path);
  // Reads the file at `path`, first creating it with InitializeSettings when no file is there.
  void LoadOrInitialize(const std::string& path);

  // The value of the first setting named `key`; for a key the store does not hold, its
  // default, or the empty text. A value held wins even when it is empty.
  std::string ReadSetting(const std::string& key) const;
  // Sets the first setting named `key`, or appends one with the caller's spelling. A value
  // other than the key's value for this run ends that value.
  void WriteSetting(const std::string& key, const std::string& value);
  // Gives the key a value for this run only: it is read until the key is written with another
  // value, and never stored (the settings file keeps the value from before).
  void WriteSessionSetting(const std::string& key, const std::string& value);
  // Gives the first setting named `oldKey` the name `newKey`, keeping its value and place,
  // unless a setting named `newKey` exists. True when it renamed one.
  bool RenameSetting(const std::string& oldKey, const std::string& newKey);

  // Replaces the defaults that keys missing from the store read as.
  void SetDefaults(std::vector<SettingsEntry> defaults) { defaults_ = std::move(defaults); }

  // The text of the last bookmark entry for that script, or the empty text.
  std::string ReadBookmarks(const std::string& fileName) const;
  // Sets the first entry for that script, or appends one.
  void WriteBookmarks(const std::string& fileName, const std::string& text);
  // Renames the first entry for `oldName`, and removes the other entries for `newName`;
  // nothing when there is no entry for `oldName`.
  void ChangeBookmarks(const std::string& oldName, const std::string& newName);

  // Replaces both lists by the file's and remembers the path. A missing, unreadable or
  // damaged file throws FileError and leaves the store unchanged.
  void LoadFile(const std::string& path);
  // Replaces the file whole with both lists.
  void SaveFile(const std::string& path) const;

  const std::string& Filename() const { return filename_; }
  void SetFilename(std::string filename) { filename_ = std::move(filename); }

  const SettingsRecord& Record() const { return record_; }
  void SetRecord(SettingsRecord record) { record_ = std::move(record); }

 private:
  SettingsRecord record_;
  std::vector<SettingsEntry> defaults_;
  SettingsList session_;
  std::string filename_;
};
