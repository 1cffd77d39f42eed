/*
 * Checks that WriteSettingsSource and ReadSettingsSource carry a SettingsRecord to TOML text and
 * back unchanged. The tests cover the exact text for a fixed record, edge-case records, random
 * byte strings, and source errors that name the file and line.
 */
#include "tools/SettingsSource.h"

#include <gtest/gtest.h>

#include <random>

#include "tools/TomlSource.h"

namespace {

SettingsRecord RoundTripped(const SettingsRecord& record) {
  return ReadSettingsSource(WriteSettingsSource(record), "test.toml");
}

// Settings print in record order, not sorted, and a key that holds brackets is quoted. Tabs in
// values are escaped as \t, and bookmarks follow as [[bookmark]] tables with file and text.
TEST(SettingsSource, PrintsSettingsInOrderThenBookmarks) {
  SettingsRecord record;
  record.settings = {
      true, 0, {{"Recent_Count", "4"}, {"AutoFormat_[Keywords]", "[fontbold]=yes"}, {"A", "1"}}};
  record.bookmarks = {true, 0, {{"/a/game.con", "10\tstart\t"}}};
  const std::string source = WriteSettingsSource(record);
  EXPECT_EQ(source,
            "\n[settings]\nRecent_Count = \"4\"\n\"AutoFormat_[Keywords]\" = \"[fontbold]=yes\"\n"
            "A = \"1\"\n\n[[bookmark]]\nfile = \"/a/game.con\"\ntext = \"10\\tstart\\t\"\n");
  EXPECT_EQ(RoundTripped(record), record);
}

TEST(SettingsSource, AbsentEmptyAndOffsetListsRoundTrip) {
  // Covers a default record, empty lists, nonzero and negative second members with empty names, a
  // false first member, and two bookmark files that differ only in case. Each must come back
  // equal.
  const std::vector<SettingsRecord> records = {
      {},
      {{true, 0, {}}, {true, 0, {}}},
      {{true, 3, {{"", ""}, {"x", "y"}}}, {true, -2, {{"", ""}}}},
      {{false, 0, {}}, {true, 0, {{"F.CON", ""}, {"f.con", "1\ta\t"}}}},
  };
  for (const SettingsRecord& record : records)
    EXPECT_EQ(RoundTripped(record), record) << WriteSettingsSource(record);
}

TEST(SettingsSource, RandomBytesRoundTrip) {
  std::mt19937 random(5);
  auto text = [&] {
    std::string t(random() % 12, '\0');
    for (char& c : t)
      c = static_cast<char>(random() % 256);
    return t;
  };
  for (int round = 0; round < 30; ++round) {
    SettingsRecord record{{true, 0, {}}, {true, 0, {}}};
    for (int i = 0; i < 8; ++i) {
      std::string name = text();
      // The index suffix keeps the random names unique, since a source cannot hold one key twice.
      name += std::to_string(i);  // unique keys
      record.settings.entries.push_back({name, text()});
      record.bookmarks.entries.push_back({text(), text()});
    }
    ASSERT_EQ(RoundTripped(record), record) << WriteSettingsSource(record);
  }
}

TEST(SettingsSource, ErrorsNameTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[settings]\nA = \"1\"\nB = 2\n", "test.toml:3: the setting \"B\" must have a text value"},
      {"[settings]\nA = \"\u2603\"\n", "test.toml:2: the character U+2603"},
      {"[[bookmark]]\nfile = \"a\"\nname = \"b\"\n", "test.toml:3: unknown key \"name\""},
      {"colour = \"x\"\n", "test.toml:1: unknown key \"colour\""},
      {"[settings]\nA = \"1\"\nA = \"2\"\n", "test.toml:3: "},
  };
  for (const auto& [source, message] : cases) {
    try {
      ReadSettingsSource(source, "test.toml");
      ADD_FAILURE() << "no error for:\n" << source;
    } catch (const SourceError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
    }
  }
}

}  // namespace
