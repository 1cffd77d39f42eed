// Bookmarks through the main window: the Add Bookmark command and window, the list beside the
// tree, the symbols in the editor's margin, and the stored bookmarks of each file, as they
// follow the edits of the text, saves, Save As and a restart.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

#include "app/MainCommands.h"
#include "app/MainWindowFixture.h"
#include "outline/CONBookmarks.h"
#include "outline/FrmAddBookmark.h"
#include "ui/RichEdit.h"

namespace {

class BookmarksTest : public MainWindowFixture {
 protected:
  // "line 1" to "line 120", each with CR LF.
  static std::string Lines() {
    std::string text;
    for (int line = 1; line <= 120; ++line)
      text += "line " + std::to_string(line) + "\r\n";
    return text;
  }

  QString OpenLines(const std::string& name = "lines.con") {
    const QString path = WriteScript(name, Lines());
    EXPECT_TRUE(window->LoadCON(path));
    return path;
  }

  CONBookmarks& List() const { return *window->Bookmarks(window->CurrentCON()); }
  RichEdit& Text() const { return *CurrentEditor().findChild<RichEdit*>(QStringLiteral("rtb")); }

  // Answers the next Add Bookmark window with this label (Add), or cancels it (nothing). The
  // label it proposed and the position it showed are kept; `shown` stays false when no window
  // opened.
  void AnswerAddBookmark(std::optional<QString> label) {
    shown = false;
    QTimer::singleShot(0, [this, label] {
      auto* form = qobject_cast<FrmAddBookmark*>(QApplication::activeModalWidget());
      if (!form) return;
      shown = true;
      proposedLabel = form->LabelBox()->text();
      shownPosition = form->PositionBox()->text();
      if (!label) {
        form->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        return;
      }
      form->LabelBox()->setText(*label);
      form->AddButton()->click();
    });
  }

  // Bookmarks the start of a 1-based line through the Edit menu (or cancels).
  void AddAtLine(long line, const std::optional<QString>& label) {
    CurrentEditor().SetSelLine(line);
    AnswerAddBookmark(label);
    window->Commands().Item("mnuEditAddBookmark")->trigger();
    // An answer for a window that did not open goes now, not to the next one.
    QCoreApplication::processEvents();
  }

  // The text at the list's first bookmark, as far as the line's end.
  std::string TextAtBookmark(size_t index = 0) const {
    QCoreApplication::processEvents();
    const long position = List().Positions().at(index);
    const std::string_view text = CurrentEditor().Text();
    const std::string_view rest = text.substr(size_t(position));
    return std::string(rest.substr(0, rest.find('\r')));
  }

  // The 0-based lines that show a bookmark symbol.
  std::vector<long> SymbolLines() const {
    QCoreApplication::processEvents();
    std::vector<long> lines;
    for (long line = Text().SendScintilla(RichEdit::SCI_MARKERNEXT, 0L, 1L << 1); line >= 0;
         line = Text().SendScintilla(RichEdit::SCI_MARKERNEXT, line + 1, 1L << 1))
      lines.push_back(line);
    return lines;
  }

  // The program ends and starts again: the settings file is written and read back.
  void Restart() {
    ASSERT_TRUE(window->RequestClose());
    window.reset();
    AppSettings().SaveFile(Path("Quillmark.cfg"));
    AppSettings().InitializeSettings(Path("other.cfg"));
    AppSettings().LoadFile(Path("Quillmark.cfg"));
    window = std::make_unique<FrmMain>(folder.path());
    window->Load();
  }

