#include "settings/CApplicationSettings.h"

#include <algorithm>

#include "core/ModMain.h"
#include "core/ModString.h"
#include "definition/BinaryFile.h"

namespace {

auto NamedIgnoringCase(const std::string& name) {
  return [&name](const SettingsEntry& entry) { return EqualIgnoringCase(entry.name, name); };
}

// Bookmark entries are named by file path, and "game.con" and "GAME.CON" are two files here.
auto NamedExactly(const std::string& name) {
  return [&name](const SettingsEntry& entry) { return entry.name == name; };
}

// The first entry with that name ignoring case, or null.
const SettingsEntry* FindFirst(const std::vector<SettingsEntry>& entries, const std::string& name) {
  const auto found = std::find_if(entries.begin(), entries.end(), NamedIgnoringCase(name));
  return found == entries.end() ? nullptr : &*found;
}

// Sets the first entry with that name ignoring case, or appends one with the caller's spelling.
void SetOrAppend(SettingsList& list, const std::string& name, const std::string& value) {
  const auto found =
      std::find_if(list.entries.begin(), list.entries.end(), NamedIgnoringCase(name));
  if (found != list.entries.end())
    found->value = value;
  else
    list.entries.push_back({name, value});
}

}  // namespace

void CApplicationSettings::InitializeSettings(const std::string& path) {
  session_ = {};
  record_.settings = SettingsList{true, 0, {}};
  for (const char* key :
       {"MainWindow_X", "MainWindow_Y", "MainWindow_Width", "MainWindow_Height", "MainWindow_State",
        "Path_Duke3D", "Path_Cons", "Path_Maps", "Path_Sounds", "Path_Art"})
    record_.settings.entries.push_back({key, ""});
  record_.settings.entries.push_back({"Recent_Count", "4"});
  record_.bookmarks = SettingsList{true, 0, {{"", ""}}};
  SaveFile(path);
}

void CApplicationSettings::LoadOrInitialize(const std::string& path) {
  if (!FileExists(path)) InitializeSettings(path);
  LoadFile(path);
}

std::string CApplicationSettings::ReadSetting(const std::string& key) const {
  if (const SettingsEntry* forNow = FindFirst(session_.entries, key)) return forNow->value;
  if (const SettingsEntry* held = FindFirst(record_.settings.entries, key)) return held->value;
  if (const SettingsEntry* shipped = FindFirst(defaults_, key)) return shipped->value;
  return std::string();
}

// Windows that write back every setting they show (Options) leave a value for this run as it
// is.
void CApplicationSettings::WriteSetting(const std::string& key, const std::string& value) {
  auto& forNow = session_.entries;
  const auto found = std::find_if(forNow.begin(), forNow.end(), NamedIgnoringCase(key));
  if (found != forNow.end()) {
    if (found->value == value) return;
    forNow.erase(found);
  }
  SettingsList& list = record_.settings;
  // A list that was never created starts with one unnamed entry, as the file always had.
  if (!list.present) list = SettingsList{true, 0, {{"", ""}}};
  SetOrAppend(list, key, value);
}

void CApplicationSettings::WriteSessionSetting(const std::string& key, const std::string& value) {
  SetOrAppend(session_, key, value);
}

bool CApplicationSettings::RenameSetting(const std::string& oldKey, const std::string& newKey) {
  auto& entries = record_.settings.entries;
  if (FindFirst(entries, newKey)) return false;
  const auto found = std::find_if(entries.begin(), entries.end(), NamedIgnoringCase(oldKey));
  if (found == entries.end()) return false;
  found->name = newKey;
  return true;
}

std::string CApplicationSettings::ReadBookmarks(const std::string& fileName) const {
  const auto& entries = record_.bookmarks.entries;
  const auto found = std::find_if(entries.rbegin(), entries.rend(), NamedExactly(fileName));
  return found == entries.rend() ? std::string() : found->value;
}

void CApplicationSettings::WriteBookmarks(const std::string& fileName, const std::string& text) {
  SettingsList& list = record_.bookmarks;
  list.present = true;
  const auto found = std::find_if(list.entries.begin(), list.entries.end(), NamedExactly(fileName));
  if (found != list.entries.end())
    found->value = text;
  else
    list.entries.push_back({fileName, text});
}

void CApplicationSettings::ChangeBookmarks(const std::string& oldName, const std::string& newName) {
  auto& entries = record_.bookmarks.entries;
  const auto found = std::find_if(entries.begin(), entries.end(), NamedExactly(oldName));
  if (found == entries.end()) return;
  found->name = newName;
  // The file saved under the new name holds the renamed entry's text now: the positions of
  // any entry it had before point into text that is gone.
  const size_t renamed = static_cast<size_t>(found - entries.begin());
  for (size_t i = entries.size(); i-- > 0;)
    if (i != renamed && entries[i].name == newName)
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
}

void CApplicationSettings::LoadFile(const std::string& path) {
  record_ = DecodeSettings(ReadWholeFile(path), path);
  filename_ = path;
  session_ = {};  // a store read anew starts a run of its own
}

void CApplicationSettings::SaveFile(const std::string& path) const {
  ReplaceFile(path, EncodeSettings(record_));
}
