/*
 * Exercises the main window's document handling: untitled slot numbering, tab captions and
 * tooltips, dirty marks, loading a script with its outline tree and recent-files list, reopening a
 * file that is already open, drag and drop, the close and exit prompts, saving, and the
 * background-parsing question. Each test works on the fixture's window. Answers for message and
 * file dialogs are queued on `dialogs` before the action that raises them. Afterwards the recorded
 * Messages() and FileRequests() are checked alongside the window state.
 */
#include <Qsci/qsciscintillabase.h>
#include <QDir>
#include <QMimeData>
#include <QProgressBar>
#include <QTabBar>
#include <QTreeWidget>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "app/AppIdentity.h"
#include "app/DocumentTabs.h"
#include "app/MainCommands.h"
#include "app/MainStatusBar.h"
#include "app/MainWindowFixture.h"
#include "app/Startup.h"
#include "outline/CONTree.h"
#include "settings/CApplicationSettings.h"
#include "settings/CMRUList.h"

namespace {

using Answer = Dialogs::Answer;
using DocumentsTest = MainWindowFixture;

// Tail of the save-on-close prompt; the tests expect the document's caption in front of it.
const QString kSavePrompt =
    QStringLiteral("\r\n\r\nDo you want to save the changes to this document?");

// Slot numbers are not reused. After slot 1 closes, the next new document takes 3, and captions
// follow the slot number rather than the count of open documents.
TEST_F(DocumentsTest, UntitledSlotsNumbersAndCaptions) {
  EXPECT_EQ(window->windowTitle(), "Quillmark v1.1.0");
  // The tab strip is hidden while no document is open, and it is hidden again after all documents
  // are closed.
  EXPECT_TRUE(window->Tabs().isHidden());
  EXPECT_EQ(window->NewDocument(), 1);
  EXPECT_EQ(window->NewDocument(), 2);
  EXPECT_TRUE(window->CloseDocument(1));
  EXPECT_EQ(window->NewDocument(), 3);
  EXPECT_EQ(window->Tabs().Captions(), QStringList({"[Untitled 2]", "[Untitled 3]"}));
  EXPECT_EQ(window->CurrentCON(), 3);
  EXPECT_EQ(window->windowTitle(), "[Untitled 3] - Quillmark 1.1.0");
  EXPECT_EQ(window->Tree(3)->GetRootNode(), "[Untitled 3]");
  // A new empty document puts the caret at row 1, column 1. With no document at all, the status
  // bar falls back to row 0, column 0, greyed out.
  EXPECT_EQ(window->Status().CursorText(), "Row 1; Col 1");

  // Closing the current document makes another one current.
  EXPECT_TRUE(window->CloseDocument(3));
  // Slot 2 is the only document left, so it becomes current and supplies the window caption.
  EXPECT_EQ(window->CurrentCON(), 2);
  EXPECT_EQ(window->windowTitle(), "[Untitled 2] - Quillmark 1.1.0");

  EXPECT_TRUE(window->CloseAllDocuments());
  EXPECT_EQ(window->windowTitle(), "Quillmark 1.1.0");
  EXPECT_TRUE(window->Tabs().isHidden());
  EXPECT_EQ(window->Status().CursorText(), "Row 0; Col 0");
  EXPECT_TRUE(window->Status().IsCursorGreyed());
  EXPECT_EQ(window->Status().StatusText(), "Ready");
}

// Only names that clash get the folder after an em dash: the two GAME.CON files are told apart by
// mymod and other, while user.con stays bare.
TEST_F(DocumentsTest, TabsOfFilesOfOneNameShowTheirFoldersAndEveryTabItsPath) {
  QStringList paths;
  for (const char* mod : {"mymod", "other"}) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(mod));
    paths << WriteScript(std::string(mod) + "/GAME.CON", "// game\r\n");
  }
  paths << WriteScript("user.con", "// user\r\n");
  for (const QString& path : paths)
    ASSERT_TRUE(window->LoadCON(path));
  EXPECT_EQ(window->Tabs().Captions(),
            (QStringList{QString::fromUtf8("GAME.CON \u2014 mymod"),
                         QString::fromUtf8("GAME.CON \u2014 other"), "user.con"}));
  QTabBar* bar = window->Tabs().Bar();
  // Tooltips carry the full path in tab order, which here is the load order.
  for (int tab = 0; tab < 3; ++tab)
    EXPECT_EQ(bar->tabToolTip(tab), paths[tab]);
  // With one of them closed, the other is alone with its name again.
  ASSERT_TRUE(window->CloseDocument(1));
  EXPECT_EQ(window->Tabs().Captions(), (QStringList{"GAME.CON", "user.con"}));
}