  bool shown = false;
  QString proposedLabel;
  QString shownPosition;
};

TEST_F(BookmarksTest, TheListShowsLineAndColumnInTextOrder) {
  OpenLines();
  AddAtLine(100, QStringLiteral("late"));
  CurrentEditor().SetSelStart(CurrentEditor().GetCharFromLine(8) + 4);  // line 9, after "lin"
  AnswerAddBookmark(QStringLiteral("early"));
  window->Commands().Item("mnuEditAddBookmark")->trigger();
  QCoreApplication::processEvents();
  ASSERT_EQ(List().List()->topLevelItemCount(), 2);
  EXPECT_EQ(List().List()->topLevelItem(0)->text(0), "9:4");
  EXPECT_EQ(List().List()->topLevelItem(0)->text(1), "early");
  EXPECT_EQ(List().List()->topLevelItem(1)->text(0), "100:1");
}

TEST_F(BookmarksTest, LineHundredKeepsItsTextThroughInsertsAboveASaveAndARestart) {
  const QString path = OpenLines();
  AddAtLine(100, QStringLiteral("the hundredth"));
  ASSERT_TRUE(shown);
  EXPECT_EQ(proposedLabel, "line 100");
  const long position = CurrentEditor().SelStart();
  EXPECT_EQ(shownPosition, QString::number(position));
  ASSERT_EQ(List().List()->topLevelItemCount(), 1);
  EXPECT_EQ(List().List()->topLevelItem(0)->text(0), "100:1");
  EXPECT_EQ(List().List()->headerItem()->text(0), "Line:Col");
  EXPECT_EQ(List().List()->topLevelItem(0)->text(1), "the hundredth");
  EXPECT_EQ(SymbolLines(), std::vector<long>{99});

  std::string tenLines;
  for (int line = 0; line < 10; ++line)
    tenLines += "new\r\n";
  CurrentEditor().SetSelStart(0);
  CurrentEditor().InsertText(tenLines, false);
  EXPECT_EQ(TextAtBookmark(), "line 100");
  EXPECT_EQ(SymbolLines(), std::vector<long>{109});
  EXPECT_EQ(List().List()->topLevelItem(0)->text(0), "110:1");

  window->Commands().Item("mnuFileSave")->trigger();
  Restart();
  ASSERT_TRUE(window->LoadCON(path));
  ASSERT_EQ(List().Positions().size(), 1u);
  EXPECT_EQ(TextAtBookmark(), "line 100");
  EXPECT_EQ(List().List()->topLevelItem(0)->text(1), "the hundredth");
  EXPECT_EQ(SymbolLines(), std::vector<long>{109});

  // A click on the row goes there.
  CurrentEditor().SetSelStart(0);
  QTreeWidget* view = List().List();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualItemRect(view->topLevelItem(0)).center());
  EXPECT_EQ(CurrentEditor().SelStart(), List().Positions()[0]);
}

TEST_F(BookmarksTest, BookmarksFollowEditsInsideBelowAnIndentAndUndo) {
  OpenLines();
  AddAtLine(50, QStringLiteral("fifty"));
  RichEdit& text = Text();
  // Inside the line, after the bookmark, and below it.
  CurrentEditor().SetSelStart(List().Positions()[0] + 2);
  CurrentEditor().InsertText("XY", false);
  EXPECT_EQ(TextAtBookmark(), "liXYne 50");
  CurrentEditor().SetSelStart(long(CurrentEditor().Text().size()));
  CurrentEditor().InsertText("tail\r\n", false);
  EXPECT_EQ(TextAtBookmark(), "liXYne 50");
  // Every line indented, as the bulk indent does: the bookmark keeps its text.
  text.SendScintilla(RichEdit::SCI_SELECTALL);
  text.SendScintilla(RichEdit::SCI_TAB);
  EXPECT_EQ(TextAtBookmark(), "liXYne 50");
  EXPECT_EQ(CurrentEditor().Text().substr(size_t(List().Positions()[0]) - 1, 1), "\t");
  // Lines above removed and the removal undone.
  CurrentEditor().SetSelStart(0);
  CurrentEditor().SetSelLength(long(CurrentEditor().Text().find("line 30")));
  CurrentEditor().SelClear();
  EXPECT_EQ(TextAtBookmark(), "liXYne 50");
  // The bookmark's own line removed: it waits where the line was, and comes back with undo.
  const long lineStart = List().Positions()[0] - 1;
  CurrentEditor().SetSelStart(lineStart);
  CurrentEditor().SetSelLength(13);
  CurrentEditor().SelClear();
  EXPECT_EQ(List().Positions()[0], lineStart);
  CurrentEditor().Undo();
  EXPECT_EQ(TextAtBookmark(), "liXYne 50");
  CurrentEditor().Undo();
  EXPECT_EQ(TextAtBookmark(), "liXYne 50");
}

