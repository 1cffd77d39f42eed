/*
 * Exercises CApplicationSettings: loading and saving its binary settings file, the defaults
 * written on first start, setting names that ignore case, values held only for the current run,
 * bookmark entries keyed by exact file name, and load and save errors. On a damaged file, loading
 * throws a FileFormatError that carries a byte offset and the file name, and the record already
 * held stays as it was. Missing files and folders raise FileError instead.
 */
#include "settings/CApplicationSettings.h"

#include <gtest/gtest.h>

#include "definition/BinaryFile.h"
#include "definition/ByteText.h"
#include "definition/TempFolder.h"

namespace {

// The worked example: "Recent_Count" = "4" and one empty bookmark entry.
const std::string kExampleSettings =
    Bytes({0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00}) +
    "Recent_Count" + Bytes({0x01, 0x00}) + "4" +
    Bytes({0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});

// Each test gets its own temporary folder and a fresh settings object.
class Settings : public ::testing::Test {
 protected:
  TempFolder folder_;
  CApplicationSettings settings_;
};

TEST_F(Settings, GoldenExampleLoadsAndSavesByteForByte) {
  const std::string path = folder_.Write("Quillmark.cfg", kExampleSettings);
  settings_.LoadFile(path);
  EXPECT_EQ(settings_.Filename(), path);
  EXPECT_EQ(settings_.ReadSetting("Recent_Count"), "4");
  EXPECT_EQ(settings_.ReadBookmarks(""), "");
  settings_.SaveFile(folder_.File("saved.cfg"));
  // Loading and then saving unchanged data gives back exactly the bytes that were read.
  EXPECT_EQ(TempFolder::Read(folder_.File("saved.cfg")), kExampleSettings);
}

TEST_F(Settings, FirstStartCreatesTheElevenDefaults) {
  const std::string path = folder_.File("Quillmark.cfg");
  settings_.LoadOrInitialize(path);
  const SettingsRecord& record = settings_.Record();
  ASSERT_EQ(record.settings.entries.size(), 11u);
  EXPECT_EQ(record.settings.lowerBound, 0);
  EXPECT_EQ(record.settings.entries.front().name, "MainWindow_X");
  EXPECT_EQ(record.settings.entries.back(), (SettingsEntry{"Recent_Count", "4"}));
  EXPECT_EQ(record.bookmarks.entries, (std::vector<SettingsEntry>{{"", ""}}));
  // A name that is not among the defaults reads as empty.
  EXPECT_EQ(settings_.ReadSetting("SplashScreenOnStartup"), "");
  // The defaults are written to the path, so the file exists after LoadOrInitialize.
  const std::string bytes = TempFolder::Read(path);
  EXPECT_EQ(bytes.substr(0, 10), Bytes({1, 0, 11, 0, 0, 0, 0, 0, 0, 0}));

  // An existing file is read, not replaced.
  settings_.WriteSetting("Path_Cons", "/scripts");
  settings_.SaveFile(path);
  CApplicationSettings again;
  again.LoadOrInitialize(path);
  EXPECT_EQ(again.ReadSetting("Path_Cons"), "/scripts");
}

TEST_F(Settings, KeysIgnoreCaseAndKeepTheirFirstSpelling) {
  settings_.InitializeSettings(folder_.File("s.cfg"));
  settings_.WriteSetting("Code_AutoSave", "yes");
  EXPECT_EQ(settings_.ReadSetting("code_autosave"), "yes");
  settings_.WriteSetting("CODE_AUTOSAVE", "no");
  // Writing with other capitals updates the existing entry in place and keeps its first spelling,
  // so the count stays at the eleven defaults plus one.
  EXPECT_EQ(settings_.Record().settings.entries.size(), 12u);
  EXPECT_EQ(settings_.Record().settings.entries.back(), (SettingsEntry{"Code_AutoSave", "no"}));
  settings_.WriteSetting("Another", "1");
  EXPECT_EQ(settings_.Record().settings.entries.back().name, "Another");
}

TEST_F(Settings, AValueForThisRunIsReadButNeverStored) {
  settings_.InitializeSettings(folder_.File("s.cfg"));
  settings_.WriteSetting("Code_DynamicParsing", "yes");
  const SettingsRecord stored = settings_.Record();
  settings_.WriteSessionSetting("code_dynamicparsing", "no");
  // The run-only value wins over the stored "yes" when read, and it matches the name without
  // regard to case.
  EXPECT_EQ(settings_.ReadSetting("Code_DynamicParsing"), "no");
  // Writing back the value read (as the Options window writes every setting) keeps it for now.
  settings_.WriteSetting("Code_DynamicParsing", "no");
  EXPECT_EQ(settings_.ReadSetting("Code_DynamicParsing"), "no");
  // Neither the run-only write nor the write-back of the same value changed the stored record, so
  // the saved file still holds "yes".
  EXPECT_EQ(settings_.Record(), stored);
  settings_.SaveFile(folder_.File("saved.cfg"));
  CApplicationSettings saved;
  saved.LoadFile(folder_.File("saved.cfg"));
  EXPECT_EQ(saved.ReadSetting("Code_DynamicParsing"), "yes");
  // Another value is the user's choice: stored, and the value for now is gone.
  settings_.WriteSetting("CODE_DYNAMICPARSING", "maybe");
  // A different value is stored and ends the run-only override, so the later write of "yes" reads
  // back directly.
  EXPECT_EQ(settings_.ReadSetting("Code_DynamicParsing"), "maybe");
  settings_.WriteSetting("Code_DynamicParsing", "yes");
  EXPECT_EQ(settings_.ReadSetting("Code_DynamicParsing"), "yes");
}

TEST_F(Settings, AbsentListsReadEmptyAndGrowOnWrite) {
  settings_.LoadFile(folder_.Write("absent.cfg", Bytes({0, 0, 0, 0})));
  EXPECT_EQ(settings_.ReadSetting("Recent_Count"), "");
  EXPECT_EQ(settings_.ReadBookmarks("a.con"), "");
  settings_.WriteSetting("Recent_Count", "4");
  // The expected list starts with an empty entry ahead of the new name.
  EXPECT_EQ(settings_.Record().settings.entries,
            (std::vector<SettingsEntry>{{"", ""}, {"Recent_Count", "4"}}));
}

// File names compare exactly: "Game.con" and "GAME.CON" are two files on Linux.
TEST_F(Settings, BookmarksBelongToExactlyTheirFile) {
  settings_.WriteBookmarks("/a/Game.con", "10\tstart\t");
  settings_.WriteBookmarks("/a/other.con", "5\tx\t");
  EXPECT_EQ(settings_.ReadBookmarks("/a/Game.con"), "10\tstart\t");
  EXPECT_EQ(settings_.ReadBookmarks("/A/GAME.CON"), "");
  // A rename onto a name that already has an entry (Save As onto a file with bookmarks)
  // leaves one entry for it: the renamed one, so that reads and writes meet the same entry.
  const size_t before = settings_.Record().bookmarks.entries.size();
  // Renaming onto a name that already has an entry leaves one entry fewer, and Game.con now reads
  // other.con's bookmarks.
  settings_.ChangeBookmarks("/a/other.con", "/a/Game.con");
  EXPECT_EQ(settings_.Record().bookmarks.entries.size(), before - 1);
  EXPECT_EQ(settings_.ReadBookmarks("/a/Game.con"), "5\tx\t");
  settings_.WriteBookmarks("/a/Game.con", "7\ty\t");
  EXPECT_EQ(settings_.ReadBookmarks("/a/Game.con"), "7\ty\t");
  // A rename that only changes the letter case moves the entry to the other file.
  settings_.ChangeBookmarks("/a/Game.con", "/a/GAME.con");
  EXPECT_EQ(settings_.ReadBookmarks("/a/Game.con"), "");
  EXPECT_EQ(settings_.ReadBookmarks("/a/GAME.con"), "7\ty\t");
  // Renaming a file that has no entry changes nothing.
  settings_.ChangeBookmarks("/nowhere.con", "/x.con");
  EXPECT_EQ(settings_.Record().bookmarks.entries.size(), before - 1);
}

TEST_F(Settings, ShorterStoreReplacesLongerFile) {
  const std::string path = folder_.Write("s.cfg", kExampleSettings + std::string(100, 'z'));
  settings_.InitializeSettings(folder_.File("other.cfg"));
  // DecodeSettings builds a record from bytes, with "example" as the name of their source.
  settings_.SetRecord(DecodeSettings(kExampleSettings, "example"));
  settings_.SaveFile(path);
  // Saving over a longer file shortens it, so none of the trailing 'z' bytes survive.
  EXPECT_EQ(TempFolder::Read(path), kExampleSettings);
}

TEST_F(Settings, DamagedFilesFailWithOffsetAndLeaveTheStore) {
  struct Case {
    std::string name, bytes;
    size_t offset;
  };
  const std::vector<Case> cases = {
      {"empty", "", 0},
      {"three dimensions", Bytes({3, 0}), 0},
      {"count beyond the bytes", Bytes({1, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0},
      {"text past end", Bytes({1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 9, 0, 'a', 'b', 0, 0}), 10},
      {"bookmarks missing", kExampleSettings.substr(0, 27), 27},
      {"cut inside a name", kExampleSettings.substr(0, 23), 10},
  };
  // "Kept" shows, after every failed load, that the record held before the load is still in place.
  settings_.WriteSetting("Kept", "1");
  for (const auto& c : cases) {
    try {
      settings_.LoadFile(folder_.Write("bad.cfg", c.bytes));
      ADD_FAILURE() << c.name << ": no error";
    } catch (const FileFormatError& error) {
      EXPECT_EQ(error.Offset(), c.offset) << c.name;
      EXPECT_NE(std::string(error.what()).find("bad.cfg"), std::string::npos) << c.name;
    }
    EXPECT_EQ(settings_.ReadSetting("Kept"), "1") << c.name;
  }
  EXPECT_THROW(settings_.LoadFile(folder_.File("missing.cfg")), FileError);
  EXPECT_THROW(settings_.SaveFile(folder_.File("no/folder.cfg")), FileError);
}

}  // namespace
