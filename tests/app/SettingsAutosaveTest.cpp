// The settings file follows changes during the run, so a crash loses almost nothing.
#include "app/SettingsAutosave.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/ModMain.h"
#include "settings/CApplicationSettings.h"

namespace {

class SettingsAutosaveTest : public ::testing::Test {
 protected:
  SettingsAutosaveTest() { settings.InitializeSettings(path); }

  std::string OnDisk(const std::string& key) const {
    CApplicationSettings read;
    read.LoadFile(path);
    return read.ReadSetting(key);
  }

  QTemporaryDir folder;
  const std::string path = folder.filePath("Quillmark.cfg").toStdString();
  CApplicationSettings settings;
};

TEST_F(SettingsAutosaveTest, AChangedSettingReachesTheFileSoonWithoutAnExit) {
  SettingsAutosave autosave(settings, path);
  settings.WriteSetting("Recent_List", "/scripts/GAME.CON");
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnDisk("Recent_List") == "/scripts/GAME.CON"; },
                              3 * SettingsAutosave::kIntervalMs));
}

// Unchanged settings are not written again: the file the user removed stays removed.
TEST_F(SettingsAutosaveTest, UnchangedSettingsAreNotWrittenAgain) {
  SettingsAutosave autosave(settings, path);
  settings.WriteSetting("Path_Cons", "/cons");
  autosave.WriteIfChanged();
  EXPECT_EQ(OnDisk("Path_Cons"), "/cons");
  ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
  autosave.WriteIfChanged();
  EXPECT_FALSE(FileExists(path));
}

}  // namespace
