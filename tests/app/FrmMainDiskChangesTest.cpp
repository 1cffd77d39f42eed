/*
 * Tests of how the main window handles an open file that another program has changed on disk. The
 * check runs when the user returns to the window (`ComeBack`) and before Save or Save Copy As
 * overwrites the file. The fake `dialogs` records every message and answers with what was queued
 * by `AnswerMessage` or `AnswerFile`, so the answer must be queued before the action that asks.
 * Each test loads a script, may edit it, writes the file from outside with `WriteFromOutside`,
 * then checks the messages, the file on disk and the document.
 */
#include <QAction>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/MainCommands.h"
#include "app/MainWindowFixture.h"
#include "outline/CONTree.h"

namespace {

using Answer = Dialogs::Answer;

// The middle of every such message: it follows the file path and comes before the question.
const QString kChanged = QStringLiteral(
    "\r\n\r\nThis file was changed by another program since it was opened or saved "
    "here.\r\n\r\n");

// Another program writes the file. Its modification time is set a while ahead, so that the
// change shows also when it comes within the file system's time resolution.
void WriteFromOutside(const QString& path, const std::string& text) {
  const std::filesystem::path file = path.toStdString();
  const auto before = std::filesystem::last_write_time(file);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // time is moved.
  std::ofstream(file, std::ios::binary) << text;
  std::filesystem::last_write_time(file, before + std::chrono::seconds(10));
}

std::string ReadBack(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  // The file is read whole in binary mode, so the "\r\n" line endings are compared exactly.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DiskChangesFixture : public MainWindowFixture {
 protected:
  // The user comes back to the window from another one.
  void ComeBack() {
    // Activating another window first makes the main window lose and then regain activation.
    // `processEvents` lets the window handle that before the test goes on.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QCoreApplication::processEvents();
  }
};

using FileChangedOnDisk = DiskChangesFixture;

// The window's own reads and saves update what it remembers of the file, so coming back after them
// asks nothing.
TEST_F(FileChangedOnDisk, NothingIsAskedWhileTheFileIsAsItWasReadOrWritten) {
  const QString script = WriteScript("game.con", kTestScript);
  ASSERT_TRUE(window->LoadCON(script));
  ComeBack();
  CurrentEditor().SetText("actor SAVED\r\nenda\r\n");
  window->Commands().Item("mnuFileSave")->trigger();
  ComeBack();
  CurrentEditor().SetText("actor AGAIN\r\nenda\r\n");
  window->Commands().Item("mnuFileSave")->trigger();
  EXPECT_EQ(ReadBack(script), "actor AGAIN\r\nenda\r\n");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(FileChangedOnDisk, YesReloadsTheFile) {
  const QString script = WriteScript("game.con", kTestScript);
  ASSERT_TRUE(window->LoadCON(script));
  CurrentEditor().SetText("actor MINE\r\nenda\r\n");
  WriteFromOutside(script, "actor THEIRS\r\nenda\r\n");
  // The answer is queued before `ComeBack`, because the question is asked while the window is
  // being activated.
  dialogs.AnswerMessage(Answer::Yes);
  ComeBack();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text,
            script + kChanged + "Do you want to reload it and lose the changes made here?");
  EXPECT_EQ(dialogs.Messages()[0].buttons, Dialogs::Buttons::YesNo);
  EXPECT_EQ(CurrentEditor().Text(), "actor THEIRS\r\nenda\r\n");
  EXPECT_FALSE(CurrentEditor().IsDirty());
  EXPECT_EQ(window->windowTitle(), "game.con - Quillmark 1.1.0");
  // The tree is rebuilt from the reloaded text: the first child of node c0 now shows "THEIRS".
  EXPECT_EQ(window->Tree(1)->Node("c0")->child(0)->text(0), "THEIRS");

  // The reloaded file is the one read last: saving it asks nothing.
  CurrentEditor().SetText("actor MINE\r\nenda\r\n");
  EXPECT_TRUE(window->SaveDocument(1));
  EXPECT_EQ(ReadBack(script), "actor MINE\r\nenda\r\n");
  // The count stays at 1, so saving after the reload asked nothing new.
  EXPECT_EQ(dialogs.Messages().size(), 1u);
}

TEST_F(FileChangedOnDisk, NoKeepsTheDocumentAndAsksOnlyAboutTheNextChange) {
  const QString script = WriteScript("game.con", kTestScript);
  ASSERT_TRUE(window->LoadCON(script));
  WriteFromOutside(script, "actor THEIRS\r\nenda\r\n");
  dialogs.AnswerMessage(Answer::No);
  ComeBack();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, script + kChanged + "Do you want to reload it?");
  EXPECT_EQ(CurrentEditor().Text(), kTestScript);
  EXPECT_FALSE(CurrentEditor().IsDirty());

