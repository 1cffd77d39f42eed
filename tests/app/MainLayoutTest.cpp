/*
 * Tests the main window's layout in two ways. CMainLayout alone is fed client sizes and checked
 * for the rectangles of the side panels, the splitters, the tab strip and the editor. Through
 * MainWindowFixture, the real window's splitter bars are dragged with mouse events sent to them.
 * There the tree panel's width is compared with the tree font, the settings and a later window.
 * The layout keeps the last available height, and each Layout call scales the tree panel from it,
 * so the order of calls matters.
 */
#include "app/MainLayout.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>

#include "analysis/CParser.h"
#include "app/MainWindowFixture.h"
#include "app/SplitterBar.h"
#include "outline/CONTree.h"

namespace {

// The designed client area: 576 wide, both toolbars 26 high, the status bar 24.
LayoutInput Client(int height, int mainToolbar = 26, int statusBar = 24) {
  // The fourth value is the second toolbar's height, fixed at 26.
  return {576, height, mainToolbar, 26, statusBar};
}

TEST(MainLayoutTest, FirstLayoutRecordsTheHeightAndKeepsTheDesignedTreePanel) {
  CMainLayout layout;
  layout.Layout(Client(400));
  EXPECT_EQ(layout.LastAvailableHeight(), 330);
  EXPECT_EQ(layout.TreePanel(), (LayoutRect{0, 50, 169, 177}));
  EXPECT_EQ(layout.BookmarksPanel(), (LayoutRect{0, 235, 169, 137}));
  EXPECT_EQ(layout.HSplitter(), (LayoutRect{0, 219, 169, 12}));
  EXPECT_EQ(layout.TabStrip(), (LayoutRect{174, 53, 391, 317}));
  EXPECT_EQ(layout.VSplitter().height, 317);
  EXPECT_EQ(layout.Editor(), (LayoutRect{182, 85, 375, 277}));
  // Tree and Bookmarks are placed inside their panels; the tree's 165 is the panel's 169 less 4.
  EXPECT_EQ(layout.Tree(), (LayoutRect{0, 5, 165, 168}));
  EXPECT_EQ(layout.Bookmarks(), (LayoutRect{0, 0, 165, 133}));
}

TEST(MainLayoutTest, TreePanelKeepsItsShareOfTheHeight) {
  CMainLayout layout;
  layout.Layout(Client(400));
  // Doubling the available height takes the tree panel from 177 to 354, the same share; the
  // bookmarks panel gets what is left after 16 pixels for the splitter, 660 - 370 = 290.
  layout.Layout(Client(730));  // available height 330 -> 660
  EXPECT_EQ(layout.TreePanel().height, 354);
  EXPECT_EQ(layout.BookmarksPanel().height, 660 - (354 + 16));
  // The tab strip takes the whole 330 of extra height: 317 + 330 = 647.
  EXPECT_EQ(layout.TabStrip().height, 647);
}

TEST(MainLayoutTest, HiddenBarsGiveTheirHeightToTheTabStripAndThePanels) {
  CMainLayout layout;
  layout.Layout(Client(400));
  // A main toolbar of height 0 is hidden: the tab strip's top moves up 26, from 53 to 27, the
  // strip grows by 26, and the tree panel's top goes from 50 to 24.
  layout.Layout(Client(400, 0));
  EXPECT_EQ(layout.TabStrip().top, 27);
  EXPECT_EQ(layout.TabStrip().height, 317 + 26);
  EXPECT_EQ(layout.TreePanel().top, 24);
  // The panels still end where they did; only their tops moved up.
  EXPECT_EQ(layout.BookmarksPanel().top + layout.BookmarksPanel().height, 372);

  // With only the status bar hidden, the tab strip keeps its top of 53 and takes the bar's 24
  // pixels, as does the bottom of the bookmarks panel.
  layout.Layout(Client(400, 26, 0));
  EXPECT_EQ(layout.TabStrip().top, 53);
  EXPECT_EQ(layout.TabStrip().height, 317 + 24);
  EXPECT_EQ(layout.BookmarksPanel().top + layout.BookmarksPanel().height, 372 + 24);
}

TEST(MainLayoutTest, SplitterDrags) {
  CMainLayout layout;
  layout.Layout(Client(400));
  layout.DragVSplitter(4 + 40);  // 40 pixels right of the splitter's middle (7 / 2 -> 4)
  layout.Layout(Client(400));
  // The panels take the splitter's new left as their width, and the tab strip starts 8 pixels to
  // its right and is 576 - (206 + 16) wide.
  EXPECT_EQ(layout.VSplitter().left, 206);
  EXPECT_EQ(layout.TreePanel().width, 206);
  EXPECT_EQ(layout.BookmarksPanel().width, 206);
  EXPECT_EQ(layout.TabStrip().left, 214);
  EXPECT_EQ(layout.TabStrip().width, 576 - (206 + 16));

  layout.DragHSplitter(6 - 500);  // far above the tree panel
  layout.Layout(Client(400));
  // A drag far above the tree panel gives it a height of 0, not a negative one.
  EXPECT_EQ(layout.TreePanel().height, 0);
  layout.DragHSplitter(6 + 100);
  layout.Layout(Client(400));
  // The splitter sat at 42 after the first drag: 142 - 49.
  EXPECT_EQ(layout.TreePanel().height, 93);
}

using WindowLayoutTest = MainWindowFixture;

// Press, move and release are sent straight to the bar with sendEvent, so they are handled at
// once; positions are in the bar's coordinates and the global points are mapped from them, and the
// move carries the left button as held.
void Drag(QWidget* bar, QPoint from, QPoint to) {
  QMouseEvent press(QEvent::MouseButtonPress, from, bar->mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &press);
  QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &release);
}

