/*
 * Tests of the main window's menu items, toolbar buttons and status bar, each run on the fixture's
 * `window`. Commands are looked up by action object name through `Commands().Item` and by button
 * key through `Button`. `ExpectDocumentCommands` checks that the commands needing an open document
 * switch together while the rest stay enabled. Status bar tests move the caret with `SetSelStart`,
 * click tabs or tree nodes, then read the panels back. Layout tests map widget rectangles into
 * window coordinates before and after a bar is toggled and compare them.
 */
#include <Qsci/qsciscintillabase.h>
#include <QAction>
#include <QChildEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "analysis/CParser.h"
#include "app/CommandGroups.h"
#include "app/DocumentTabs.h"
#include "app/MainCommands.h"
#include "app/MainStatusBar.h"
#include "app/MainWindowFixture.h"
#include "outline/CONTree.h"

namespace {

using CommandsTest = MainWindowFixture;

// Toolbar button keys that switch with the document group, alongside the menu items from
// `OpenFileRequiredItems`.
const QStringList kGroupButtons = {"Save",
                                   "SaveAll",
                                   "Cut",
                                   "Copy",
                                   "Paste",
                                   "Find",
                                   "Undo",
                                   "Redo",
                                   "CONFilter",
                                   "InsertStructure",
                                   "InsertPrimitive",
                                   "Bookmark",
                                   "Outdent",
                                   "Indent",
                                   "Comment",
                                   "Uncomment"};

// Every member of the document group has the given enabled state; the others stay enabled.
void ExpectDocumentCommands(const MainCommands& commands, bool enabled) {
  // Each name is streamed into the failure message so a broken check says which item it was.
  for (const QString& name : MainCommands::OpenFileRequiredItems())
    EXPECT_EQ(commands.Item(name)->isEnabled(), enabled) << name.toStdString();
  for (const QString& key : kGroupButtons)
    EXPECT_EQ(commands.Button(key)->isEnabled(), enabled) << key.toStdString();
  // The tab strip's close button belongs to the same group.
  EXPECT_EQ(commands.CloseButton()->isEnabled(), enabled);
  // Insert Primitive and Insert Structure write into a document.
  EXPECT_EQ(commands.Item("mnuInsertPrimitive")->isEnabled(), enabled);
  EXPECT_EQ(commands.Item("mnuInsertStructure")->isEnabled(), enabled);
  // These commands work without a document, so they must stay enabled in both states; otherwise
  // the group would be switching too much.
  for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuFileExit", "mnuSnippetsManage",
                           "mnuToolsRun", "mnuToolsOptions", "mnuHelpAbout"})
    EXPECT_TRUE(commands.Item(name)->isEnabled()) << name;
  for (const char* key : {"New", "Open", "RunDuke", "Snippet"})
    EXPECT_TRUE(commands.Button(key)->isEnabled()) << key;
}

