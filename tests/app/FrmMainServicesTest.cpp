/*
 * Drives the main window's Tools and Help commands against a game folder made inside the fixture's
 * temporary folder. A small shell program written there appends each run's working folder and
 * arguments to a record file, and Runs polls that file so each test can compare what the game was
 * given. The fixture points Path_Duke3D at that folder with RunDukeWithCON on, and checks at
 * teardown that starting a program left the test's own current folder unchanged. Other tests open
 * the Options window through WithModalWindow to check what is applied on OK or Cancel and how a
 * new or unreadable definition file is handled, and check what the About and system information
 * windows show.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "analysis/CParser.h"
#include "app/FrmAbout.h"
#include "app/FrmSystemInfo.h"
#include "app/MainCommands.h"
#include "app/MainStatusBar.h"
#include "app/MainWindowFixture.h"
#include "settings/ui/FrmOptions.h"
#include "ui/ModalWindow.h"

namespace {

// A stand-in for the game: a script that appends its working folder and arguments, one a
// line, to the file "<program>.record" and a line "---" after them.
const char* const kFakeProgram =
    "#!/bin/sh\n"
    "{ pwd; for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done; echo ---; } "
    ">> \"$0.record\"\n";

class ServicesTest : public MainWindowFixture {
 protected:
  // The base set-up runs before the folder and settings are used here.
  void SetUp() override {
    MainWindowFixture::SetUp();
    workingFolder = QDir::currentPath();
    // The space in the folder name checks that paths reach the program as single arguments, as in
    // the "-xmods/my game.con" case below.
    gameFolder = folder.path() + "/Duke Nukem 3D";
    ASSERT_TRUE(QDir().mkpath(gameFolder));
    AppSettings().WriteSetting("Path_Duke3D", gameFolder.toStdString());
    AppSettings().WriteSetting("General_RunDukeWithCON", "yes");
  }
  // Each launch must leave the test process's current folder where it was; a run that moved it
  // into the game folder would fail here.
  void TearDown() override { EXPECT_EQ(QDir::currentPath(), workingFolder); }

  // A fake program at this path; its record is the returned path.
  static QString WriteProgram(const QString& path, const char* text = kFakeProgram) {
    // Owner execute permission lets the script be started directly; the returned path is where the
    // default script appends its record, since $0 is the script's own path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path + ".record";
  }
  // The runs recorded so far: each its working folder followed by its arguments.
  static std::vector<QStringList> Runs(const QString& record, size_t expected) {
    // Polls for up to five seconds, as the program runs in its own process and writes its record
    // some time after the click. Each pass rereads the whole file from scratch, so a run counts
    // only once its "---" line is there. What the last pass read is returned even if it holds
    // fewer runs than expected, so callers check the size.
    std::vector<QStringList> runs;
    (void)QTest::qWaitFor(
        [&] {
          QFile file(record);
          runs.clear();
          if (!file.open(QIODevice::ReadOnly)) return false;
          QStringList run;
          // Blank lines, including the one after the final newline, are skipped, so a run with no
          // arguments is just its working folder.
          for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            if (line == "---") {
              runs.push_back(run);
              run.clear();
            } else if (!line.isEmpty()) {
              run << line;
            }
          }
          return runs.size() >= expected;
        },
        5000);
    return runs;
  }
  // Triggers the command by its object name, as choosing it from the menu would.
  void ClickMenu(const char* name) const { window->Commands().Item(name)->trigger(); }

  // The test process's current folder at set-up, compared at teardown.
  QString workingFolder;
  QString gameFolder;
};

// Four cases. With no program setting, eduke32 in the game folder is found and gets "-x" with the
// script's path relative to the game folder when the script is inside it, or its full path when
// outside. A program setting naming duke3d.exe, as a full path or a bare name, gives "/X" with
// just the script's file name. Each run's first record line is the game folder, where it was
// started.
TEST_F(ServicesTest, TheGameStartsInItsFolderWithTheScriptAsEachProgramWantsIt) {
  ASSERT_TRUE(QDir().mkpath(gameFolder + "/mods"));
  const QString inside = gameFolder + "/mods/my game.con";
  const QString outside = WriteScript("outside.con", "// outside\r\n");
  QFile(outside).copy(inside);
  const QString eduke = WriteProgram(gameFolder + "/eduke32");
  const QString exe = WriteProgram(gameFolder + "/duke3d.exe");
  struct Case {
    QString script;
    QString program;  // the setting
    QString record;
    QStringList arguments;
  };
  for (const Case& c :
       {Case{inside, "", eduke, {"-xmods/my game.con"}}, Case{outside, "", eduke, {"-x" + outside}},
        Case{inside, gameFolder + "/duke3d.exe", exe, {"/Xmy game.con"}},
        Case{outside, "duke3d.exe", exe, {"/Xoutside.con"}}}) {
    // The two eduke32 cases share a record file, so it is removed to leave only this case's run.
    QFile::remove(c.record);
    AppSettings().WriteSetting("Path_Duke3DProgram", c.program.toStdString());
    ASSERT_TRUE(window->LoadCON(c.script));
    ClickMenu("mnuToolsRun");
    const std::vector<QStringList> runs = Runs(c.record, 1);
    ASSERT_EQ(runs.size(), 1u) << c.script.toStdString();
    EXPECT_EQ(runs[0], QStringList{gameFolder} + c.arguments);
    // Closing the document lets the next case's script become the current one.
    ASSERT_TRUE(window->CloseDocument(window->CurrentCON()));
  }
  // No case may raise a message, such as the missing-game question.
  EXPECT_TRUE(dialogs.Messages().empty());
}

// Only duke3d exists in the game folder, so it is the program found. The first run has no document
// open; the second, from the toolbar button, has one but the setting is off. Both give the working
// folder and no arguments.
TEST_F(ServicesTest, TheScriptIsLeftOutWhenTheSettingIsOffOrNoScriptIsOpen) {
  const QString record = WriteProgram(gameFolder + "/duke3d");
  ClickMenu("mnuToolsRun");
  AppSettings().WriteSetting("General_RunDukeWithCON", "no");
  window->LoadCON(WriteScript("game.con", "\r\n"));
  window->Commands().Button("RunDuke")->trigger();
  const std::vector<QStringList> runs = Runs(record, 2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], QStringList{gameFolder});
  EXPECT_EQ(runs[1], QStringList{gameFolder});
}

TEST_F(ServicesTest, AnUntitledScriptGivesNoArgumentOrTheOriginalsBareSwitch) {
  const QString eduke = WriteProgram(gameFolder + "/eduke32");
  const QString exe = WriteProgram(gameFolder + "/DUKE3D.EXE");
  window->NewDocument();
  ClickMenu("mnuToolsRun");
  // Set between the two clicks, so the first run goes to eduke32 and the second to DUKE3D.EXE.
  AppSettings().WriteSetting("Path_Duke3DProgram", "DUKE3D.EXE");
  ClickMenu("mnuToolsRun");
  EXPECT_EQ(Runs(eduke, 1).at(0), QStringList{gameFolder});
  EXPECT_EQ(Runs(exe, 1).at(0), (QStringList{gameFolder, "/X"}));
}

// With no program in the game folder, raze is found through PATH; PATH is restored right after the
// click, so the test needs the lookup to happen within it.
TEST_F(ServicesTest, AProgramOnThePathIsFoundWhenTheGameFolderHasNone) {
  QTemporaryDir bin;
  const QString record = WriteProgram(bin.path() + "/raze");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toUtf8() + ":" + path);
  ClickMenu("mnuToolsRun");
  qputenv("PATH", path);
  EXPECT_EQ(Runs(record, 1).at(0), QStringList{gameFolder});
}

// A changed document raises a Yes/No/Cancel question naming the file. Cancel leaves the file and
// starts nothing, No starts the game with the file as it is on disk, Yes saves first. Each pass
// writes a new text carrying the answer's number, so the saved text shows which pass saved it.
TEST_F(ServicesTest, UnsavedChangesAreSavedOrRunAsOnDiskOrNotRunAtAll) {
  const QString record = WriteProgram(gameFolder + "/eduke32");
  const QString script = WriteScript("game.con", "// saved\r\n");
  window->LoadCON(script);
  const auto run = [&](Dialogs::Answer answer) {
    CurrentEditor().SetText("// changed " + std::to_string(static_cast<int>(answer)) + "\r\n");
    dialogs.AnswerMessage(answer);
    ClickMenu("mnuToolsRun");
    QFile file(script);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
  };
  EXPECT_EQ(run(Dialogs::Answer::Cancel), "// saved\r\n");
  EXPECT_EQ(run(Dialogs::Answer::No), "// saved\r\n");
  EXPECT_EQ(run(Dialogs::Answer::Yes), "// changed 2\r\n");
  EXPECT_FALSE(CurrentEditor().IsDirty());
  EXPECT_EQ(Runs(record, 2).size(), 2u) << "Cancel ran nothing";
  // One question per pass, three in all.
  ASSERT_EQ(dialogs.Messages().size(), 3u);
  EXPECT_EQ(dialogs.Messages()[0].buttons, Dialogs::Buttons::YesNoCancel);
  EXPECT_TRUE(dialogs.Messages()[0].text.contains("\"game.con\""))
      << dialogs.Messages()[0].text.toStdString();
}

// Neither the game folder setting nor PATH leads to a program. The first click is answered No,
// leaving only a status bar note; the second is answered Yes and opens Options on its File
// Locations page, which the handler reads and then rejects.
TEST_F(ServicesTest, AMissingGameOffersTheFileLocationsPage) {
  AppSettings().WriteSetting("Path_Duke3D", (folder.path() + "/no game here").toStdString());
  const QByteArray path = qgetenv("PATH");
  // A PATH of one folder that does not exist keeps any installed game program from being found.
  qputenv("PATH", "/nonexistent");
  dialogs.AnswerMessage(Dialogs::Answer::No);
  ClickMenu("mnuToolsRun");
  dialogs.AnswerMessage(Dialogs::Answer::Yes);
  FrmOptions::Page shown = FrmOptions::General;
  EXPECT_TRUE(WithModalWindow<FrmOptions>([&] { ClickMenu("mnuToolsRun"); },
                                          [&](FrmOptions& options) {
                                            shown = options.CurrentPage();
                                            options.reject();
                                          }));
  qputenv("PATH", path);
  EXPECT_EQ(shown, FrmOptions::FileLocations);
  // Only the two questions are recorded; the Options window is not among the messages.
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[0].text,
            "The Duke Nukem 3D program file, \"eduke32\", \"duke3d\" or \"raze\" could not be "
            "located in the specified path.\r\n\r\nWould you like to open the Options window to "
            "change this setting?");
  EXPECT_EQ(dialogs.Messages()[0].icon, Dialogs::Icon::Question);
  EXPECT_TRUE(window->Status().StatusText().startsWith("No game program found"))
      << window->Status().StatusText().toStdString();
}

// GAME.CON includes SOUND.CON, so running with SOUND.CON open passes GAME.CON, the script that
// includes it, by its name relative to the game folder. The status bar repeats the program, the
// argument and the folder.
TEST_F(ServicesTest, TheGameGetsTheMainScriptOfAnIncludedFileAndTheStatusBarSaysSo) {
  const QString eduke = WriteProgram(gameFolder + "/eduke32");
  // The copies get upper-case names in the game folder, the names the include line and the
  // expected argument use.
  QFile::copy(WriteScript("a.con", "include SOUND.CON\r\n"), gameFolder + "/GAME.CON");
  QFile::copy(WriteScript("b.con", "// sounds\r\n"), gameFolder + "/SOUND.CON");
  ASSERT_TRUE(window->LoadCON(gameFolder + "/SOUND.CON"));
  QAction* run = window->Commands().Item("mnuToolsRun");
  EXPECT_EQ(run->shortcut(), QKeySequence(Qt::Key_F8));
  run->trigger();
  EXPECT_EQ(Runs(eduke, 1).at(0), (QStringList{gameFolder, "-xGAME.CON"}));
  EXPECT_EQ(window->Status().StatusText(), "Started eduke32 -xGAME.CON in " + gameFolder);
}

// A first line naming an interpreter that does not exist makes the start fail; the one message
// names the program by its full path and gives the system's reason.
TEST_F(ServicesTest, AProgramThatCannotStartIsReportedByNameAndReason) {
  const QString broken = gameFolder + "/eduke32";
  WriteProgram(broken, "#!/nonexistent/interpreter\n");
  dialogs.AnswerAllMessages(Dialogs::Answer::Ok);
  ClickMenu("mnuToolsRun");
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  const QString text = dialogs.Messages()[0].text;
  EXPECT_TRUE(text.startsWith("Duke Nukem 3D could not be started.")) << text.toStdString();
  EXPECT_TRUE(text.contains("Program: " + broken)) << text.toStdString();
  EXPECT_TRUE(text.contains("No such file or directory")) << text.toStdString();
}

// The definition editor is looked for at Lexicant/Lexicant under the fixture folder. While it is
// missing, one warning names that path and points to the qmtool dump and compile commands. Once
// the script exists it starts in that folder with no arguments, and no second message appears.
TEST_F(ServicesTest, TheDefinitionEditorStartsFromItsFolderOrItsAbsenceIsExplained) {
  dialogs.AnswerAllMessages(Dialogs::Answer::Ok);
  ClickMenu("mnuToolsDefinitionEditor");
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  const QString text = dialogs.Messages()[0].text;
  EXPECT_TRUE(text.startsWith(folder.path() + "/Lexicant/Lexicant\r\n\r\nUnable to run "
                                              "Definition Editor. This file could not be found."));
  EXPECT_TRUE(text.contains("qmtool dump") && text.contains("qmtool compile"));
  EXPECT_EQ(dialogs.Messages()[0].icon, Dialogs::Icon::Warning);

  ASSERT_TRUE(QDir(folder.path()).mkdir("Lexicant"));
  const QString record = WriteProgram(folder.path() + "/Lexicant/Lexicant");
  ClickMenu("mnuToolsDefinitionEditor");
  EXPECT_EQ(Runs(record, 1).at(0), QStringList{folder.path() + "/Lexicant"});
  EXPECT_EQ(dialogs.Messages().size(), 1u);
}

// A game already started does not stop a second one from starting.
TEST_F(ServicesTest, RunningTwiceStartsTwoGames) {
  const QString record = WriteProgram(gameFolder + "/eduke32");
  ClickMenu("mnuToolsRun");
  ClickMenu("mnuToolsRun");
  EXPECT_EQ(Runs(record, 2).size(), 2u);
}

// OK emits OptionsApplied once with a text naming each changed setting in brackets, and the parse
// timer's interval follows in milliseconds, so 17 seconds gives 17000. Cancel still emits it, with
// an empty text, and the stored setting stays 17.
TEST_F(ServicesTest, OptionsFromTheMenuAnnounceTheChangedParseInterval) {
  AppSettings().WriteSetting("Code_EnableBackgroundParsing", "yes");
  QSignalSpy applied(window.get(), &FrmMain::OptionsApplied);
  EXPECT_TRUE(WithModalWindow<FrmOptions>(
      [&] { ClickMenu("mnuToolsOptions"); },
      [](FrmOptions& options) {
        EXPECT_EQ(options.CurrentPage(), FrmOptions::General);
        options.findChild<QSpinBox*>("txtBackgroundParsingInterval")->setValue(17);
        options.findChild<QSpinBox*>("txtAutoSaveInterval")->setValue(120);
        options.findChild<QPushButton*>("cmdOK")->click();
      }));
  ASSERT_EQ(applied.size(), 1);
  const QString changed = applied[0][0].toString();
  EXPECT_TRUE(changed.contains("[Code_BackgroundParsingInterval]")) << changed.toStdString();
  EXPECT_TRUE(changed.contains("[Code_AutoSaveInterval]")) << changed.toStdString();
  EXPECT_EQ(AppSettings().ReadSetting("Code_BackgroundParsingInterval"), "17");
  // The parse timer follows at once.
  EXPECT_EQ(window->findChild<QTimer*>("tmrCodeUpdate")->interval(), 17000);

  EXPECT_TRUE(WithModalWindow<FrmOptions>(
      [&] { ClickMenu("mnuToolsOptions"); },
      [](FrmOptions& options) {
        options.findChild<QSpinBox*>("txtBackgroundParsingInterval")->setValue(30);
        options.findChild<QPushButton*>("cmdCancel")->click();
      }));
  ASSERT_EQ(applied.size(), 2);
  EXPECT_EQ(applied[1][0].toString(), "");
  EXPECT_EQ(AppSettings().ReadSetting("Code_BackgroundParsingInterval"), "17");
}

// ApplyOptions acts only on the settings named in its text. With an empty text the stored
// Code_AutoFormat "no" is not applied and colouring stays; naming Code_AutoFormat and AutoFormat
// turns colouring and the View menu's check off. Ticking the box in Options and pressing OK turns
// colouring back on.
TEST_F(ServicesTest, TheChangeRecordDrivesTheColouringAndTheEditorFont) {
  UseShippedLanguage();
  window->LoadCON(WriteScript("game.con", "actor APLAYER 0\r\n  quote 1\r\nenda\r\n"));
  ASSERT_TRUE(CurrentEditor().IsColored());
  AppSettings().WriteSetting("Code_AutoFormat", "no");
  window->ApplyOptions("");
  EXPECT_TRUE(CurrentEditor().IsColored()) << "nothing recorded, nothing applied";
  window->ApplyOptions(" [Code_AutoFormat] [AutoFormat]");
  EXPECT_FALSE(CurrentEditor().IsColored());
  EXPECT_FALSE(window->Commands().Item("mnuViewAutoFormattingEnable")->isChecked());

  EXPECT_TRUE(
      WithModalWindow<FrmOptions>([&] { ClickMenu("mnuToolsOptions"); },
                                  [](FrmOptions& options) {
                                    options.findChild<QCheckBox*>("chkEnableAutoFormat")->click();
                                    options.findChild<QPushButton*>("cmdOK")->click();
                                  }));
  EXPECT_TRUE(CurrentEditor().IsColored());
}

// Before the change only the actor counts as a block, the event lines giving none. Choosing a
// definition with an event structure through the File Locations page's browse button and pressing
// OK stores its path, reads it, reparses the open script into two blocks and adds a Game Events
// node to the tree.
TEST_F(ServicesTest, ANewDefinitionIsReadAndTheOpenScriptsParsedWithIt) {
  window->LoadCON(WriteScript("game.con", "actor APLAYER 0\r\nenda\r\nonevent 3\r\nendevent\r\n"));
  ASSERT_EQ(CurrentEditor().Parser().Blocks().Count(), 1);
  QTemporaryDir elsewhere;
  CDefinition wider;
  FillTestDefinition(wider);
  AddEventStructure(wider);
  const QString file = elsewhere.path() + "/wider.qmp";
  wider.SaveBinary(file.toStdString());
  dialogs.AnswerFile(file);
  EXPECT_TRUE(
      WithModalWindow<FrmOptions>([&] { ClickMenu("mnuToolsOptions"); },
                                  [](FrmOptions& options) {
                                    options.SelectPage(FrmOptions::FileLocations);
                                    options.findChild<QPushButton*>("cmdPrimitives")->click();
                                    options.findChild<QPushButton*>("cmdOK")->click();
                                  }));
  EXPECT_EQ(AppSettings().ReadSetting("Path_PrimitivesDef"), file.toStdString());
  EXPECT_EQ(window->Definition().Structures().Count(), 5);
  EXPECT_EQ(CurrentEditor().Parser().Blocks().Count(), 2);
  CONTree& tree = *window->Tree(window->CurrentCON());
  EXPECT_NE(tree.View()->findItems("Game Events", Qt::MatchRecursive).size(), 0);
}

// Two failing paths, a missing file and a file whose content is not a definition, each give one
// message naming the path in quotes and saying the one in use is kept. The setting, the
// definition, the parse and the tree all stay as they were.
TEST_F(ServicesTest, ADefinitionThatCannotBeReadIsNamedAndTheOneInUseKept) {
  window->LoadCON(WriteScript("game.con", "actor APLAYER 0\r\nenda\r\n"));
  CONTree& tree = *window->Tree(window->CurrentCON());
  const int structures = window->Definition().Structures().Count();
  const int nodes = tree.View()->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive).size();
  ASSERT_GT(structures, 0);
  ASSERT_EQ(CurrentEditor().Parser().Blocks().Count(), 1);
  const QString damaged = WriteScript("damaged.qmp", "QMP?\x01\x02 not a definition");
  struct Case {
    QString path;
    QString reason;
  };
  for (const Case& c :
       {Case{folder.path() + "/gone/duke3d.qmp", "no such file"}, Case{damaged, ""}}) {
    // Each case queues one OK for its error message, so two messages are recorded in all.
    dialogs.AnswerMessage(Dialogs::Answer::Ok);
    EXPECT_TRUE(WithModalWindow<FrmOptions>(
        [&] { ClickMenu("mnuToolsOptions"); },
        [&](FrmOptions& options) {
          options.SelectPage(FrmOptions::FileLocations);
          options.findChild<QLineEdit*>("txtPrimitives")->setText(c.path);
          options.findChild<QPushButton*>("cmdOK")->click();
        }));
    ASSERT_FALSE(dialogs.Messages().empty());
    const QString message = dialogs.Messages().back().text;
    EXPECT_TRUE(message.contains('"' + c.path + '"')) << message.toStdString();
    EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
    EXPECT_TRUE(message.contains("is kept")) << message.toStdString();
    // test.qmp is the setting the fixture started with.
    EXPECT_EQ(AppSettings().ReadSetting("Path_PrimitivesDef"), "test.qmp");
    EXPECT_EQ(window->Definition().Structures().Count(), structures);
    EXPECT_EQ(CurrentEditor().Parser().Blocks().Count(), 1);
    EXPECT_EQ(tree.View()->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive).size(), nodes);
  }
  EXPECT_EQ(dialogs.Messages().size(), 2u);
}

// The picMask widget must hide within two seconds, and the window's size read then must equal
// FrmAbout::FinalSize. The flame frame must change within a second, and six imgBurning labels must
// exist. The system information window's Copy puts a report on the clipboard holding each listed
// heading and the definition file's path.
TEST_F(ServicesTest, AboutGrowsToItsSizeBurnsAndShowsTheSystemInformation) {
  QSize size;
  int frames = 0;
  QString copied;
  EXPECT_TRUE(WithModalWindow<FrmAbout>(
      [&] { ClickMenu("mnuHelpAbout"); },
      [&](FrmAbout& about) {
        EXPECT_EQ(about.windowTitle(), "About Quillmark");
        QWidget* mask = about.findChild<QWidget*>("picMask");
        EXPECT_TRUE(QTest::qWaitFor([&] { return mask->isHidden(); }, 2000));
        size = about.size();
        const int first = about.CurrentFlameFrame();
        EXPECT_TRUE(QTest::qWaitFor([&] { return about.CurrentFlameFrame() != first; }, 1000));
        frames =
            static_cast<int>(about.findChildren<QLabel*>(QRegularExpression("^imgBurning")).size());
        EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "Version 1.1.0");
        EXPECT_TRUE(WithModalWindow<FrmSystemInfo>(
            [&] { about.findChild<QPushButton*>("cmdSystemInfo")->click(); },
            [&](FrmSystemInfo& information) {
              information.findChild<QPushButton*>("cmdCopy")->click();
              copied = QApplication::clipboard()->text();
              information.accept();
            }));
        about.findChild<QPushButton*>("cmdFunky")->click();
      }));
  EXPECT_EQ(size, FrmAbout::FinalSize());
  EXPECT_EQ(frames, 6);
  for (const char* line : {"Operating system: ", "Kernel: ", "Processors: ", "Memory: ", "Qt: ",
                           "QScintilla: ", "Screen: ", "Application folder: ", "Settings file: ",
                           "Definition file: ", "Recovery folder: "})
    EXPECT_TRUE(copied.contains(QLatin1String(line))) << line;
  EXPECT_TRUE(copied.contains(folder.path() + "/test.qmp"));
}

}  // namespace