// The comparison is case-sensitive: "yes" opens one untitled document at startup, and "Yes" opens
// none.
TEST_F(DocumentsTest, DefaultDocumentOnlyWhenTheSettingIsExactlyYes) {
  for (const char* value : {"Yes", "yes"}) {
    AppSettings().WriteSetting("DefaultDocumentOnStartup", value);
    // Each pass builds its own FrmMain on the fixture folder and calls Load(), so the setting is
    // read at startup, not by the fixture's window.
    FrmMain started(folder.path());
    started.Load();
    EXPECT_EQ(started.Tabs().Captions(),
              std::string(value) == "yes" ? QStringList({"[Untitled 1]"}) : QStringList())
        << value;
  }
}

TEST_F(DocumentsTest, DirtyMarkFollowsTheDocument) {
  window->NewDocument();
  window->NewDocument();
  // Editing slot 1 while slot 2 is current puts a trailing asterisk on slot 1's tab and on its
  // outline root.
  window->Editor(1)->SetText("action");
  EXPECT_EQ(window->Tabs().Captions(), QStringList({"[Untitled 1]*", "[Untitled 2]"}));
  EXPECT_EQ(window->Tree(1)->GetRootNode(), "[Untitled 1]*");
  // Not the current document: the window caption stays with the current one.
  EXPECT_EQ(window->windowTitle(), "[Untitled 2] - Quillmark 1.1.0");
  window->Editor(2)->SetText("ai");
  EXPECT_EQ(window->windowTitle(), "[Untitled 2]* - Quillmark 1.1.0");
}

TEST_F(DocumentsTest, LoadCONShowsTheScriptItsObjectsAndRemembersIt) {
  const QString script = WriteScript("game.con", kTestScript);
  ASSERT_TRUE(window->LoadCON(script));
  EXPECT_EQ(window->Tabs().Captions(), QStringList({"game.con"}));
  EXPECT_EQ(window->windowTitle(), "game.con - Quillmark 1.1.0");
  EXPECT_EQ(CurrentEditor().Text(), kTestScript);
  EXPECT_FALSE(CurrentEditor().IsDirty());
  EXPECT_EQ(CurrentEditor().SelStart(), 0);
  EXPECT_EQ(window->Status().CursorText(), "Row 1; Col 1");
  const CONTree& tree = *window->Tree(window->CurrentCON());
  // Outline nodes are looked up by string key. For kTestScript, node "b1" should read APLAYER and
  // node "c1" should have "jump" as its first child.
  EXPECT_EQ(tree.Node("b1")->text(0), "APLAYER");
  EXPECT_EQ(tree.Node("c1")->child(0)->text(0), "jump");
  // The progress bar shown during parsing must be hidden again once loading returns.
  EXPECT_FALSE(window->Progress().isVisible());

  // GetCONIndex maps an open file's path to its slot, and returns -1 for a path that no document
  // holds.
  EXPECT_EQ(window->GetCONIndex(script), 1);
  EXPECT_EQ(window->GetCONIndex(QPath("other.con")), -1);
  // Fresh settings hold no list yet: the first file makes a list of one.
  EXPECT_EQ(AppSettings().ReadSetting("Recent_List"), Path("game.con"));
  const QList<QAction*> entries = window->Commands().RecentEntries();
  ASSERT_EQ(entries.size(), 1);
  // Recent entries are numbered from 1 with an ampersand accelerator and show the full path.
  EXPECT_EQ(entries[0]->text(), "&1 " + script);
  EXPECT_TRUE(entries[0]->isVisible());
  EXPECT_TRUE(window->Commands().Item("mnuFileMRU0")->isVisible());
}