// Each row gives the action's object name, its caption and its shortcut text. An empty shortcut
// means none, because an empty key sequence turns into an empty string.
TEST_F(CommandsTest, MenuItemsHaveTheirCaptionsAndShortcuts) {
  struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
  };
  for (const Item& item :
       {Item{"mnuFileNew", "&New", "Ctrl+N"}, Item{"mnuFileClose", "&Close", "Ctrl+F4"},
        Item{"mnuFileCloseAll", "Clos&e All", ""},
        Item{"mnuFileSaveCopyAs", "Save &Copy As...", ""}, Item{"mnuEditRedo", "&Redo", "Ctrl+Y"},
        Item{"mnuEditAddBookmark", "&Add Bookmark...", "Ctrl+B"},
        Item{"mnuEditAdvancedToLower", "To &Lowercase", "Ctrl+L"},
        Item{"mnuEditFindNext", "Find &Next", "F3"},
        Item{"mnuEditReplace", "R&eplace...", "Ctrl+H"},
        Item{"mnuInsertDateTime", "&Date/Time", "F5"}, Item{"mnuViewStatusBar", "&Statusbar", ""},
        Item{"mnuViewAutoFormattingReFormatCode", "&Re-format Code", ""},
        Item{"mnuToolsRun", "&Run Duke Nukem 3D", "F8"}, Item{"mnuHelpAbout", "&About...", ""}}) {
    const QAction* action = window->Commands().Item(item.name);
    ASSERT_NE(action, nullptr) << item.name;
    EXPECT_EQ(action->text(), item.caption);
    EXPECT_EQ(action->shortcut().toString(), item.shortcut) << item.name;
  }
  // Delete is shown but stays the editor's key.
  EXPECT_EQ(window->Commands().Item("mnuEditClear")->text(), "Cle&ar\tDel");
  // The first snippet slot is expected to be a disabled "[None]" entry.
  EXPECT_EQ(window->Commands().Item("mnuSnippet0")->text(), "[None]");
  EXPECT_FALSE(window->Commands().Item("mnuSnippet0")->isEnabled());
  EXPECT_EQ(window->Commands().Button("RunDuke")->toolTip(), "Run Duke Nukem 3D");
  EXPECT_EQ(window->Commands().Button("Bookmark")->toolTip(), "Insert Bookmark");
  EXPECT_FALSE(window->Commands().Button("New")->icon().isNull());
  EXPECT_EQ(window->Commands().CloseButton()->text(), "X");
}

// The group is off with no document, on after `NewDocument`, and off again once the close button
// has closed the only document.
TEST_F(CommandsTest, DocumentGroupFollowsTheDocuments) {
  ExpectDocumentCommands(window->Commands(), false);
  window->NewDocument();
  ExpectDocumentCommands(window->Commands(), true);
  window->Commands().CloseButton()->click();
  ExpectDocumentCommands(window->Commands(), false);
}

TEST_F(CommandsTest, DocumentGroupIsOffWhileAScriptLoads) {
  bool checked = false;
  // The editor is made inside LoadCON and shown (polished) before it loads; its parse
  // progress comes between the load's begin and end.
  const QString script = WriteScript("game.con", kTestScript);
  // The editor is added under `clientArea`. Watching that widget's `ChildPolished` events lets the
  // test connect to `ParseProgress` before `LoadCON` starts parsing.
  auto* area = window->findChild<QWidget*>("clientArea");
  struct Watcher : QObject {
    std::function<void(QObject*)> added;
    bool eventFilter(QObject*, QEvent* event) override {
      // The cast is valid because `ChildPolished` events are always `QChildEvent`s.
      if (event->type() == QEvent::ChildPolished) added(static_cast<QChildEvent*>(event)->child());
      // Returning false lets the event reach the area as usual.
      return false;
    }
  } watcher;
  watcher.added = [&](QObject* child) {
    if (auto* editor = qobject_cast<CONEditor*>(child))
      QObject::connect(editor, &CONEditor::ParseProgress, [&] {
        // Records that progress was reported at least once. Without that, the checks below could
        // pass without ever running.
        checked = true;
        EXPECT_FALSE(window->Commands().Item("mnuFileSave")->isEnabled());
        EXPECT_FALSE(window->Commands().CloseButton()->isEnabled());
        EXPECT_TRUE(window->Progress().isVisible());
      });
  };
  area->installEventFilter(&watcher);
  ASSERT_TRUE(window->LoadCON(script));
  // The filter is removed right after the load, so later children are not watched.
  area->removeEventFilter(&watcher);
  EXPECT_TRUE(checked);
  ExpectDocumentCommands(window->Commands(), true);
  EXPECT_FALSE(window->Progress().isVisible());
}

