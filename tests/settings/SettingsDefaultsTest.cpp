// The shipped defaults beneath the settings the store holds.
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include "definition/ByteText.h"
#include "definition/TempFolder.h"
#include "settings/CApplicationSettings.h"

namespace {

// Laid beneath the store: keys the initial store holds (Path_Cons, Recent_Count) keep their held
// values, and the rest read as these.
const std::vector<SettingsEntry> kDefaults = {
    {"Path_PrimitivesDef", "duke3d.qmp"},
    {"Code_AutoFormat", "yes"},
    {"Path_Cons", "/shipped/scripts"},
    {"Recent_Count", "9"},
};

class SettingsDefaults : public ::testing::Test {
 protected:
  // A first-run store (the eleven initial settings) over kDefaults.
  void SetUp() override {
    settings_.InitializeSettings(path_);
    settings_.SetDefaults(kDefaults);
  }

  TempFolder folder_;
  const std::string path_ = folder_.File("Quillmark.cfg");
  CApplicationSettings settings_;
};

TEST_F(SettingsDefaults, MissingKeysReadAsTheirDefaultsAndHeldValuesWin) {
  struct Case {
    const char* key;
    const char* value;
  };
  // Keys match regardless of case, and a key that is neither held nor defaulted, such as
  // Code_AutoSave, reads as "".
  for (const Case& c :
       {Case{"Path_PrimitivesDef", "duke3d.qmp"}, Case{"PATH_PRIMITIVESDEF", "duke3d.qmp"},
        Case{"Path_Cons", ""},  // held empty
        Case{"recent_count", "4"}, Case{"Code_AutoSave", ""}})
    EXPECT_EQ(settings_.ReadSetting(c.key), c.value) << c.key;

  // A value the user sets wins over the default, even an empty one.
  settings_.WriteSetting("code_autoformat", "");
  EXPECT_EQ(settings_.ReadSetting("Code_AutoFormat"), "");
  settings_.WriteSetting("Path_PrimitivesDef", "mine.qmp");
  EXPECT_EQ(settings_.ReadSetting("path_primitivesdef"), "mine.qmp");
}

// SaveFile writes only held entries, never defaults, so the reread file matches the first-run
// record with its 11 entries.
TEST_F(SettingsDefaults, TheFileWrittenHoldsOnlyWhatTheStoreHolds) {
  const SettingsRecord firstRun = settings_.Record();
  settings_.SaveFile(path_);
  CApplicationSettings reread;
  reread.LoadFile(path_);
  EXPECT_EQ(reread.Record(), firstRun);
  EXPECT_EQ(reread.Record().settings.entries.size(), 11u);

  // Loading a file keeps the defaults beneath it; a changed setting joins the file.
  settings_.LoadFile(path_);
  EXPECT_EQ(settings_.ReadSetting("Code_AutoFormat"), "yes");
  settings_.WriteSetting("Code_AutoFormat", "no");
  settings_.SaveFile(path_);
  reread.LoadFile(path_);
  // Writing a defaulted key makes it a held entry, appended as the 12th and last.
  ASSERT_EQ(reread.Record().settings.entries.size(), 12u);
  EXPECT_EQ(reread.Record().settings.entries.back(), (SettingsEntry{"Code_AutoFormat", "no"}));
}

TEST_F(SettingsDefaults, AMissingOrDamagedDefaultsFileGivesNoDefaults) {
  SettingsRecord compiled;
  compiled.settings = {true, 0, kDefaults};
  compiled.bookmarks = {true, 0, {{"", ""}}};
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<SettingsEntry> defaults;
  };
  // A file produced by EncodeSettings yields its settings list. Empty bytes, a file cut at 30
  // bytes, or four zero bytes yield no defaults, and so does a missing file.
  const std::vector<Case> cases = {
      {"compiled", EncodeSettings(compiled), kDefaults},
      {"empty", "", {}},
      {"cut short", EncodeSettings(compiled).substr(0, 30), {}},
      {"no settings list", Bytes({0, 0, 0, 0}), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadSettingsDefaults(folder_.Write("defaults.cfg", c.bytes)), c.defaults) << c.name;
  EXPECT_EQ(ReadSettingsDefaults(folder_.File("missing.cfg")), std::vector<SettingsEntry>{});
}

// LoadShippedDefaults reads kSettingsDefaultsFileName from the given folder. A second call
// replaces the earlier defaults instead of merging with them.
TEST_F(SettingsDefaults, TheApplicationFolderHoldsTheShippedDefaults) {
  SettingsRecord compiled;
  compiled.settings = {true, 0, {{"Path_PrimitivesDef", "shipped.qmp"}}};
  folder_.Write(kSettingsDefaultsFileName, EncodeSettings(compiled));
  CApplicationSettings settings;
  LoadShippedDefaults(settings, folder_.Path().string());
  EXPECT_EQ(settings.ReadSetting("Path_PrimitivesDef"), "shipped.qmp");

  // Loading again from a folder without them drops the earlier defaults.
  TempFolder empty;
  LoadShippedDefaults(settings, empty.Path().string());
  EXPECT_EQ(settings.ReadSetting("Path_PrimitivesDef"), "");
}

}  // namespace
