#include "app/Startup.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/AppSettings.h"
#include "app/DocumentTabs.h"
#include "app/FrmMain.h"
#include "definition/FailureReport.h"
#include "settings/CApplicationSettings.h"
#include "ui/ScriptedDialogs.h"

namespace {

class StartupTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const {
    return folder.path().toStdString() + "/" + name;
  }
  void WriteFile(const std::string& name, const QByteArray& bytes) const {
    QFile file(QString::fromStdString(Path(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
  CApplicationSettings settings;
};

TEST_F(StartupTest, MissingSettingsFileIsCreatedWithTheElevenDefaults) {
  EXPECT_EQ(OpenSettings(settings, Path("Quillmark.cfg"), nullptr), SettingsStart::Created);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("Quillmark.cfg"))));
  const auto& entries = settings.Record().settings.entries;
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries.back().name, "Recent_Count");
  EXPECT_EQ(entries.back().value, "4");
  EXPECT_TRUE(dialogs.Messages().empty());

  // No splash, no default document: a fresh store has neither switch.
  OpenSettings(AppSettings(), Path("Quillmark.cfg"), nullptr);
  FrmMain window(folder.path());
  window.Load();
  EXPECT_EQ(window.Tabs().Count(), 0);
  EXPECT_EQ(window.CurrentCON(), 0);
}

TEST_F(StartupTest, DamagedSettingsFileIsKeptAsideAndReplaced) {
  WriteFile("Quillmark.cfg.damaged", "older");
  WriteFile("Quillmark.cfg", QByteArray("\x01\x00\xff\xff", 4));
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  EXPECT_EQ(OpenSettings(settings, Path("Quillmark.cfg"), nullptr), SettingsStart::ReplacedDamaged);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  const QString& text = dialogs.Messages()[0].text;
  EXPECT_TRUE(text.contains(QString::fromStdString(Path("Quillmark.cfg")))) << text.toStdString();
  EXPECT_TRUE(text.contains("Quillmark.cfg.damaged.2")) << text.toStdString();
  QFile kept(QString::fromStdString(Path("Quillmark.cfg.damaged.2")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("\x01\x00\xff\xff", 4));
  EXPECT_EQ(settings.ReadSetting("Recent_Count"), "4");
  CApplicationSettings reread;
  reread.LoadFile(Path("Quillmark.cfg"));
  EXPECT_EQ(reread.Record(), settings.Record());
}

TEST_F(StartupTest, UnwritableSettingsAreReportedAtTheEnd) {
  settings.InitializeSettings(Path("Quillmark.cfg"));
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  SaveSettings(settings, Path("no-such-folder/Quillmark.cfg"), nullptr);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages()[0].text.contains("cannot be written"));
}

TEST_F(StartupTest, ModelFailuresAreShownAsNumberAndDescription) {
  ShowModelFailuresInMessageBoxes();
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  ReportFailure(6, "Overflow");
  SetFailureHandler(nullptr);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, "6\r\nOverflow");
  EXPECT_EQ(dialogs.Messages()[0].buttons, Dialogs::Buttons::Ok);
}

TEST_F(StartupTest, CommandLineNamesTheScriptToOpen) {
  AppSettings().InitializeSettings(Path("Quillmark.cfg"));
  QDir(folder.path()).mkdir("my scripts");
  WriteFile("my scripts/game.con", "actor A\r\nenda\r\n");
  const QString path = QString::fromStdString(Path("my scripts/game.con"));
  struct Case {
    QStringList arguments;
    int documents;
  };
  for (const Case& c : {Case{{}, 0}, Case{{"  "}, 0}, Case{{'"' + path + '"'}, 1},
                        Case{path.split(' '), 1}, Case{{path + ".missing"}, 0}}) {
    FrmMain window(folder.path());
    window.Load();
    OpenCommandLineFile(window, c.arguments);
    EXPECT_EQ(window.Tabs().Count(), c.documents) << c.arguments.join('|').toStdString();
    window.CloseAllDocuments();
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