TEST_F(DocumentsTest, OpeningAnOpenFileShowsItsDocument) {
  const QString script = WriteScript("game.con", kTestScript);
  // A symbolic link to the same file: opening through it must find the document that is already
  // open.
  ASSERT_TRUE(QFile::link(script, QPath("link.con")));
  ASSERT_TRUE(window->LoadCON(script));
  // The document is changed but not saved. Any route that reloaded it from disk would lose
  // "CHANGED", so the checks after each route prove it was only switched to.
  CurrentEditor().SetText("actor CHANGED\r\nenda\r\n");
  window->NewDocument();
  // Each route is named for the failure output. It runs after the untitled tab is clicked, so a
  // switch back to slot 1 is visible.
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"the same name", [&] { window->LoadCON(script); }},
      {"a link", [&] { window->LoadCON(QPath("link.con")); }},
      {"a ./ part", [&] { window->LoadCON(folder.path() + "/./game.con"); }},
      {"File Open",
       [&] {
         // The file answer must be queued before the menu action raises the open dialog.
         dialogs.AnswerFile(script);
         window->Commands().Item("mnuFileOpen")->trigger();
       }},
      {"the recent files", [&] { window->Commands().RecentEntries()[0]->trigger(); }},
      {"the command line", [&] { OpenScripts(*window, CommandLineScripts({script})); }},
  };
  for (const auto& [way, open] : ways) {
    ClickTab(1);  // the untitled document
    open();
    EXPECT_EQ(window->Tabs().Count(), 2) << way;
    EXPECT_EQ(window->CurrentCON(), 1) << way;
    EXPECT_EQ(window->windowTitle(), "game.con* - Quillmark 1.1.0") << way;
    EXPECT_EQ(window->Editor(1)->Text(), "actor CHANGED\r\nenda\r\n") << way;
  }
  // The recent-files list still gets the name the file was opened by.
  EXPECT_EQ(window->RecentFiles().Items(),
            std::vector<std::string>({Path("./game.con"), Path("link.con"), Path("game.con")}));
}

// Drags the data over the widget and drops it in its middle, as the platform does.
void Drop(QWidget* target, const QList<QUrl>& urls, const QString& text) {
  QMimeData data;
  // An empty list or a null string leaves that format unset, so a drop can carry only URLs, only
  // text, or both.
  if (!urls.isEmpty()) data.setUrls(urls);
  if (!text.isNull()) data.setText(text);
  // Coordinates are in the target's own space, so the middle is half its width and height.
  const QPoint middle(target->width() / 2, target->height() / 2);
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDragMoveEvent move(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  // A target that rejects the move gets no drop event, as on the platform.
  if (!move.isAccepted()) return;
  QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  // Lets events posted while the drop was handled run before the caller checks the result.
  QCoreApplication::processEvents();
}

TEST_F(DocumentsTest, DroppedFilesAreOpenedAndDroppedTextIsInserted) {
  const QString first = WriteScript("first.con", kTestScript);
  const QString second = WriteScript("second.con", "");
  const QList<QUrl> files = {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)};
  window->NewDocument();
  // Drag events go to the Scintilla viewport, not to the editor widget that wraps it.
  QWidget* text = CurrentEditor().findChild<QsciScintillaBase*>()->viewport();

  // File managers send the names as text too: they are not inserted.
  Drop(text, files, first + "\n" + second);
  // Both files open in order after the untitled document, and the untitled editor stays empty, so
  // the text form of the names was not inserted.
  EXPECT_EQ(window->Tabs().Captions(), QStringList({"[Untitled 1]", "first.con", "second.con"}));
  EXPECT_EQ(window->Editor(1)->Text(), "");

  // Dropping on the outline tree opens files too.
  Drop(window->Tree(1), {QUrl::fromLocalFile(WriteScript("third.con", ""))}, QString());
  EXPECT_EQ(window->Tabs().Count(), 4);

  // Only local files are opened; plain text is the editor's.
  ClickTab(0);
  // The remote URL opens no tab. Because the editor ends up holding only "actor A", its text was
  // not inserted either.
  Drop(text, {QUrl("https://example.com/game.con")}, "https://example.com/game.con");
  Drop(text, {}, "actor A");
  EXPECT_EQ(window->Tabs().Count(), 4);
  EXPECT_EQ(window->Editor(1)->Text(), "actor A");
}

// "game.con" is a prefix of "game.con.bak", yet both stay as separate entries, newest first.
TEST_F(DocumentsTest, RecentFilesCompareWholePaths) {
  ASSERT_TRUE(window->LoadCON(WriteScript("game.con.bak", "")));
  ASSERT_TRUE(window->LoadCON(WriteScript("game.con", "")));
  EXPECT_EQ(window->RecentFiles().Items(),
            std::vector<std::string>({Path("game.con"), Path("game.con.bak")}));
}

