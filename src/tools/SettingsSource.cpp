/*
 * Converts a SettingsRecord to and from TOML text. Writing puts nonzero lower bounds in top-level
 * keys and marks a present but empty bookmark list as `bookmark = []`. It then emits a [settings]
 * table and one [[bookmark]] table per entry. Reading reverses this through TableReader, which
 * rejects unknown keys and turns every text back into Windows-1252 bytes. The parsed table is
 * sorted by key, so settings are put back in their source order by position.
 */
#include "tools/SettingsSource.h"

#include <algorithm>
#include <sstream>

#include "tools/TomlSource.h"

namespace {

const char kSettings[] = "settings";
const char kBookmark[] = "bookmark";
const char kSettingsLowerBound[] = "settings_lower_bound";
const char kBookmarksLowerBound[] = "bookmarks_lower_bound";

void WriteLowerBound(std::ostream& out, const char* key, const SettingsList& list) {
  // A bound is written only for a present list and only when it is nonzero. Reading an absent key
  // gives 0, so a round trip keeps the value.
  if (list.present && list.lowerBound != 0) out << key << " = " << list.lowerBound << "\n";
}

int32_t LowerBound(const TableReader& root, const char* key) {
  // The value is range-checked to int32 before narrowing. An absent key gives 0.
  return static_cast<int32_t>(root.Integer(key, 0, INT32_MIN, INT32_MAX));
}

// The [settings] table's entries in source order (the parsed table is sorted by key).
std::vector<SettingsEntry> SettingsInSourceOrder(const toml::table& table,
                                                 const TableReader& reader) {
  std::vector<std::pair<toml::source_position, SettingsEntry>> found;
  for (const auto& [key, node] : table) {
    // Every setting must be a TOML string. Any other type fails with its line.
    if (!node.is_string())
      reader.Fail(node, "the setting \"" + std::string(key.str()) + "\" must have a text value");
    found.push_back({node.source().begin,
                     {reader.Bytes(std::string(key.str()), node),
                      reader.Bytes(node.as_string()->get(), node)}});
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.line != b.first.line ? a.first.line < b.first.line
                                        : a.first.column < b.first.column;
  });
  std::vector<SettingsEntry> entries;
  for (auto& [position, entry] : found)
    entries.push_back(std::move(entry));
  return entries;
}

}  // namespace

std::string WriteSettingsSource(const SettingsRecord& record) {
  std::ostringstream out;
  WriteLowerBound(out, kSettingsLowerBound, record.settings);
  WriteLowerBound(out, kBookmarksLowerBound, record.bookmarks);
  // A created but empty bookmarks list has no [[bookmark]] table to show it.
  if (record.bookmarks.present && record.bookmarks.entries.empty()) out << kBookmark << " = []\n";
  if (record.settings.present) {
    out << "\n[" << kSettings << "]\n";
    for (const SettingsEntry& entry : record.settings.entries)
      out << TomlKey(entry.name) << " = " << TomlString(entry.value) << "\n";
  }
  for (const SettingsEntry& entry : record.bookmarks.entries)
    out << "\n[[" << kBookmark << "]]\n"
        << "file = " << TomlString(entry.name) << "\n"
        << "text = " << TomlString(entry.value) << "\n";
  return out.str();
}

SettingsRecord ReadSettingsSource(const std::string& text, const std::string& sourceName) {
  const toml::table root = ParseToml(text, sourceName);
  const TableReader in(root, sourceName,
                       {kSettingsLowerBound, kBookmarksLowerBound, kSettings, kBookmark});
  SettingsRecord record;
  // The key's presence alone makes the list present, even for an empty [settings] table.
  if (const toml::node* settings = root.get(kSettings)) {
    if (!settings->is_table()) in.Fail(*settings, "\"settings\" must be a table");
    record.settings.present = true;
    // settings_lower_bound is read only here, so it takes effect only together with a [settings]
    // table.
    record.settings.lowerBound = LowerBound(in, kSettingsLowerBound);
    record.settings.entries = SettingsInSourceOrder(*settings->as_table(), in);
  }
  if (in.Has(kBookmark)) {
    record.bookmarks.present = true;
    record.bookmarks.lowerBound = LowerBound(in, kBookmarksLowerBound);
    for (const toml::table* table : in.Tables(kBookmark)) {
      // Each bookmark table accepts only "file" and "text". A missing one becomes empty text.
      const TableReader bookmark(*table, sourceName, {"file", "text"});
      record.bookmarks.entries.push_back({bookmark.Text("file"), bookmark.Text("text")});
    }
  }
  return record;
}