  // Answering No keeps the document but remembers the file as it is now. Coming back again asks
  // nothing, and only a later write asks a second time.
  ComeBack();
  EXPECT_EQ(dialogs.Messages().size(), 1u);

  WriteFromOutside(script, "actor LATER\r\nenda\r\n");
  dialogs.AnswerMessage(Answer::Yes);
  ComeBack();
  EXPECT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(CurrentEditor().Text(), "actor LATER\r\nenda\r\n");
}

TEST_F(FileChangedOnDisk, EveryDocumentIsAskedAboutItsOwnFile) {
  const QString first = WriteScript("first.con", "actor A\r\nenda\r\n");
  const QString second = WriteScript("second.con", "actor B\r\nenda\r\n");
  ASSERT_TRUE(window->LoadCON(first));
  ASSERT_TRUE(window->LoadCON(second));
  WriteFromOutside(first, "actor C\r\nenda\r\n");
  dialogs.AnswerMessage(Answer::Yes);
  ComeBack();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  // Only the changed file is asked about, and the untouched document keeps its text.
  EXPECT_TRUE(dialogs.Messages()[0].text.startsWith(first));
  EXPECT_EQ(window->Editor(1)->Text(), "actor C\r\nenda\r\n");
  EXPECT_EQ(window->Editor(2)->Text(), "actor B\r\nenda\r\n");
  // Reloading the first document does not switch tabs: document 2 stays current.
  EXPECT_EQ(window->CurrentCON(), 2);
}

// A file that has been removed brings no question, and the document keeps its text.
TEST_F(FileChangedOnDisk, ADeletedFileIsNoChange) {
  const QString script = WriteScript("game.con", kTestScript);
  ASSERT_TRUE(window->LoadCON(script));
  QFile::remove(script);
  ComeBack();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(CurrentEditor().Text(), kTestScript);
}

// The answer given to the overwrite question, and whether the file should then hold the document's
// text.
struct OverwriteCase {
  Answer answer;
  bool saved;
};

class OverwriteTest : public DiskChangesFixture,
                      public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, SaveAsksBeforeItOverwritesAChangeOnDisk) {
  const OverwriteCase& c = GetParam();
  const QString script = WriteScript("game.con", kTestScript);
  ASSERT_TRUE(window->LoadCON(script));
  CurrentEditor().SetText("actor MINE\r\nenda\r\n");
  WriteFromOutside(script, "actor THEIRS\r\nenda\r\n");
  dialogs.AnswerMessage(c.answer);
  window->Commands().Item("mnuFileSave")->trigger();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, script + kChanged + "Do you want to overwrite it?");
  EXPECT_EQ(ReadBack(script), c.saved ? "actor MINE\r\nenda\r\n" : "actor THEIRS\r\nenda\r\n");
  // The document's text is kept either way. It stays dirty only when the save was declined.
  EXPECT_EQ(CurrentEditor().IsDirty(), !c.saved);
  EXPECT_EQ(CurrentEditor().Text(), "actor MINE\r\nenda\r\n");
}

INSTANTIATE_TEST_SUITE_P(Answers, OverwriteTest,
                         ::testing::Values(OverwriteCase{Answer::Yes, true},
                                           OverwriteCase{Answer::No, false}));

// Save Copy As first saves the document itself, so it asks the overwrite question. Answering No
// stops it before anything is written: the original keeps the other program's text and no copy is
// made.
TEST_F(FileChangedOnDisk, SaveCopyAsAsksBeforeItSavesTheDocumentFirst) {
  const QString script = WriteScript("game.con", kTestScript);
  ASSERT_TRUE(window->LoadCON(script));
  CurrentEditor().SetText("actor MINE\r\nenda\r\n");
  WriteFromOutside(script, "actor THEIRS\r\nenda\r\n");
  dialogs.AnswerFile(QPath("copy.con"));
  dialogs.AnswerMessage(Answer::No);
  window->Commands().Item("mnuFileSaveCopyAs")->trigger();
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(ReadBack(script), "actor THEIRS\r\nenda\r\n");
  EXPECT_FALSE(QFile::exists(QPath("copy.con")));
}

}  // namespace