TEST_F(DocumentsTest, RecentEntryOpensItsFileAndIgnoresAMissingOne) {
  const QString script = WriteScript("user.con", kTestScript);
  ASSERT_TRUE(window->LoadCON(script));
  window->CloseAllDocuments();
  window->Commands().RecentEntries()[0]->trigger();
  ASSERT_EQ(window->Tabs().Captions(), QStringList({"user.con"}));
  window->CloseAllDocuments();
  // The entry stays in the menu although its file is gone. Triggering it opens nothing and shows
  // no message.
  QFile::remove(script);
  window->Commands().RecentEntries()[0]->trigger();
  EXPECT_EQ(window->Tabs().Count(), 0);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(DocumentsTest, UnreadableScriptLeavesNoDocumentBehind) {
  // Loading the missing file raises one message, answered Ok. Its text is expected to begin with a
  // number and a CRLF.
  dialogs.AnswerMessage(Answer::Ok);
  EXPECT_FALSE(window->LoadCON(QPath("missing.con")));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages()[0].text.startsWith("75\r\n"));
  EXPECT_EQ(window->Tabs().Count(), 0);
  // Save stays disabled because no document was left behind.
  EXPECT_FALSE(window->Commands().Item("mnuFileSave")->isEnabled());
  EXPECT_EQ(window->windowTitle(), "Quillmark 1.1.0");
}

TEST_F(DocumentsTest, OpenUsesTheScriptFilterAndTheScriptsFolder) {
  // Path_Cons supplies the open dialog's starting folder.
  AppSettings().WriteSetting("Path_Cons", folder.path().toStdString());
  const QString script = WriteScript("a.con", "");
  dialogs.AnswerFile(script);
  window->Commands().Item("mnuFileOpen")->trigger();
  // A cancelled second open still records its request but opens nothing, so only a.con is open at
  // the end.
  dialogs.AnswerFile(std::nullopt);
  window->Commands().Item("mnuFileOpen")->trigger();
  ASSERT_EQ(dialogs.FileRequests().size(), 2u);
  const Dialogs::FileRequest& request = dialogs.FileRequests()[0];
  // The filter alternates descriptions and patterns, separated by '|'.
  EXPECT_EQ(request.filter, "Duke Nukem 3D CON Scripts (*.con)|*.con|All Files (*.*)|*.*");
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_EQ(request.initialFolder, folder.path());
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_EQ(window->Tabs().Captions(), QStringList({"a.con"}));
}

// One row per answer to the save prompt on an untitled document.
struct ClosePromptCase {
  Answer answer;
  std::optional<QString> saveAs;  // the Save As dialog's answer after Yes
  // closed is what CloseDocument should return; written is whether saved.con exists afterwards.
  bool closed;
  bool written;
};

class ClosePromptTest : public MainWindowFixture,
                        public ::testing::WithParamInterface<ClosePromptCase> {};

TEST_P(ClosePromptTest, ChangedUntitledDocument) {
  const ClosePromptCase& c = GetParam();
  window->NewDocument();
  CurrentEditor().SetText("quote 1");
  dialogs.AnswerMessage(c.answer);
  if (c.answer == Answer::Yes)
    dialogs.AnswerFile(c.saveAs ? std::optional(QPath(c.saveAs->toStdString())) : std::nullopt);
  EXPECT_EQ(window->CloseDocument(1), c.closed);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, "[Untitled 1]" + kSavePrompt);
  EXPECT_EQ(dialogs.Messages()[0].title, "Quillmark");
  EXPECT_EQ(dialogs.Messages()[0].buttons, Dialogs::Buttons::YesNoCancel);
  EXPECT_EQ(dialogs.Messages()[0].icon, Dialogs::Icon::Question);
  EXPECT_EQ(window->Tabs().Count(), c.closed ? 0 : 1);
  EXPECT_EQ(QFile::exists(QPath("saved.con")), c.written);
}

// Yes with a file name closes and writes. Yes with a cancelled Save As keeps the document. No
// closes without writing. Cancel keeps the document.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClosePromptTest,
    ::testing::Values(ClosePromptCase{Answer::Yes, QString("saved.con"), true, true},
                      ClosePromptCase{Answer::Yes, std::nullopt, false, false},
                      ClosePromptCase{Answer::No, std::nullopt, true, false},
                      ClosePromptCase{Answer::Cancel, std::nullopt, false, false}));