// The bulk indenter changes nearly every line at once, and its undo and redo undo and redo them
// all: a bookmark inside a line keeps its text throughout, in a short script and in one long
// enough to be re-indented in one go.
TEST_F(BookmarksTest, ABookmarkKeepsItsTextThroughABulkIndentItsUndoAndRedo) {
  for (int lines : {120, 1200}) {
    SCOPED_TRACE(std::to_string(lines) + " lines");
    std::string script = "actor A\r\n";
    for (int line = 1; line <= lines; ++line)
      script += "  line " + std::to_string(line) + "\r\n";
    script += "enda\r\n";
    ASSERT_TRUE(window->LoadCON(WriteScript("indent" + std::to_string(lines) + ".con", script)));
    CurrentEditor().SetSelStart(long(script.find("line 50\r")));
    AnswerAddBookmark(QStringLiteral("fifty"));
    window->Commands().Item("mnuEditAddBookmark")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(TextAtBookmark(), "line 50");

    dialogs.AnswerMessage(Dialogs::Answer::Yes);
    window->Commands().Item("mnuToolsBulkIndenter")->trigger();
    ASSERT_EQ(CurrentEditor().Text().substr(0, 18), "actor A\r\n\tline 1\r\n");
    EXPECT_EQ(TextAtBookmark(), "line 50");
    EXPECT_EQ(SymbolLines(), std::vector<long>{50});
    for (const char* item : {"mnuEditUndo", "mnuEditRedo", "mnuEditUndo"}) {
      window->Commands().Item(item)->trigger();
      EXPECT_EQ(TextAtBookmark(), "line 50") << item;
      EXPECT_EQ(SymbolLines(), std::vector<long>{50}) << item;
    }
    EXPECT_EQ(CurrentEditor().Text(), script);
  }
}

TEST_F(BookmarksTest, ClosingWithoutSavingKeepsThePositionsOfTheSavedText) {
  const QString path = OpenLines();
  AddAtLine(20, QStringLiteral("twenty"));
  const long saved = List().Positions()[0];
  CurrentEditor().SetSelStart(0);
  CurrentEditor().InsertText("discarded\r\n", false);
  EXPECT_EQ(List().Positions()[0], saved + 11);
  dialogs.AnswerMessage(Dialogs::Answer::No);
  window->Commands().Item("mnuFileClose")->trigger();
  ASSERT_TRUE(window->LoadCON(path));
  EXPECT_EQ(List().Positions(), std::vector<long>{saved});
  EXPECT_EQ(TextAtBookmark(), "line 20");
}

TEST_F(BookmarksTest, AReloadOfAChangedDocumentGoesBackToTheSavedPositions) {
  const QString path = OpenLines();
  AddAtLine(20, QStringLiteral("twenty"));
  CurrentEditor().SetSelStart(0);
  CurrentEditor().InsertText("discarded\r\n", false);
  CurrentEditor().LoadFile(path.toStdString());
  EXPECT_EQ(TextAtBookmark(), "line 20");
}

TEST_F(BookmarksTest, SaveAsOntoAFileWithBookmarksLeavesOneEntryWithTheDocumentsBookmarks) {
  const QString target = WriteScript("target.con", "old\r\n");
  AppSettings().WriteBookmarks(target.toStdString(), "2\tstale\t");
  OpenLines();
  AddAtLine(3, QStringLiteral("three"));
  const long position = List().Positions()[0];
  dialogs.AnswerFile(target);
  window->Commands().Item("mnuFileSaveAs")->trigger();
  int entries = 0;
  for (const SettingsEntry& entry : AppSettings().Record().bookmarks.entries)
    entries += entry.name == target.toStdString();
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(AppSettings().ReadBookmarks(target.toStdString()),
            std::to_string(position) + "\tthree\t");
  EXPECT_EQ(List().Positions(), std::vector<long>{position});
}

