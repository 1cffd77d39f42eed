// The main window's timers: the background parse and the auto-save, with the auto-save's
// clock run fast (a tick every few milliseconds) rather than waited for.
#include <QSignalSpy>
#include <QTimer>

#include "analysis/CParser.h"
#include "app/MainWindowFixture.h"
#include "core/ModMain.h"
#include "ui/LongTimer.h"

namespace {

class TimersTest : public MainWindowFixture {
 protected:
  // The window again, loaded over these settings; its auto-save clock ticks every 2 ms.
  void Restart(const std::vector<std::pair<std::string, std::string>>& settings) {
    // The old window is destroyed before the settings are written, so the new window, built over
    // the same folder, reads them in Load.
    window.reset();
    for (const auto& [key, value] : settings)
      AppSettings().WriteSetting(key, value);
    window = std::make_unique<FrmMain>(folder.path());
    window->Load();
    // At 2 ms a tick, a minute of 61 ticks passes in about 122 ms of test time.
    AutoSave().SetTickInterval(2);
  }

  LongTimer& AutoSave() const {
    return *window->findChild<LongTimer*>(QStringLiteral("tmrAutoSave"));
  }
  QTimer& CodeUpdate() const {
    return *window->findChild<QTimer*>(QStringLiteral("tmrCodeUpdate"));
  }

  // Lets the auto-save clock pass one interval of a minute (61 ticks) and a little more.
  void PassAMinute() {
    QSignalSpy ticks(&AutoSave(), &LongTimer::Tick);
    // More than 70 ticks passes the 61 of a minute with some margin, waiting at most 10000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() > 70, 10000);
  }

  static std::string Read(const QString& path) {
    QFile file(path);
    // The open is not checked, so a file that cannot be read gives empty text.
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
  }