TEST_F(WindowLayoutTest, DraggingTheSplittersResizesPanelsAndEditors) {
  window->NewDocument();
  auto* vertical = window->findChild<SplitterBar*>("lblVSplitter");
  const int splitterLeft = vertical->x();
  // 30 pixels right of the splitter's middle: the side panels become as wide as the
  // splitter's new left, the tab strip and the editor narrow.
  Drag(vertical, QPoint(4, 50), QPoint(34, 50));
  EXPECT_EQ(vertical->x(), splitterLeft + 30);
  // The tree sits 4 pixels inside its panel; the editor starts 16 right of the splitter's left and
  // leaves 16 at the window's right edge.
  EXPECT_EQ(window->Tree(1)->width(), splitterLeft + 30 - 4);
  EXPECT_EQ(CurrentEditor().x(), splitterLeft + 30 + 16);
  EXPECT_EQ(CurrentEditor().width(), window->width() - (splitterLeft + 30 + 16) - 16);

  const int treeHeight = window->Tree(1)->height();
  Drag(window->findChild<SplitterBar*>("lblHSplitter"), QPoint(20, 6), QPoint(20, 46));
  EXPECT_GT(window->Tree(1)->height(), treeHeight);

  // Moves without the left button do nothing.
  auto* bar = window->findChild<SplitterBar*>("lblVSplitter");
  const int left = bar->x();
  // The move reports only the right button as held, so the bar must not follow it.
  QMouseEvent move(QEvent::MouseMove, QPoint(60, 5), bar->mapToGlobal(QPoint(60, 5)), Qt::NoButton,
                   Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &move);
  EXPECT_EQ(bar->x(), left);
}

// The panel's width for names of 24 average characters of the tree view's font.
int FontTreeWidth() {
  return CONTree::WidthForNames(24) + CMainLayout::kPanelInset;
}

TEST_F(WindowLayoutTest, TreePanelShowsBlockNamesOfTwentyFourCharactersWhole) {
  // A name as wide as 24 average characters, under its category folder.
  const CONTree probe;
  const QFontMetrics font(probe.View()->font());
  std::string name;
  // Adds one x at a time while the name stays no wider than 24 average characters, giving the
  // longest such run of x.
  while (font.horizontalAdvance(QString::fromStdString(name + "x")) <= font.averageCharWidth() * 24)
    name += "x";
  ASSERT_TRUE(window->LoadCON(WriteScript("names.con", "actor " + name + "\r\nenda\r\n")));
  QTreeWidget* view = window->Tree(1)->View();
  // The category node is expanded so the block's row is shown and can be measured.
  window->Tree(1)->Node("c0")->setExpanded(true);
  EXPECT_EQ(window->Tree(1)->Node("b1")->text(0).toStdString(), name);
  // The tree view's own measure of the column, indentation and picture included.
  const QAbstractItemView* measured = view;
  // The column's size hint fits in the viewport, so the name is shown whole.
  EXPECT_LE(measured->sizeHintForColumn(0), view->viewport()->width());

  const int width = FontTreeWidth();
  EXPECT_EQ(window->Arrangement().TreePanel().width, width);
  EXPECT_EQ(window->Arrangement().BookmarksPanel().width, width);
  EXPECT_EQ(window->findChild<SplitterBar*>("lblVSplitter")->x(), width);
  EXPECT_EQ(window->Tree(1)->width(), width - 4);
  EXPECT_EQ(CurrentEditor().x(), width + 16);
}

