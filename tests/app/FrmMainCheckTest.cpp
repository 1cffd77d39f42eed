// The script check in the main window: Tools > Check Script, the findings panel, F4 and
// Shift+F4, the counts in the status bar.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QTreeWidget>

#include "app/MainWindowFixture.h"

namespace {

class CheckWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(window->LoadCON(WriteScript(
        "game.con",
        "state s\r\nends\r\nactor A\r\n  state nope\r\n  frob\r\n  state s\r\nenda\r\n")));
  }
  QAction* Item(const char* name) const { return window->findChild<QAction*>(name); }
  QTreeWidget* Panel() const { return window->findChild<QTreeWidget*>("lstFindings"); }
};

TEST_F(CheckWindowTest, ToolsMenuOffersTheCheckWithItsShortcuts) {
  ASSERT_TRUE(Item("mnuToolsCheckScript"));
  EXPECT_EQ(Item("mnuToolsCheckScript")->text(), "&Check Script");
  EXPECT_EQ(Item("mnuToolsCheckScript")->shortcut(), QKeySequence(Qt::Key_F7));
  EXPECT_EQ(Item("mnuToolsNextFinding")->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_EQ(Item("mnuToolsPreviousFinding")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F4));
}

TEST_F(CheckWindowTest, CheckScriptListsTheFindingsAndCountsThem) {
  Item("mnuToolsCheckScript")->trigger();
  EXPECT_TRUE(window->findChild<QDockWidget*>("dockFindings")->isVisible());
  ASSERT_EQ(Panel()->topLevelItemCount(), 2);
  const QTreeWidgetItem* first = Panel()->topLevelItem(0);
  EXPECT_EQ(first->text(0), "4");
  EXPECT_EQ(first->text(1), "9");
  EXPECT_EQ(first->text(2), "error");
  EXPECT_EQ(first->text(3), "undefined state 'nope'");
  EXPECT_EQ(Panel()->topLevelItem(1)->text(2), "warning");
  EXPECT_EQ(window->findChild<QLabel*>("lblFindings")->text(), "1 error(s), 1 warning(s)");
}

// The findings panel takes its room from the documents: no line of the editor hides behind it.
TEST_F(CheckWindowTest, TheEditorEndsAboveTheFindingsPanel) {
  Item("mnuToolsCheckScript")->trigger();
  QApplication::processEvents();
  auto* dock = window->findChild<QDockWidget*>("dockFindings");
  ASSERT_TRUE(dock->isVisible());
  const QWidget& editor = CurrentEditor();
  const int editorBottom = editor.mapTo(window.get(), QPoint(0, editor.height())).y();
  EXPECT_LE(editorBottom, dock->geometry().top());
  dock->hide();
  QApplication::processEvents();
  EXPECT_GT(editor.mapTo(window.get(), QPoint(0, editor.height())).y(), editorBottom);
}

TEST_F(CheckWindowTest, DoubleClickGoesToTheLineAndF4AndShiftF4GoRoundTheFindings) {
  Item("mnuToolsCheckScript")->trigger();
  QTreeWidgetItem* warning = Panel()->topLevelItem(1);
  emit Panel()->itemDoubleClicked(warning, 0);
  EXPECT_EQ(CurrentEditor().SelLine(), 5);
  Item("mnuToolsNextFinding")->trigger();
  EXPECT_EQ(CurrentEditor().SelLine(), 5);
  EXPECT_EQ(CurrentEditor().SelText(), "frob");
  Item("mnuToolsNextFinding")->trigger();
  EXPECT_EQ(CurrentEditor().SelText(), "nope");
  Item("mnuToolsPreviousFinding")->trigger();
  EXPECT_EQ(CurrentEditor().SelText(), "frob");
}

}  // namespace