// Group names match regardless of case: the action is added as "Extra" and found or changed as
// "extra" and "EXTRA".
TEST_F(CommandsTest, SetCommandGroupSetsEnabledOrVisible) {
  QAction tagged(window.get());
  AddToCommandGroup(&tagged, "Extra");
  // The action is in two groups. Hiding "Extra" must leave the other group's members, such as the
  // Save item, visible.
  AddToCommandGroup(&tagged, kOpenFileRequired);
  EXPECT_TRUE(IsInCommandGroup(&tagged, "extra"));
  SetCommandGroup(window.get(), "EXTRA", false, GroupProperty::Visible);
  EXPECT_FALSE(tagged.isVisible());
  EXPECT_TRUE(window->Commands().Item("mnuFileSave")->isVisible());
  SetCommandGroup(window.get(), "extra", true, GroupProperty::Visible);
  EXPECT_TRUE(tagged.isVisible());
}

TEST_F(CommandsTest, UndoRedoCaptionsNameTheNextStep) {
  window->NewDocument();
  CurrentEditor().SetText("actor");
  const QAction* undo = window->Commands().Item("mnuEditUndo");
  EXPECT_TRUE(undo->text().startsWith("&Undo")) << undo->text().toStdString();
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_TRUE(window->Commands().Button("Redo")->isEnabled());
  // A single `SetText` is one undo step, so one Undo leaves the document empty.
  window->Commands().Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentEditor().Text(), "");
}

TEST_F(CommandsTest, FlashedMessagesReplaceEachOtherAndRestoreTheStatus) {
  MainStatusBar& status = window->Status();
  status.SetStatus("actor: APLAYER");
  window->FlashStatus("\"a.con\" saved");
  // A second flash replaces the first rather than waiting for it to end.
  window->FlashStatus("\"b.con\" saved");
  EXPECT_EQ(status.StatusText(), "\"b.con\" saved");
  auto* timer = status.findChild<QTimer*>("tmrFlashStatus");
  ASSERT_NE(timer, nullptr);
  // The timer's default is 3000 ms. It is cut to 20 ms and restarted so the wait stays short, and
  // `qWaitFor` polls until flashing stops.
  EXPECT_EQ(timer->interval(), 3000);
  timer->setInterval(20);
  timer->start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !status.IsFlashing(); }));
  // Once flashing ends, the status set before the flashes is back.
  EXPECT_EQ(status.StatusText(), "actor: APLAYER");
}

TEST_F(CommandsTest, StatusBarFollowsTheCaretAndTheBlockUnderIt) {
  // Dynamic parsing is switched on before loading so that the status text and the tree follow the
  // block under the caret.
  AppSettings().WriteSetting("Code_DynamicParsing", "yes");
  ASSERT_TRUE(window->LoadCON(WriteScript("game.con", kTestScript)));
  CurrentEditor().SetSelStart(21);  // line 2, column 5
  EXPECT_EQ(window->Status().CursorText(), "Row 2; Col 5");
  EXPECT_FALSE(window->Status().IsCursorGreyed());
  EXPECT_EQ(window->Status().StatusText(), "actor: APLAYER");
  EXPECT_TRUE(window->Status().HasStatusPicture());
  const CONTree& tree = *window->Tree(window->CurrentCON());
  // The tree's current item follows the caret to the block whose key is "b1".
  EXPECT_EQ(CONTree::NodeKey(tree.View()->currentItem()), "b1");

  // With no block, the status falls back to "Ready" and the picture is cleared.
  window->ShowCurrentBlock(nullptr);
  EXPECT_EQ(window->Status().StatusText(), "Ready");
  EXPECT_FALSE(window->Status().HasStatusPicture());
}