TEST_F(WindowLayoutTest, TreePanelKeepsItsWidthAcrossRuns) {
  auto* vertical = window->findChild<SplitterBar*>("lblVSplitter");
  const int left = vertical->x();
  Drag(vertical, QPoint(4, 50), QPoint(34, 50));
  // The dragged width is already in the settings before any close, and a new window over the same
  // folder takes it up in Load.
  EXPECT_EQ(AppSettings().ReadSetting("MainWindow_TreeWidth"), std::to_string(left + 30));
  FrmMain next(folder.path());
  next.Load();
  EXPECT_EQ(next.Arrangement().TreePanel().width, left + 30);
  EXPECT_EQ(next.findChild<SplitterBar*>("lblVSplitter")->x(), left + 30);

  // A setting that holds no width gives the font's.
  AppSettings().WriteSetting("MainWindow_TreeWidth", "wide");
  FrmMain third(folder.path());
  third.Load();
  third.NewDocument();
  // A value that is not a number falls back to the width computed from the tree font.
  EXPECT_EQ(third.Arrangement().TreePanel().width, FontTreeWidth());
}

TEST_F(WindowLayoutTest, BlockNamesShowInFullAsToolTips) {
  const std::string name = "A_VERY_LONG_ACTOR_NAME_THAT_NO_NARROW_TREE_PANEL_CAN_SHOW";
  ASSERT_TRUE(window->LoadCON(WriteScript("long.con", "actor " + name + "\r\nenda\r\n")));
  CONTree& tree = *window->Tree(1);
  EXPECT_EQ(tree.Node("b1")->toolTip(0).toStdString(), name);
  // A name typed anew follows once the typing pauses.
  CONEditor& editor = CurrentEditor();
  // Selects the old name just after "actor " (6 characters) and types over it; CleanUpBlocks is
  // called directly instead of waiting for the pause.
  editor.SetSelStart(6);
  editor.SetSelLength(long(name.size()));
  editor.InsertText("ANOTHER_LONG_NAME_TYPED_OVER_THE_OLD_ONE_IN_THE_EDITOR", false);
  editor.CleanUpBlocks();
  EXPECT_EQ(tree.Node("b1")->toolTip(0), "ANOTHER_LONG_NAME_TYPED_OVER_THE_OLD_ONE_IN_THE_EDITOR");
}

TEST_F(WindowLayoutTest, TallerWindowGivesTheTreeItsShare) {
  window->NewDocument();
  const LayoutRect before = window->Arrangement().TreePanel();
  const int available = window->Arrangement().LastAvailableHeight();
  // Growing the window by the available height doubles that height, so the tree panel's height
  // doubles, give or take a pixel of rounding.
  window->resize(window->width(), window->height() + available);
  QCoreApplication::processEvents();
  EXPECT_NEAR(window->Arrangement().TreePanel().height, 2 * before.height, 1);
  EXPECT_EQ(window->Tree(1)->height(), window->Arrangement().Tree().height);
}

}  // namespace

TEST_F(WindowLayoutTest, TheWindowsPlaceSizeAndMaximizedStateAreKeptAcrossRuns) {
  window->setGeometry(60, 70, 700, 500);
  // The window's place, size and state are written to the settings when it closes and read by the
  // next window in Load.
  ASSERT_TRUE(window->RequestClose());
  {
    FrmMain next(folder.path());
    next.Load();
    EXPECT_EQ(next.geometry(), QRect(60, 70, 700, 500));
    EXPECT_FALSE(next.isMaximized());
    next.showMaximized();
    ASSERT_TRUE(next.RequestClose());
  }
  EXPECT_EQ(AppSettings().ReadSetting("MainWindow_State"), "maximized");
  EXPECT_EQ(AppSettings().ReadSetting("MainWindow_Width"), "700");
  FrmMain maximized(folder.path());
  maximized.Load();
  EXPECT_TRUE(maximized.isMaximized());
  // A place on no screen keeps only the size.
  AppSettings().WriteSetting("MainWindow_State", "normal");
  AppSettings().WriteSetting("MainWindow_X", "90000");
  FrmMain elsewhere(folder.path());
  elsewhere.Load();
  EXPECT_EQ(elsewhere.size(), QSize(700, 500));
  EXPECT_LT(elsewhere.x(), 90000);
}
