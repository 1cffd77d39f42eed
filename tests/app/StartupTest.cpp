#include "app/Startup.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include "analysis/CParser.h"
#include "app/DocumentTabs.h"
#include "app/FrmMain.h"
#include "core/ModMain.h"
#include "core/ModTag.h"
#include "definition/FailureReport.h"
#include "editor/CONEditor.h"
#include "outline/CONTree.h"
#include "settings/AppSettings.h"
#include "settings/CApplicationSettings.h"
#include "settings/SettingsDefaults.h"
#include "ui/RichEdit.h"
#include "ui/ScriptedDialogs.h"

namespace {

class StartupTest : public ::testing::Test {
 protected:
  // The program's one store keeps no defaults into other tests.
  void TearDown() override { AppSettings().SetDefaults({}); }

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

// A user who deletes the settings file gets the program as shipped: the defaults beside the
// program name the definition and switch the colouring on, and none of them is written into
// the new settings file.
TEST_F(StartupTest, WithoutASettingsFileTheShippedDefaultsColourAndOutlineAScript) {
  for (const char* shipped : {"settings-defaults.cfg", "duke3d.qmp"})
    ASSERT_TRUE(QFile::copy(QM_BINARY_DIR "/bin/" + QString(shipped),
                            QString::fromStdString(Path(shipped))))
        << shipped;
  const ProgramFolders portable{folder.path().toStdString(), folder.path().toStdString()};
  ASSERT_EQ(StartSettings(AppSettings(), portable, nullptr), SettingsStart::Created);
  FrmMain window(folder.path());
  window.Load();
  const QString script = QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON";
  ASSERT_TRUE(window.LoadCON(script));
  QCoreApplication::processEvents();

  CONEditor& editor = *window.Editor(window.CurrentCON());
  int blockNodes = 0;
  for (QTreeWidgetItemIterator node(window.Tree(window.CurrentCON())->View()); *node; ++node)
    blockNodes += CONTree::NodeKey(*node).startsWith('b');
  EXPECT_GT(blockNodes, 100);
  EXPECT_EQ(size_t(blockNodes), editor.Parser().Blocks().Snapshot().size());

  // Every setting reads as shipped (the eleven first-run values are the shipped ones too).
  const std::vector<SettingsEntry> shipped = ReadSettingsDefaults(Path("settings-defaults.cfg"));
  EXPECT_GT(shipped.size(), 11u);
  for (const SettingsEntry& entry : shipped)
    EXPECT_EQ(AppSettings().ReadSetting(entry.name), entry.value) << entry.name;
  EXPECT_EQ(AppSettings().ReadSetting("Code_AutoFormat"), "yes");
  const long actorName = long(editor.Text().find("actor SPACESHUTTLE")) + 6;
  editor.StyleText(actorName, actorName + 1);  // as when it is shown
  const RichEdit& text = *editor.findChild<RichEdit*>(QStringLiteral("rtb"));
  EXPECT_EQ(text.FormatAt(actorName).color,
            ToLong(GetTag(AppSettings().ReadSetting("AutoFormat_Actor"), "fontcolor")));

  ASSERT_TRUE(window.CloseAllDocuments());
  SaveSettings(AppSettings(), portable.SettingsFile(), nullptr);
  CApplicationSettings saved;
  saved.LoadFile(Path("Quillmark.cfg"));
  CApplicationSettings firstRun;
  firstRun.InitializeSettings(Path("first-run.cfg"));
  // The eleven first-run entries, and the recent file that opening the script added.
  auto expected = firstRun.Record().settings.entries;
  expected.push_back({"Recent_List", script.toStdString()});
  EXPECT_EQ(saved.Record().settings.entries, expected);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// An installed program's first start: the user's settings folder does not exist yet.
TEST_F(StartupTest, AnInstalledProgramsFirstStartMakesTheUsersSettingsFolder) {
  const ProgramFolders installed{QM_BINARY_DIR "/bin", Path("config/quillmark")};
  EXPECT_EQ(StartSettings(AppSettings(), installed, nullptr), SettingsStart::Created);
  EXPECT_TRUE(FileExists(Path("config/quillmark/Quillmark.cfg")));
  EXPECT_EQ(AppSettings().ReadSetting("Path_PrimitivesDef"), "duke3d.qmp");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(StartupTest, AnOlderCommentFormatIsReadUnderItsNewName) {
  settings.InitializeSettings(Path("Quillmark.cfg"));
  settings.WriteSetting("AutoFormat_Comment", "[fontcolor]=8421504");
  settings.SaveFile(Path("Quillmark.cfg"));
  CApplicationSettings started;
  EXPECT_EQ(OpenSettings(started, Path("Quillmark.cfg"), nullptr), SettingsStart::Read);
  EXPECT_EQ(started.ReadSetting("AutoFormat_[Comments]"), "[fontcolor]=8421504");
  EXPECT_EQ(started.ReadSetting("AutoFormat_Comment"), "");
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
