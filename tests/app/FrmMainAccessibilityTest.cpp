// The main window from the keyboard alone and through assistive tools: F6 and Shift+F6 go
// round the panes, every control and status-bar field has a name, the object tree and the
// findings give their rows and cells, the editor its text.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindowFixture.h"
#include "outline/CONBookmarks.h"
#include "ui/RichEdit.h"
#include "ui/StyleTable.h"

namespace {

class AccessibleWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // Press sends keys to QApplication::focusWidget(), so the window has to be shown and active
    // before any key is pressed.
    ASSERT_TRUE(ShowActive());
    ASSERT_TRUE(window->LoadCON(WriteScript(
        "game.con", "state s\r\nends\r\nactor A\r\n  state nope\r\n  state s\r\nenda\r\n")));
    // Events are processed here so the panes that LoadCON fills are in place before a test looks
    // for them.
    QApplication::processEvents();
  }
  RichEdit& Text() const { return *CurrentEditor().findChild<RichEdit*>(QStringLiteral("rtb")); }
  QTreeWidget& TreeView() const { return *window->Tree(window->CurrentCON())->View(); }
  QTreeWidget& BookmarkList() const { return *window->Bookmarks(window->CurrentCON())->List(); }
  QTreeWidget& Findings() const { return *window->findChild<QTreeWidget*>("lstFindings"); }
  // Each press goes to whichever widget holds focus at that moment, so a run of presses follows
  // the focus as F6 moves it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  // This assumes every object passed in has an accessible interface.
  static QString NameOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
  }
};

TEST_F(AccessibleWindowTest, F6GoesRoundTheTreeTheEditorTheBookmarksAndTheFindings) {
  // The check shows the findings dock first; a hidden dock would be skipped in the cycle.
  window->findChild<QAction*>("mnuToolsCheckScript")->trigger();
  ASSERT_TRUE(Findings().isVisible());
  Text().setFocus();
  // From the editor, F6 goes to the bookmarks, then the findings, then the tree, and wraps back to
  // the editor.
  Press(Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), &BookmarkList());
  Press(Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), &Findings());
  Press(Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), &TreeView());
  Press(Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), &Text());
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), &TreeView());
  // A hidden panel is passed over.
  window->findChild<QWidget*>("dockFindings")->hide();
  // From the tree, Shift+F6 would reach the findings, but the dock is now hidden, so the focus
  // lands on the bookmark list.
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), &BookmarkList());
}

TEST_F(AccessibleWindowTest, EveryControlAndStatusFieldHasAName) {
  window->findChild<QAction*>("mnuToolsCheckScript")->trigger();
  QApplication::processEvents();
  for (QWidget* control : window->findChildren<QWidget*>()) {
    // Only visible widgets that can take focus must have a name.
    if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus) continue;
    EXPECT_FALSE(NameOf(control).isEmpty())
        << control->metaObject()->className() << " " << control->objectName().toStdString();
  }
  // The status-bar fields are found by object name inside the status bar, not anywhere in the
  // window.
  for (const char* field : {"Status", "Cursor", "Caps", "Num", "Ins", "lblFindings"}) {
    QWidget* panel = window->statusBar()->findChild<QWidget*>(field);
    ASSERT_TRUE(panel) << field;
    EXPECT_FALSE(NameOf(panel).isEmpty()) << field;
  }
  EXPECT_EQ(NameOf(&Text()), "Script");
  EXPECT_EQ(NameOf(&TreeView()), "Objects");
  EXPECT_EQ(NameOf(&Findings()), "Findings");
}

TEST_F(AccessibleWindowTest, TheTreeAndTheFindingsGiveRowsAndCells) {
  window->findChild<QAction*>("mnuToolsCheckScript")->trigger();
  QAccessibleTableInterface* findings =
      QAccessible::queryAccessibleInterface(&Findings())->tableInterface();
  ASSERT_TRUE(findings);
  // There is exactly one row because the script's only finding is 'nope'. Column 0 gives its
  // 1-based line, 4.
  EXPECT_EQ(findings->rowCount(), 1);
  EXPECT_EQ(findings->columnCount(), 5);  // line, column, kind, message, file
  EXPECT_EQ(findings->cellAt(0, 0)->text(QAccessible::Name), "4");
  EXPECT_EQ(findings->cellAt(0, 3)->text(QAccessible::Name), "undefined state 'nope'");

  // The tree is expanded first so that rows nested under a collapsed parent are also counted.
  TreeView().expandAll();
  QAccessibleTableInterface* tree =
      QAccessible::queryAccessibleInterface(&TreeView())->tableInterface();
  ASSERT_TRUE(tree);
  QStringList rows;
  for (int row = 0; row < tree->rowCount(); ++row)
    rows << tree->cellAt(row, 0)->text(QAccessible::Name);
  EXPECT_TRUE(rows.contains("A")) << rows.join(", ").toStdString();
}

// The editor through the interface a screen reader reads: the line at the caret after each
// arrow key, and the text typed.
TEST_F(AccessibleWindowTest, TheEditorReadsTheLineAtTheCaretAfterEachArrowKey) {
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&Text())->textInterface();
  ASSERT_TRUE(text);
  Text().setFocus();
  CurrentEditor().SetSelStart(0);
  const QStringList lines{"state s\r\n", "ends\r\n", "actor A\r\n", "  state nope\r\n"};
  for (int line = 1; line < lines.size(); ++line) {
    Press(Qt::Key_Down);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
              lines[line]);
  }
  Press(Qt::Key_End);
  QTest::keyClicks(&Text(), "x");
  int start = 0;
  int end = 0;
  EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
            "  state nopex\r\n");
  // The script is ASCII, so the accessible character count must equal the editor's byte length.
  EXPECT_EQ(text->characterCount(), int(CurrentEditor().Text().size()));
}

// A screen reader reads text never scrolled into view with the colouring it would be shown in;
// reading a line colours that line, not the whole script.
TEST_F(AccessibleWindowTest, TextNeverShownReadsWithItsColouring) {
  UseShippedLanguage();
  // With the shipped language, keywords get their own colour and bold style, so their attributes
  // differ from plain text.
  AppSettings().WriteSetting("AutoFormat_[Keywords]", "[fontcolor]=16711680, [fontbold]=yes");
  window->show();
  std::string script = "actor FIRST\r\n";
  // Five thousand lines keep most of the script out of view, including actor LAST at the end.
  for (int i = 0; i < 5000; ++i)
    script += "  killit\r\n";
  script += "enda\r\nactor LAST\r\nenda\r\n";
  ASSERT_TRUE(window->LoadCON(WriteScript("long.con", script)));
  QApplication::processEvents();
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&Text())->textInterface();
  ASSERT_TRUE(text);
  int start = 0;
  int end = 0;
  const QString shown = text->attributes(0, &start, &end);
  EXPECT_NE(shown.toStdString(),
            text->attributes(int(script.find("  killit")), &start, &end).toStdString());
  const int last = int(script.rfind("actor"));
  const int middle = int(script.find("killit", script.size() / 2));
  // The middle of the script has never been styled, and it must still be plain after LAST is read:
  // reading styles only that line.
  ASSERT_EQ(Text().StyleAt(middle), StyleTable::kPlainStyle);
  EXPECT_EQ(text->attributes(last, &start, &end).toStdString(), shown.toStdString());
  // The attribute run starts at the keyword itself.
  EXPECT_EQ(start, last);
  EXPECT_EQ(Text().StyleAt(middle), StyleTable::kPlainStyle);
}

}  // namespace