// Three dirty untitled documents: exit asks for slot 1 first. No closes slot 1; Cancel on slot 2
// stops the exit, leaving slots 2 and 3 and the window.
TEST_F(DocumentsTest, ExitAsksInSlotOrderAndCancelKeepsTheRest) {
  for (int i = 0; i < 3; ++i) {
    window->NewDocument();
    CurrentEditor().SetText("move 0");
  }
  dialogs.AnswerMessage(Answer::No);
  dialogs.AnswerMessage(Answer::Cancel);
  EXPECT_FALSE(window->RequestClose());
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[1].text, "[Untitled 2]" + kSavePrompt);
  EXPECT_EQ(window->Tabs().Captions(), QStringList({"[Untitled 2]*", "[Untitled 3]*"}));
  EXPECT_TRUE(window->isVisible());

  // The definition is still there for a new document.
  const int slot = window->NewDocument();
  EXPECT_EQ(window->Tree(slot)->Node("c0")->text(0), "Actors");

  // Every remaining prompt is answered No, so the second exit closes all documents and hides the
  // window.
  dialogs.AnswerAllMessages(Answer::No);
  EXPECT_TRUE(window->RequestClose());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(DocumentsTest, SaveWritesFlashesAndFallsBackToSaveAs) {
  const QString script = WriteScript("e1l1.con", "actor A\r\nenda");
  ASSERT_TRUE(window->LoadCON(script));
  // The text ends with two CRLFs but the saved file ends with one, so a save trims trailing line
  // breaks down to one.
  CurrentEditor().SetText("actor B\r\nenda\r\n\r\n");
  EXPECT_TRUE(window->SaveDocument(1));
  EXPECT_EQ(window->Status().StatusText(), "\"e1l1.con\" saved");
  QFile saved(script);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "actor B\r\nenda\r\n");
  saved.close();

  // With the file deleted, Save falls back to Save As with an overwrite prompt. Cancelling it
  // makes SaveDocument return false.
  QFile::remove(script);
  dialogs.AnswerFile(std::nullopt);
  EXPECT_FALSE(window->SaveDocument(1));
  EXPECT_EQ(dialogs.FileRequests().size(), 1u);
  EXPECT_TRUE(dialogs.FileRequests()[0].overwritePrompt);
}

TEST_F(DocumentsTest, SaveCopyAsAsksWithItsTitle) {
  ASSERT_TRUE(window->LoadCON(WriteScript("a.con", "actor A\r\nenda\r\n")));
  dialogs.AnswerFile(QPath("copy.con"));
  window->Commands().Item("mnuFileSaveCopyAs")->trigger();
  // The copy dialog is told apart from Save As only by its title.
  EXPECT_EQ(dialogs.FileRequests()[0].title, "Save Copy As");
  EXPECT_TRUE(QFile::exists(QPath("copy.con")));
}

// Background parsing is incremental: a script of any size is opened without a question while
// a clean-up of it stays under the limit; the answer "for now" never reaches the settings file.
TEST_F(DocumentsTest, BackgroundParsingQuestionOnlyForASlowCleanUpAndOnlyForNow) {
  // All three code settings are on, and the question turns all three off together.
  AppSettings().WriteSetting("Code_EnableBackgroundParsing", "yes");
  AppSettings().WriteSetting("Code_AutoFormat", "yes");
  AppSettings().WriteSetting("Code_DynamicParsing", "yes");
  std::string large;
  // Whole actor blocks are appended until the text passes 10,000,000 bytes, so that size alone is
  // shown not to raise the question.
  for (int actor = 0; large.size() < 10'000'000; ++actor)
    large += "actor A" + std::to_string(actor) +
             " 0\r\n  ifai 1\r\n  {\r\n    quote 1\r\n  }\r\nenda\r\n";
  ASSERT_TRUE(window->LoadCON(WriteScript("large.con", large)));
  EXPECT_TRUE(dialogs.Messages().empty());

  // A zero limit makes every clean-up count as slow, so even a two-line script raises the
  // question.
  window->SetSlowCleanUp(std::chrono::nanoseconds(0));
  dialogs.AnswerMessage(Answer::Yes);
  ASSERT_TRUE(window->LoadCON(WriteScript("small.con", "actor A 0\r\nenda\r\n")));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text,
            "Background Parsing feature is currently enabled. This setting is not recommended "
            "when editing large files.\r\n\r\nDo you wish to turn off Background Parsing for "
            "now?");
  EXPECT_EQ(dialogs.Messages()[0].buttons, Dialogs::Buttons::YesNo);
  const char* const keys[] = {"Code_EnableBackgroundParsing", "Code_AutoFormat",
                              "Code_DynamicParsing"};
  // Yes turns the three settings off in the running settings.
  for (const char* key : keys)
    EXPECT_EQ(AppSettings().ReadSetting(key), "no") << key;
  // The file is saved and loaded into a fresh CApplicationSettings, which reads "yes" for each
  // key, so the "no" values were never written.
  AppSettings().SaveFile(Path("after.cfg"));
  CApplicationSettings next;
  next.LoadFile(Path("after.cfg"));
  for (const char* key : keys)
    EXPECT_EQ(next.ReadSetting(key), "yes") << key;
}

}  // namespace
