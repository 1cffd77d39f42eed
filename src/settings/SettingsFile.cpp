/*
 * Converts a SettingsRecord to and from bytes through ByteReader and ByteWriter. The settings list
 * comes first, then the bookmarks list, each a header followed by a name and a value text per
 * entry, in the same order both ways.
 */
#include "settings/SettingsFile.h"

#include "definition/BinaryFile.h"

namespace {

// Two empty stored texts.
constexpr size_t kMinimumEntrySize = 4;

SettingsList ReadSettingsList(ByteReader& in) {
  SettingsList list;
  const ListHeader header = in.ReadListHeader(kMinimumEntrySize);
  list.present = header.present;
  // The lower bound is carried over as read, not used to index entries.
  list.lowerBound = header.lowerBound;
  for (uint32_t i = 0; i < header.count; ++i) {
    SettingsEntry& entry = list.entries.emplace_back();
    entry.name = in.ReadText();
    entry.value = in.ReadText();
  }
  return list;
}

void WriteSettingsList(ByteWriter& out, const SettingsList& list) {
  if (!list.present) {
    // Without present, no entries are written, even if the vector holds some.
    out.WriteAbsentList();
    return;
  }
  out.WriteListHeader(list.entries.size(), list.lowerBound);
  for (const SettingsEntry& entry : list.entries) {
    out.WriteText(entry.name, "a setting's name");
    out.WriteText(entry.value, "a setting's value");
  }
}

}  // namespace

SettingsRecord DecodeSettings(const std::string& bytes, const std::string& fileName) {
  ByteReader in(bytes, fileName);
  SettingsRecord record;
  record.settings = ReadSettingsList(in);
  record.bookmarks = ReadSettingsList(in);
  return record;
}

std::string EncodeSettings(const SettingsRecord& record) {
  ByteWriter out;
  WriteSettingsList(out, record.settings);
  WriteSettingsList(out, record.bookmarks);
  return out.Bytes();
}