  void Type(const std::string& text) {
    // Typing at position 0 means the expected file texts are the typed text followed by the old
    // content.
    CurrentEditor().SetSelStart(0);
    CurrentEditor().InsertText(text, false);
  }
};

TEST_F(TimersTest, ParseIntervalFromTheSettings) {
  // The setting is in seconds and the interval in ms: 2 gives 2000 and 40 gives 40000, 0 and a
  // non-number give 2000, and 99999 is held to 3600000, one hour.
  const std::vector<std::pair<std::string, int>> cases = {
      {"2", 2000}, {"5", 5000}, {"0", 2000}, {"often", 2000}, {"40", 40000}, {"99999", 3600000}};
  for (const auto& [setting, interval] : cases) {
    Restart({{"Code_EnableBackgroundParsing", "yes"}, {"Code_BackgroundParsingInterval", setting}});
    EXPECT_EQ(CodeUpdate().interval(), interval) << setting;
    EXPECT_TRUE(CodeUpdate().isActive());
  }
  // Off: the timer runs at its old interval, and its ticks do nothing.
  Restart({{"Code_EnableBackgroundParsing", "no"}, {"Code_BackgroundParsingInterval", "9"}});
  EXPECT_EQ(CodeUpdate().interval(), 2000);
  window->NewDocument();
  // With parsing off, a tick on an open document does nothing and returns false.
  EXPECT_FALSE(window->BackgroundParseTick());
}

TEST_F(TimersTest, AutoSaveOnlyWhenSwitchedOnAndAnUnusableIntervalIsWrittenBackAsOne) {
  Restart({{"Code_AutoSave", "no"}});
  EXPECT_FALSE(AutoSave().Enabled());
  // An interval of 0 cannot be used, so auto-save is still switched on and the setting is written
  // back as 1.
  Restart({{"Code_AutoSave", "yes"}, {"Code_AutoSaveInterval", "0"}});
  EXPECT_TRUE(AutoSave().Enabled());
  EXPECT_EQ(AppSettings().ReadSetting("Code_AutoSaveInterval"), "1");
}

TEST_F(TimersTest, TheParseTickBringsTheBlocksInLineButNotWhileLoading) {
  Restart({{"Code_EnableBackgroundParsing", "yes"}, {"Code_DynamicParsing", "no"}});
  const QString path = WriteScript("a.con", "define A 1\r\n");
  ASSERT_TRUE(window->LoadCON(path));
  CONEditor& editor = CurrentEditor();
  std::vector<bool> ticksWhileLoading;
  // Each ParseProgress signal arrives while the parser is loading; a tick taken then must do
  // nothing, so every recorded result is false.
  QObject::connect(&editor, &CONEditor::ParseProgress, [&] {
    EXPECT_TRUE(editor.Parser().IsLoading());
    ticksWhileLoading.push_back(window->BackgroundParseTick());
  });
  editor.LoadFile(path.toStdString());
  ASSERT_FALSE(ticksWhileLoading.empty());
  EXPECT_EQ(ticksWhileLoading, std::vector<bool>(ticksWhileLoading.size(), false));

  // With dynamic parsing off, typing leaves the parser needing a clean-up, and one tick does it
  // and returns true.
  Type("actor X 0 enda\r\n");
  EXPECT_TRUE(editor.Parser().NeedsCleanUp());
  EXPECT_TRUE(window->BackgroundParseTick());
  EXPECT_FALSE(editor.Parser().NeedsCleanUp());
}

TEST_F(TimersTest, AChangedScriptIsWrittenWithinOneInterval) {
  Restart({{"Code_AutoSave", "yes"}, {"Code_AutoSaveInterval", "1"}});
  const QString path = WriteScript("a.con", "define A 1\r\n");
  ASSERT_TRUE(window->LoadCON(path));
  Type("// changed\r\n");
  PassAMinute();
  // The file now starts with the typed line, and the write clears the dirty flag without any
  // message.
  EXPECT_EQ(Read(path), "// changed\r\ndefine A 1\r\n");
  EXPECT_FALSE(CurrentEditor().IsDirty());
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(TimersTest, AnUnchangedScriptIsNotWritten) {
  Restart({{"Code_AutoSave", "yes"}, {"Code_AutoSaveInterval", "1"}});
  const QString path = WriteScript("a.con", "define A 1\n");
  ASSERT_TRUE(window->LoadCON(path));
  const std::optional<FileStamp> before = ReadFileStamp(path.toStdString());
  PassAMinute();
  // An unchanged document is not written, so the file's stamp is the same after the minute.
  EXPECT_EQ(ReadFileStamp(path.toStdString()), before);
  EXPECT_LT(AutoSave().TotalMinutes(), 1);  // the counters start over at the interval
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(TimersTest, AnUntitledDocumentIsLeftAloneUnlessSaveAsIsAllowed) {
  Restart(
      {{"Code_AutoSave", "yes"}, {"Code_AutoSaveInterval", "1"}, {"Code_AutoSaveSaveAs", "no"}});
  window->NewDocument();
  Type("define A 1\r\n");
  PassAMinute();
  // With Save As not allowed, no file name is asked for and the text stays unsaved.
  EXPECT_TRUE(dialogs.FileRequests().empty());
  EXPECT_TRUE(CurrentEditor().IsDirty());
}

TEST_F(TimersTest, WithSaveAsAllowedAnUntitledDocumentAsksForANameEachInterval) {
  Restart(
      {{"Code_AutoSave", "yes"}, {"Code_AutoSaveInterval", "1"}, {"Code_AutoSaveSaveAs", "yes"}});
  window->NewDocument();
  Type("define A 1\r\n");
  // The first request is answered with no name, so the first interval saves nothing and the
  // document stays dirty.
  dialogs.AnswerFile(std::nullopt);
  PassAMinute();
  ASSERT_EQ(dialogs.FileRequests().size(), 1u);
  EXPECT_TRUE(CurrentEditor().IsDirty());
  const QString path = QPath("named.con");
  dialogs.AnswerFile(path);
  PassAMinute();
  // The second interval asks again, and the given name is used to write the text with its CRLF
  // line ends.
  EXPECT_EQ(dialogs.FileRequests().size(), 2u);
  EXPECT_EQ(Read(path), "define A 1\r\n");
  EXPECT_FALSE(CurrentEditor().IsDirty());
}

}  // namespace
