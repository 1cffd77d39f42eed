/*
 * Drives program start-up through its public entry points: opening, creating or replacing the
 * settings file for portable and installed layouts, reading shipped defaults without saving them,
 * renaming an older key, and reporting unwritable settings and model failures in message boxes. It
 * also turns command-line arguments into scripts to open and hands scripts to an already running
 * instance over a local socket. ScriptedDialogs records each message and plays back queued
 * answers, so the tests check what the user would be told. Several tests use the shared
 * AppSettings() store, and TearDown resets its defaults.
 */
#include "app/Startup.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <chrono>
#include <cstring>
#include <future>

#include "analysis/CParser.h"
#include "app/DocumentTabs.h"
#include "app/FrmMain.h"
#include "app/RunningInstance.h"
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
  // Writes raw bytes so a test can plant scripts or a damaged settings file; if the open fails,
  // ASSERT_TRUE records a fatal failure and the helper returns without writing.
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
  // With no file at the path, OpenSettings writes a new one and answers Created without showing
  // any message.
  EXPECT_EQ(OpenSettings(settings, Path("Quillmark.cfg"), nullptr), SettingsStart::Created);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("Quillmark.cfg"))));
  const auto& entries = settings.Record().settings.entries;
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries.back().name, "Recent_Count");
  EXPECT_EQ(entries.back().value, "4");
  EXPECT_TRUE(dialogs.Messages().empty());

  // No splash, no default document: a fresh store has neither switch.
  OpenSettings(AppSettings(), Path("Quillmark.cfg"), nullptr);
  // Once the shared store is opened on that same file, a window built on it loads with no tabs and
  // current document 0.
  FrmMain window(folder.path());
  window.Load();
  EXPECT_EQ(window.Tabs().Count(), 0);
  EXPECT_EQ(window.CurrentCON(), 0);
}