TEST_F(CommandsTest, StatusBarShowsTheCaretOfTheChosenTab) {
  AppSettings().WriteSetting("Code_DynamicParsing", "yes");
  ASSERT_TRUE(window->LoadCON(WriteScript("game.con", kTestScript)));
  CurrentEditor().SetSelStart(21);  // line 2, column 5, inside actor APLAYER
  ASSERT_TRUE(window->LoadCON(WriteScript("notes.con", "// one\r\n// two\r\n// three\r\n")));
  CurrentEditor().SetSelStart(17);  // line 3, column 2, outside any block
  EXPECT_EQ(window->Status().CursorText(), "Row 3; Col 2");

  ClickTab(0);
  // Tab 0 holds document 1, because documents are numbered from 1.
  EXPECT_EQ(window->CurrentCON(), 1);
  EXPECT_EQ(window->Status().CursorText(), "Row 2; Col 5");
  EXPECT_EQ(window->Status().StatusText(), "actor: APLAYER");
  ClickTab(1);
  EXPECT_EQ(window->Status().CursorText(), "Row 3; Col 2");
  EXPECT_EQ(window->Status().StatusText(), "Ready");

  // The document behind the current one does not speak in the status bar.
  window->Editor(1)->SetSelStart(0);
  // Moving the caret in the document behind the current one leaves both status panels unchanged.
  EXPECT_EQ(window->Status().CursorText(), "Row 3; Col 2");
  EXPECT_EQ(window->Status().StatusText(), "Ready");
}

TEST_F(CommandsTest, StatusBarFollowsAJumpFromTheTree) {
  AppSettings().WriteSetting("Code_DynamicParsing", "yes");
  ASSERT_TRUE(window->LoadCON(WriteScript("game.con", kTestScript)));
  CurrentEditor().SetSelStart(58);  // line 6, column 3, inside state jump
  EXPECT_EQ(window->Status().StatusText(), "state: jump");
  // Clicking a node puts the caret at the start of its block: row 1, column 1 for b1.
  ClickNode("b1");  // actor APLAYER, line 1
  EXPECT_EQ(CurrentEditor().SelLine(), 1);
  EXPECT_EQ(window->Status().CursorText(), "Row 1; Col 1");
  EXPECT_EQ(window->Status().StatusText(), "actor: APLAYER");
  ClickNode("b2");
  EXPECT_EQ(window->Status().CursorText(), "Row 5; Col 1");
}

TEST_F(CommandsTest, InsPanelShowsTheOvertypeState) {
  EXPECT_EQ(window->Status().PanelText("Ins"), "");
  window->NewDocument();
  EXPECT_EQ(window->Status().PanelText("Ins"), "INS");
  // The Insert key is sent to the scintilla widget inside the editor, since that widget handles
  // the key.
  auto* text = CurrentEditor().findChild<QsciScintillaBase*>();
  ASSERT_NE(text, nullptr);
  QTest::keyClick(text, Qt::Key_Insert);
  EXPECT_EQ(window->Status().PanelText("Ins"), "OVR");
  // The Caps panel is expected to be empty while caps lock is off.
  EXPECT_EQ(window->Status().PanelText("Caps"), "");
  window->CloseAllDocuments();
  // With no document, the Ins panel is blank again.
  EXPECT_EQ(window->Status().PanelText("Ins"), "");
}

// Remove takes the block's text away, and the block goes with it; Undo brings both back.
TEST_F(CommandsTest, TreeClickMovesTheCaretToTheBlockAndRemoveDeletesIt) {
  AppSettings().WriteSetting("Code_DynamicParsing", "yes");
  ASSERT_TRUE(window->LoadCON(WriteScript("game.con", kTestScript)));
  CONTree& tree = *window->Tree(window->CurrentCON());
  CONEditor& editor = CurrentEditor();
  CParser& parser = editor.Parser();
  const std::string block(parser.Blocks().Peek(2)->Text());
  emit tree.ObjectClick(parser.Blocks().Peek(2));
  EXPECT_EQ(editor.SelLine(), 5);
  emit tree.ObjectDelete(parser.Blocks().Peek(2));
  EXPECT_FALSE(parser.Blocks().Contains(2));
  EXPECT_EQ(tree.Node("b2"), nullptr);
  EXPECT_EQ(editor.Text().find(block), std::string_view::npos);
  editor.Undo();
  // `CleanUpBlocks` runs after Undo and before the block list is expected to hold three blocks
  // again.
  editor.CleanUpBlocks();
  EXPECT_NE(editor.Text().find(block), std::string_view::npos);
  EXPECT_EQ(parser.Blocks().Count(), 3);
}

