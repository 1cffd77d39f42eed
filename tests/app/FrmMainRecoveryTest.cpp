// Recovery files of the main window: kept while documents are changed, cleared when they are
// saved or closed, and offered again after a crash, even a killed program's.
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/FrmRecovery.h"
#include "app/MainWindowFixture.h"
#include "definition/BinaryFile.h"
#include "editor/ScriptFile.h"
#include "settings/RecoveryStore.h"
#include "ui/PathText.h"
#include "ui/RichEdit.h"

namespace fs = std::filesystem;

namespace {

using Answer = Dialogs::Answer;

std::string FileBytes(const std::string& path) {
  return ReadWholeFile(path);
}

// A main window whose recovery files go to a state folder of the test's own.
class RecoveryTest : public MainWindowFixture {
 protected:
  RecoveryTest() : previousState_(qgetenv("XDG_STATE_HOME")) { UseStateFolder(state.path()); }
  ~RecoveryTest() override { qputenv("XDG_STATE_HOME", previousState_); }
  void TearDown() override { window.reset(); }

  static void UseStateFolder(const QString& folder) {
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder));
  }
  std::string Root() const { return CurrentRecoveryFolder(); }

  // This run's recovery files, by document file name.
  std::map<std::string, RecoveryRecord> Kept() const {
    std::map<std::string, RecoveryRecord> kept;
    const std::string folder = window->RecoveryFolderOfThisRun();
    if (folder.empty() || !fs::exists(folder)) return kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".qmr")
        kept[entry.path().filename().string()] =
            ParseRecoveryFile(FileBytes(entry.path().string()), entry.path().string());
    return kept;
  }

  void Type(int slot, const QString& text) const {
    QTest::keyClicks(window->Editor(slot)->findChild<RichEdit*>("rtb"), text);
  }

  // An ended run's folder holding these records.
  void LeaveEndedRun(const std::vector<RecoveryRecord>& records) const {
    const fs::path folder = fs::path(Root()) / "999999999-1";
    fs::create_directories(folder);
    for (size_t i = 0; i < records.size(); ++i)
      ReplaceFile((folder / ("document-" + std::to_string(i + 1) + ".qmr")).string(),
                  FormatRecoveryFile(records[i]));
  }

  FrmRecovery* RecoveryWindow() const { return window->findChild<FrmRecovery*>("FrmRecovery"); }
  void Click(const char* button) const {
    RecoveryWindow()->findChild<QPushButton*>(button)->click();
  }

  QTemporaryDir state;

 private:
  QByteArray previousState_;
};

TEST_F(RecoveryTest, ChangedDocumentsAreKeptSoonAfterTheChangesAndClearedBySaveAndClose) {
  const QString script = WriteScript("lf.con", "actor one\nenda\n");
  ASSERT_TRUE(window->LoadCON(script));
  Type(1, "// mine ");
  window->NewDocument();
  Type(2, "fresh");
  QTRY_COMPARE_WITH_TIMEOUT(Kept().size(), size_t(2), 10000);

  std::map<std::string, RecoveryRecord> kept = Kept();
  const RecoveryRecord& titled = kept["document-1.qmr"];
  EXPECT_EQ(titled.originalPath, script.toStdString());
  EXPECT_EQ(titled.text, "// mine actor one\r\nenda\r\n");
  EXPECT_TRUE(titled.lfBreaks);
  EXPECT_FALSE(titled.utf8);
  EXPECT_NEAR(double(titled.savedAt), double(QDateTime::currentSecsSinceEpoch()), 60.0);
  const RecoveryRecord& untitled = kept["document-2.qmr"];
  EXPECT_EQ(untitled.originalPath, "");
  EXPECT_EQ(untitled.untitledID, 1);
  EXPECT_EQ(untitled.text, "fresh");

  // A save, a close without saving, undoing back to the saved text: each clears the file.
  Type(2, "!");
  window->WriteRecoveryFiles();
  EXPECT_EQ(Kept()["document-2.qmr"].text, "fresh!");
  EXPECT_TRUE(window->SaveDocument(1));
  EXPECT_EQ(Kept().count("document-1.qmr"), 0u);
  dialogs.AnswerMessage(Answer::No);
  EXPECT_TRUE(window->CloseDocument(2));
  EXPECT_TRUE(Kept().empty());

  Type(1, "x");
  window->WriteRecoveryFiles();
  EXPECT_EQ(Kept().size(), 1u);
  window->Editor(1)->Undo();
  EXPECT_TRUE(Kept().empty());

  // The normal end takes the run's folder with it.
  Type(1, "y");
  window->WriteRecoveryFiles();
  const std::string folder = window->RecoveryFolderOfThisRun();
  ASSERT_TRUE(fs::exists(folder));
  dialogs.AnswerMessage(Answer::No);
  EXPECT_TRUE(window->RequestClose());
  window.reset();
  EXPECT_FALSE(fs::exists(folder));
}