// A user who deletes the settings file gets the program as shipped: the defaults beside the
// program name the definition and switch the colouring on, and none of them is written into
// the new settings file.
TEST_F(StartupTest, WithoutASettingsFileTheShippedDefaultsColourAndOutlineAScript) {
  // Copies the shipped defaults and the primitives definition into the temporary folder, which is
  // passed below as the program folder.
  for (const char* shipped : {"settings-defaults.cfg", "duke3d.qmp"})
    ASSERT_TRUE(QFile::copy(QM_BINARY_DIR "/bin/" + QString(shipped),
                            QString::fromStdString(Path(shipped))))
        << shipped;
  // The program folder and the settings folder are the same here, so StartSettings finds the
  // shipped defaults beside the settings file it creates.
  const ProgramFolders portable{folder.path().toStdString(), folder.path().toStdString()};
  ASSERT_EQ(StartSettings(AppSettings(), portable, nullptr), SettingsStart::Created);
  FrmMain window(folder.path());
  window.Load();
  const QString script = QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON";
  ASSERT_TRUE(window.LoadCON(script));
  QCoreApplication::processEvents();

  CONEditor& editor = *window.Editor(window.CurrentCON());
  int blockNodes = 0;
  // Counts outline nodes whose key starts with 'b'; the checks below expect more than 100 of them
  // and exactly one for each block in the parser's snapshot.
  for (QTreeWidgetItemIterator node(window.Tree(window.CurrentCON())->View()); *node; ++node)
    blockNodes += CONTree::NodeKey(*node).startsWith('b');
  EXPECT_GT(blockNodes, 100);
  EXPECT_EQ(size_t(blockNodes), editor.Parser().Blocks().Snapshot().size());

  // Every setting reads as shipped (the eleven first-run values are the shipped ones too).
  const std::vector<SettingsEntry> shipped = ReadSettingsDefaults(Path("settings-defaults.cfg"));
  // The shipped defaults hold more than the eleven first-run entries, and each of them reads back
  // unchanged from the store.
  EXPECT_GT(shipped.size(), 11u);
  for (const SettingsEntry& entry : shipped)
    EXPECT_EQ(AppSettings().ReadSetting(entry.name), entry.value) << entry.name;
  EXPECT_EQ(AppSettings().ReadSetting("Code_AutoFormat"), "yes");
  // find gives the start of "actor SPACESHUTTLE"; adding 6, the length of "actor ", lands on the
  // first letter of the actor's name.
  const long actorName = long(editor.Text().find("actor SPACESHUTTLE")) + 6;
  editor.StyleText(actorName, actorName + 1);  // as when it is shown
  const RichEdit& text = *editor.findChild<RichEdit*>(QStringLiteral("rtb"));
  // The colour at that letter must equal the fontcolor tag of the AutoFormat_Actor setting after
  // ToLong converts it.
  EXPECT_EQ(text.FormatAt(actorName).color,
            ToLong(GetTag(AppSettings().ReadSetting("AutoFormat_Actor"), "fontcolor")));

  ASSERT_TRUE(window.CloseAllDocuments());
  // Saves to the portable layout's settings file, then reads it back as Quillmark.cfg in the same
  // folder.
  SaveSettings(AppSettings(), portable.SettingsFile(), nullptr);
  CApplicationSettings saved;
  saved.LoadFile(Path("Quillmark.cfg"));
  CApplicationSettings firstRun;
  // A separate first-run file supplies the eleven entries to compare against.
  firstRun.InitializeSettings(Path("first-run.cfg"));
  // The eleven first-run entries, and the recent file that opening the script added.
  auto expected = firstRun.Record().settings.entries;
  expected.push_back({"Recent_List", script.toStdString()});
  // The saved file is exactly those entries plus Recent_List, so none of the shipped defaults
  // beyond them was written out.
  EXPECT_EQ(saved.Record().settings.entries, expected);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// An installed program's first start: the user's settings folder does not exist yet.
TEST_F(StartupTest, AnInstalledProgramsFirstStartMakesTheUsersSettingsFolder) {
  // Installed layout: the program folder is the build's bin folder, and the settings folder is a
  // nested path that does not exist yet.
  const ProgramFolders installed{QM_BINARY_DIR "/bin", Path("config/quillmark")};
  EXPECT_EQ(StartSettings(AppSettings(), installed, nullptr), SettingsStart::Created);
  // StartSettings made the missing folders and wrote the settings file inside them.
  EXPECT_TRUE(FileExists(Path("config/quillmark/Quillmark.cfg")));
  EXPECT_EQ(AppSettings().ReadSetting("Path_PrimitivesDef"), "duke3d.qmp");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(StartupTest, AnOlderCommentFormatIsReadUnderItsNewName) {
  settings.InitializeSettings(Path("Quillmark.cfg"));
  settings.WriteSetting("AutoFormat_Comment", "[fontcolor]=8421504");
  settings.SaveFile(Path("Quillmark.cfg"));
  CApplicationSettings started;
  // An existing file answers Read; the value saved under AutoFormat_Comment is then found under
  // AutoFormat_[Comments], and the old key reads empty.
  EXPECT_EQ(OpenSettings(started, Path("Quillmark.cfg"), nullptr), SettingsStart::Read);
  EXPECT_EQ(started.ReadSetting("AutoFormat_[Comments]"), "[fontcolor]=8421504");
  EXPECT_EQ(started.ReadSetting("AutoFormat_Comment"), "");
}

TEST_F(StartupTest, DamagedSettingsFileIsKeptAsideAndReplaced) {
  // A kept copy already exists under the .damaged name, so the new copy must take the .2 suffix.
  WriteFile("Quillmark.cfg.damaged", "older");
  WriteFile("Quillmark.cfg", QByteArray("\x01\x00\xff\xff", 4));
  // Queues the Ok answer for the one message that reports the replacement.
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  EXPECT_EQ(OpenSettings(settings, Path("Quillmark.cfg"), nullptr), SettingsStart::ReplacedDamaged);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  const QString& text = dialogs.Messages()[0].text;
  EXPECT_TRUE(text.contains(QString::fromStdString(Path("Quillmark.cfg")))) << text.toStdString();
  // The message names both the damaged file and the path where its bytes were kept.
  EXPECT_TRUE(text.contains("Quillmark.cfg.damaged.2")) << text.toStdString();
  QFile kept(QString::fromStdString(Path("Quillmark.cfg.damaged.2")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // The kept copy holds the damaged bytes unchanged.
  EXPECT_EQ(kept.readAll(), QByteArray("\x01\x00\xff\xff", 4));
  // The replacement carries first-run values, and the file on disk matches the store in memory.
  EXPECT_EQ(settings.ReadSetting("Recent_Count"), "4");
  CApplicationSettings reread;
  reread.LoadFile(Path("Quillmark.cfg"));
  EXPECT_EQ(reread.Record(), settings.Record());
}

TEST_F(StartupTest, UnwritableSettingsAreReportedAtTheEnd) {
  settings.InitializeSettings(Path("Quillmark.cfg"));
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  // Saving into a folder that does not exist fails, and the user gets exactly one message saying
  // the settings cannot be written.
  SaveSettings(settings, Path("no-such-folder/Quillmark.cfg"), nullptr);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages()[0].text.contains("cannot be written"));
}

TEST_F(StartupTest, ModelFailuresAreShownAsNumberAndDescription) {
  // Routes model failures to message boxes; the report below becomes one Ok-only message made of
  // the number, CR LF and the description.
  ShowModelFailuresInMessageBoxes();
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  ReportFailure(6, "Overflow");
  // Null is passed to SetFailureHandler right after the report, before any assertion could end the
  // test early.
  SetFailureHandler(nullptr);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, "6\r\nOverflow");
  EXPECT_EQ(dialogs.Messages()[0].buttons, Dialogs::Buttons::Ok);
}

TEST_F(StartupTest, CommandLineNamesTheScriptsToOpen) {
  AppSettings().InitializeSettings(Path("Quillmark.cfg"));
  QDir(folder.path()).mkdir("my scripts");
  WriteFile("my scripts/game.con", "actor A\r\nenda\r\n");
  WriteFile("user.con", "// user\r\n");
  const QString path = QString::fromStdString(Path("my scripts/game.con"));
  const QString user = QString::fromStdString(Path("user.con"));
  struct Case {
    QStringList arguments;
    QStringList captions;
  };
  // Cases in order: no arguments and a blank argument open nothing; a quoted path containing a
  // space opens it; the same path split at its space into two arguments still opens it; a missing
  // file opens nothing and shows no message; two paths open two tabs in order; --new-window and a
  // missing file are passed over while the quoted path opens.
  for (const Case& c : {Case{{}, {}}, Case{{"  "}, {}}, Case{{'"' + path + '"'}, {"game.con"}},
                        Case{path.split(' '), {"game.con"}}, Case{{path + ".missing"}, {}},
                        Case{{path, user}, {"game.con", "user.con"}},
                        Case{{"--new-window", user, path + ".missing", '"' + path + '"'},
                             {"user.con", "game.con"}}}) {
    // Each case gets a fresh window, and its documents are closed before the next case.
    FrmMain window(folder.path());
    window.Load();
    OpenScripts(window, CommandLineScripts(c.arguments));
    EXPECT_EQ(window.Tabs().Captions(), c.captions) << c.arguments.join('|').toStdString();
    window.CloseAllDocuments();
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(StartupTest, AStartHandsItsScriptsToTheRunningWindowOfItsUserAndDisplay) {
  // With DISPLAY set to :7.0, the socket name ends in quillmark-<uid>-_7.0, the colon turned into
  // an underscore; DISPLAY is restored before the check.
  const QByteArray display = qgetenv("DISPLAY");
  qputenv("DISPLAY", ":7.0");
  const QString ownName = InstanceSocketName();
  qputenv("DISPLAY", display);
  EXPECT_TRUE(ownName.endsWith(QStringLiteral("quillmark-%1-_7.0").arg(getuid())))
      << ownName.toStdString();

  AppSettings().InitializeSettings(Path("Quillmark.cfg"));
  WriteFile("a.con", "// a\r\n");
  WriteFile("b.con", "// b\r\n");
  const QString name = QString::fromStdString(Path("instance"));
  // The socket an instance that crashed left behind.
  {
    // Binds a Unix socket at the instance path and closes it without listening, leaving the socket
    // file behind as a crashed instance would.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, Path("instance").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(stale);
  }
  // Handing scripts over fails against that leftover socket, since nothing listens on it.
  EXPECT_FALSE(HandToRunningInstance(name, {}));

  FrmMain window(folder.path());
  window.Load();
  InstanceListener listener;
  // Listening on the same path still succeeds even though the leftover socket file is there.
  ASSERT_TRUE(listener.Listen(name));
  QObject::connect(&listener, &InstanceListener::ScriptsHanded, &window,
                   [&window](const QStringList& handed) { OpenHandedScripts(window, handed); });
  // The start blocks while it waits for the answer, as a second process would.
  auto handed = std::async(std::launch::async, [&] {
    // The hand-off runs on another thread because it blocks until answered, and the answer needs
    // this thread's event loop, which qWaitFor keeps running for up to 5000 ms.
    return HandToRunningInstance(
        name, {QString::fromStdString(Path("a.con")), QString::fromStdString(Path("b.con"))});
  });
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
  EXPECT_TRUE(handed.get());
  // A short wait lets still-pending events run before the tabs are counted.
  QTest::qWait(10);
  // Both scripts open, in the order they were handed.
  EXPECT_EQ(window.Tabs().Captions(), (QStringList{"a.con", "b.con"}));
  // A second window (--new-window) finds the socket taken.
  InstanceListener second;
  // While the first listener holds the name, a second Listen on it fails.
  EXPECT_FALSE(second.Listen(name));
  window.CloseAllDocuments();
}

}  // namespace