TEST_F(CommandsTest, ViewMainToolbarTogglesAndMovesTheTabs) {
  window->NewDocument();
  const int top = window->Arrangement().TabStrip().top;
  QAction* item = window->Commands().Item("mnuViewMainToolbar");
  EXPECT_TRUE(item->isChecked());
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(window->Commands().MainToolbar()->isHidden());
  // Hiding the main toolbar moves the tab strip up by 26 pixels; showing it puts the strip back.
  EXPECT_EQ(window->Arrangement().TabStrip().top, top - 26);
  item->trigger();
  EXPECT_EQ(window->Arrangement().TabStrip().top, top);
}

// A control's place in the window.
QRect InWindow(const QWidget& widget, const QWidget& window) {
  // `mapTo` turns the widget's origin into window coordinates, so widgets with different parents
  // can be compared.
  return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

struct ViewBarCase {
  const char* item;
  const char* bar;
  int topShift;     // of the tab strip and the side panels once the bar is hidden
  int bottomShift;  // of their lower edges
};

// A parameterised fixture: each `ViewBarCase` runs the test below once.
class ViewBarTest : public MainWindowFixture, public ::testing::WithParamInterface<ViewBarCase> {};

TEST_P(ViewBarTest, HidingABarGivesItsRoomToTheTabsAndPanels) {
  const ViewBarCase& c = GetParam();
  window->NewDocument();
  QAction* item = window->Commands().Item(c.item);
  auto* bar = window->findChild<QWidget*>(c.bar);
  const QWidget& tabs = window->Tabs();
  // `picProp` is the side panel whose lower edge is checked along with the tabs and the editor.
  const auto& bookmarks = *window->findChild<QWidget*>("picProp");
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(bar->isVisible());
  const QRect tabsBefore = InWindow(tabs, *window);
  const QRect bookmarksBefore = InWindow(bookmarks, *window);
  const QRect editorBefore = InWindow(CurrentEditor(), *window);

  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(bar->isHidden());
  const QRect tabsHidden = InWindow(tabs, *window);
  // Tops move by `topShift` and lower edges by `bottomShift`. Since the two can differ, the height
  // changes by their difference.
  EXPECT_EQ(tabsHidden.top(), tabsBefore.top() + c.topShift);
  EXPECT_EQ(tabsHidden.bottom(), tabsBefore.bottom() + c.bottomShift);
  EXPECT_EQ(InWindow(bookmarks, *window).bottom(), bookmarksBefore.bottom() + c.bottomShift);
  EXPECT_EQ(InWindow(CurrentEditor(), *window).bottom(), editorBefore.bottom() + c.bottomShift);

  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_FALSE(bar->isHidden());
  // Showing the bar again restores the exact rectangles that were there before.
  EXPECT_EQ(InWindow(tabs, *window), tabsBefore);
  EXPECT_EQ(InWindow(bookmarks, *window), bookmarksBefore);
}

// Hiding either toolbar moves tops up 26 pixels and leaves lower edges in place. Hiding the status
// bar leaves tops in place and moves lower edges down 24 pixels.
INSTANTIATE_TEST_SUITE_P(Bars, ViewBarTest,
                         ::testing::Values(ViewBarCase{"mnuViewMainToolbar", "tlbMain", -26, 0},
                                           ViewBarCase{"mnuViewCodeToolbar", "tlbCode", -26, 0},
                                           ViewBarCase{"mnuViewStatusBar", "barStatus", 0, 24}));

// The item starts unchecked. Each trigger flips it and writes "yes" or "no" to `Code_AutoFormat`.
TEST_F(CommandsTest, AutoFormatItemTogglesTheSetting) {
  QAction* item = window->Commands().Item("mnuViewAutoFormattingEnable");
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_EQ(AppSettings().ReadSetting("Code_AutoFormat"), "yes");
  EXPECT_TRUE(item->isChecked());
  item->trigger();
  EXPECT_EQ(AppSettings().ReadSetting("Code_AutoFormat"), "no");
  EXPECT_FALSE(item->isChecked());
}

}  // namespace