TEST_F(BookmarksTest, AnUntitledDocumentsBookmarksAreStoredUnderItsFirstName) {
  window->NewDocument();
  CurrentEditor().SetText("first\r\nsecond\r\n");
  CurrentEditor().SetSelStart(7);
  AnswerAddBookmark(QStringLiteral("two"));
  window->Commands().Button("Bookmark")->trigger();
  EXPECT_EQ(proposedLabel, "second");
  const QString path = QPath("named.con");
  dialogs.AnswerFile(path);
  window->Commands().Item("mnuFileSave")->trigger();
  EXPECT_EQ(AppSettings().ReadBookmarks(path.toStdString()), "7\ttwo\t");
}

TEST_F(BookmarksTest, DamagedStoredEntriesAreSkippedAndTheRestLoad) {
  const QString path = WriteScript("lines.con", Lines());
  AppSettings().WriteBookmarks(path.toStdString(),
                               "x\tbad\t14\tgood\t-3\tnegative\t99999999999\thuge\t1000000\tfar\t");
  ASSERT_TRUE(window->LoadCON(path));
  EXPECT_EQ(List().Positions(), (std::vector<long>{14, 1000000}));
  // A position past the end is clamped when used.
  QTreeWidget* view = List().List();
  ASSERT_EQ(view->topLevelItem(1)->text(0), "121:1");  // the end of the text
  view->setCurrentItem(view->topLevelItem(1));
  List().ItemMenu()->findChild<QAction*>(QStringLiteral("mnuItemGoto"))->trigger();
  EXPECT_EQ(CurrentEditor().SelStart(), long(CurrentEditor().Text().size()));
}

TEST_F(BookmarksTest, TabsInALabelBecomeBlanks) {
  const QString path = OpenLines();
  AddAtLine(2, QStringLiteral("a\tb"));
  EXPECT_EQ(List().List()->topLevelItem(0)->text(1), "a b");
  EXPECT_EQ(AppSettings().ReadBookmarks(path.toStdString()),
            std::to_string(List().Positions()[0]) + "\ta b\t");
}

TEST_F(BookmarksTest, ABookmarkedPositionOpensNoWindowAndCancelAddsNothing) {
  OpenLines();
  AddAtLine(5, QStringLiteral("five"));
  AddAtLine(5, QStringLiteral("again"));
  EXPECT_FALSE(shown);
  AddAtLine(6, std::nullopt);
  EXPECT_TRUE(shown);
  EXPECT_EQ(List().Positions().size(), 1u);
}

TEST_F(BookmarksTest, RowsSortByPositionAndTheMenuRemovesAndClears) {
  window->NewDocument();
  CurrentEditor().SetText("0123456789abc\r\n");
  for (long position : {9, 10}) {
    CurrentEditor().SetSelStart(position);
    AnswerAddBookmark(QString::number(position));
    window->AddBookmark();
    QCoreApplication::processEvents();
  }
  QTreeWidget* view = List().List();
  ASSERT_EQ(view->topLevelItemCount(), 2);
  EXPECT_EQ(view->topLevelItem(0)->text(0), "1:10");
  EXPECT_EQ(view->topLevelItem(1)->text(0), "1:11");

  // A right click offers the menu and leaves the caret.
  CurrentEditor().SetSelStart(0);
  QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                    view->visualItemRect(view->topLevelItem(1)).center());
  EXPECT_TRUE(List().ItemMenu()->isVisible());
  EXPECT_EQ(List().ItemMenu()->defaultAction()->objectName(), "mnuItemGoto");
  List().ItemMenu()->hide();
  EXPECT_EQ(CurrentEditor().SelStart(), 0);
  List().ItemMenu()->findChild<QAction*>(QStringLiteral("mnuItemRemove"))->trigger();
  EXPECT_EQ(List().Positions(), std::vector<long>{9});
  EXPECT_FALSE(
      List().ItemMenu()->findChild<QAction*>(QStringLiteral("mnuItemImportExport"))->isEnabled());
  List().ItemMenu()->findChild<QAction*>(QStringLiteral("mnuItemClear"))->trigger();
  EXPECT_EQ(view->topLevelItemCount(), 0);
  EXPECT_TRUE(SymbolLines().empty());
}

}  // namespace