// The document comes back changed, under its file, and saves the bytes the lost one would
// have saved; undoing the recovered changes gives the file's text, unchanged.
TEST_F(RecoveryTest, ARecoveredDocumentSavesTheBytesTheLostOneWould) {
  struct Case {
    const char* name;
    std::string onDisk;  // empty: no file
    RecoveryRecord record;
  };
  const std::string lf = Path("lf.con"), crlf = Path("crlf.con"), utf8 = Path("utf8.con"),
                    gone = Path("gone.con");
  const std::vector<Case> cases = {
      {"LF file", "actor a\nenda\n", {lf, 0, 5, true, false, "// b\r\nactor a\r\nenda\r\n"}},
      {"CR LF file",
       "actor a\r\nenda\r\n",
       {crlf, 0, 5, false, false, "actor a\r\nenda // \xE9\r\n"}},
      {"UTF-8 file", "// caf\xC3\xA9\n", {utf8, 0, 5, true, true, "// caf\xC3\xA9s\r\n"}},
      {"untitled", "", {"", 4, 5, false, false, "define x 1\r\n\r\n"}},
      {"file gone", "", {gone, 0, 5, false, false, "actor g\r\nenda"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.onDisk.empty())
      WriteScript(fs::path(c.record.originalPath).filename().string(), c.onDisk);
    const int slot = window->OpenRecovered(c.record);
    ASSERT_NE(slot, 0);
    CONEditor& editor = *window->Editor(slot);
    EXPECT_EQ(std::string(editor.Text()), c.record.text);
    EXPECT_TRUE(editor.IsDirty());
    EXPECT_EQ(editor.Filename(), c.record.originalPath);
    EXPECT_EQ(editor.IsUtf8(), c.record.utf8);
    EXPECT_TRUE(window->Tabs().Captions().last().endsWith("*"));

    const std::string savedTo =
        c.onDisk.empty() ? Path("saved-" + std::to_string(slot) + ".con") : c.record.originalPath;
    if (c.onDisk.empty()) dialogs.AnswerFile(QString::fromStdString(savedTo));
    if (!c.onDisk.empty()) {
      editor.Undo();
      EXPECT_EQ(std::string(editor.Text()), ReadScript(savedTo).text);
      EXPECT_FALSE(editor.IsDirty());
      editor.Redo();
    }
    EXPECT_TRUE(window->SaveDocument(slot));
    EXPECT_EQ(FileBytes(savedTo), SavedScript(c.record.text, c.record.lfBreaks));
  }
}

TEST_F(RecoveryTest, TheRecoveryWindowOpensOrDiscardsWhatAnEndedRunLeft) {
  window->OfferRecovery();
  EXPECT_EQ(RecoveryWindow(), nullptr) << "nothing to offer, no window";

  const std::string script = Path("kept.con");
  LeaveEndedRun({{script, 0, 100, false, false, "actor kept\r\nenda\r\n"},
                 {"", 2, 200, false, false, "second"},
                 {"", 3, 300, false, false, "third"}});
  window->OfferRecovery();
  ASSERT_NE(RecoveryWindow(), nullptr);
  QTreeWidget* list = RecoveryWindow()->findChild<QTreeWidget*>("lvwDocuments");
  ASSERT_EQ(RecoveryWindow()->Count(), 3);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QString::fromStdString(script));
  EXPECT_EQ(list->topLevelItem(1)->text(0), "[Untitled 2]");

  // The chosen first one opens; it is this run's to keep from now on.
  Click("cmdOpen");
  EXPECT_EQ(window->Editor(1)->Filename(), script);
  EXPECT_EQ(Kept()["document-1.qmr"].text, "actor kept\r\nenda\r\n");
  ASSERT_EQ(RecoveryWindow()->Count(), 2);

  // Discarding asks first; No keeps it.
  list->setCurrentItem(list->topLevelItem(0));
  dialogs.AnswerMessage(Answer::No);
  Click("cmdDiscard");
  EXPECT_EQ(RecoveryWindow()->Count(), 2);
  dialogs.AnswerMessage(Answer::Yes);
  Click("cmdDiscard");
  EXPECT_EQ(RecoveryWindow()->Count(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "[Untitled 3]");

  // Closed with a document left: it is offered again at the next start.
  Click("cmdClose");
  QTRY_COMPARE(RecoveryWindow(), nullptr);
  window->OfferRecovery();
  ASSERT_NE(RecoveryWindow(), nullptr);
  EXPECT_EQ(RecoveryWindow()->Count(), 1);
  dialogs.AnswerMessage(Answer::Yes);
  Click("cmdDiscardAll");
  QTRY_COMPARE(RecoveryWindow(), nullptr);
  EXPECT_EQ(dialogs.Messages().back().text,
            "The changes kept for this document will be lost.\r\n\r\nDo you want to discard "
            "them?");
  EXPECT_FALSE(fs::exists(fs::path(Root()) / "999999999-1"));
  EXPECT_EQ(window->Tabs().Count(), 1);
}

// --- A killed program. The test binary runs itself as the program to be killed: the child
// test below edits two documents and waits to be killed once their recovery files exist.

const char* const kChildFolder = "QM_RECOVERY_CHILD";

TEST_F(RecoveryTest, KilledProgramChild) {
  if (qEnvironmentVariableIsEmpty(kChildFolder))
    GTEST_SKIP() << "the program that the test below kills; runs only as its child";
  const QString run = qEnvironmentVariable(kChildFolder);
  UseStateFolder(run + "/state");
  ASSERT_TRUE(window->LoadCON(run + "/killed.con"));
  Type(1, "// typed before the crash ");
  window->NewDocument();
  Type(2, "never saved ");
  window->Editor(2)->InsertText("caf\xE9\r\n", false);  // a Windows-1252 byte
  QTRY_COMPARE_WITH_TIMEOUT(Kept().size(), size_t(2), 20000);
  for (int slot : {1, 2}) {
    QFile expected(run + QStringLiteral("/expected-%1").arg(slot));
    ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
    const std::string_view text = window->Editor(slot)->Text();
    expected.write(text.data(), qint64(text.size()));
  }
  std::cout << "READY" << std::endl;
  QTest::qWait(120000);
}

TEST_F(RecoveryTest, AKilledProgramsTwoChangedDocumentsComeBackByteForByte) {
  QTemporaryDir run;
  const QString script = run.path() + "/killed.con";
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("actor killed\nenda\n");
  }
  ASSERT_TRUE(QDir(run.path()).mkdir("tmp"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildFolder, run.path());
  environment.insert("TMPDIR", run.path() + "/tmp");  // the killed child's leftovers
  // The child runs one test by name, whatever share of the tests this run was given.
  environment.remove("GTEST_TOTAL_SHARDS");
  environment.remove("GTEST_SHARD_INDEX");
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=RecoveryTest.KilledProgramChild"});
  QByteArray output;
  const bool ready = QTest::qWaitFor(
      [&] {
        output += child.readAllStandardOutput();
        return output.contains("READY\n") || child.state() == QProcess::NotRunning;
      },
      60000);
  ASSERT_TRUE(ready && output.contains("READY\n")) << output.toStdString();
  child.kill();  // SIGKILL
  ASSERT_TRUE(child.waitForFinished());
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

  UseStateFolder(run.path() + "/state");
  window->OfferRecovery();
  ASSERT_NE(RecoveryWindow(), nullptr);
  EXPECT_EQ(RecoveryWindow()->Count(), 2);
  Click("cmdOpenAll");
  QTRY_COMPARE(RecoveryWindow(), nullptr);

  const std::string scriptPath = PathBytes(script);
  int titled = 0, untitled = 0;
  for (int slot : {1, 2})
    (window->Editor(slot)->Filename() == scriptPath ? titled : untitled) = slot;
  ASSERT_NE(titled, 0);
  ASSERT_NE(untitled, 0);
  const std::string expectedTitled = FileBytes(PathBytes(run.path() + "/expected-1"));
  const std::string expectedUntitled = FileBytes(PathBytes(run.path() + "/expected-2"));
  EXPECT_EQ(expectedTitled, "// typed before the crash actor killed\r\nenda\r\n");
  EXPECT_EQ(std::string(window->Editor(titled)->Text()), expectedTitled);
  EXPECT_EQ(std::string(window->Editor(untitled)->Text()), expectedUntitled);
  EXPECT_TRUE(window->Editor(titled)->IsDirty());
  EXPECT_TRUE(window->Editor(untitled)->IsDirty());

  // Save writes the file where it was, with the LF line breaks it had.
  EXPECT_TRUE(window->SaveDocument(titled));
  EXPECT_EQ(FileBytes(scriptPath), "// typed before the crash actor killed\nenda\n");
  // Only this run's folder is left.
  std::vector<fs::path> runs;
  for (const fs::directory_entry& entry : fs::directory_iterator(Root()))
    runs.push_back(entry.path());
  EXPECT_EQ(runs, std::vector<fs::path>{fs::path(window->RecoveryFolderOfThisRun())});
}

}  // namespace
