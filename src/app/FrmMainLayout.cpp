// The main window's arrangement: side panels, splitters, tab strip, editors, the close
// button and the load progress bar.
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <optional>
#include <string>

#include "app/DocumentTabs.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "app/MainStatusBar.h"
#include "app/SplitterBar.h"
#include "editor/CONEditor.h"
#include "outline/CONBookmarks.h"
#include "outline/CONTree.h"
#include "settings/AppSettings.h"

namespace {
constexpr int kStatusBarHeight = 24;
constexpr int kCloseButtonInset = 40;
// The tree panel shows block names of this many average characters of the tree's font, until
// the user moves the vertical splitter; the width the splitter leaves is kept in the setting.
constexpr int kTreeCharacters = 24;
const char* const kTreeWidthSetting = "MainWindow_TreeWidth";

// The number a layout setting holds, if it holds one that is not negative.
std::optional<int> StoredLayoutNumber(const char* setting) {
  bool valid = false;
  const int number = QString::fromStdString(AppSettings().ReadSetting(setting)).toInt(&valid);
  return valid && number >= 0 ? std::optional(number) : std::nullopt;
}

// The width the user last gave the tree panel, if the setting holds one.
std::optional<int> StoredTreeWidth() {
  return StoredLayoutNumber(kTreeWidthSetting);
}

// The window's place and size of the last run (when not maximized), and whether it was.
const char* const kPlacementSettings[] = {"MainWindow_X", "MainWindow_Y", "MainWindow_Width",
                                          "MainWindow_Height"};
const char* const kStateSetting = "MainWindow_State";
const char* const kMaximized = "maximized";
}  // namespace

// A place on a screen that is gone (a second monitor unplugged) would leave the window out of
// sight: then only the size is kept.
void FrmMain::RestorePlacement() {
  std::optional<int> stored[4];
  for (int i = 0; i < 4; ++i)
    stored[i] = StoredLayoutNumber(kPlacementSettings[i]);
  if (stored[2] > 0 && stored[3] > 0) {
    const QSize size(*stored[2], *stored[3]);
    const QRect placed(QPoint(stored[0].value_or(0), stored[1].value_or(0)), size);
    if (stored[0] && stored[1] && QGuiApplication::screenAt(placed.center()))
      move(placed.topLeft());
    resize(size);
  }
  if (AppSettings().ReadSetting(kStateSetting) == kMaximized)
    showMaximized();
  else
    show();
}

// The place is the frame's, as move() takes it: a window manager puts the frame where the
// client area was asked for, so storing the client's place would move the window down a
// title bar's height every run.
void FrmMain::StorePlacement() {
  const QPoint frameOffset = geometry().topLeft() - pos();
  const QRect normal =
      isMaximized() ? normalGeometry().translated(-frameOffset) : QRect(pos(), size());
  const int values[] = {normal.x(), normal.y(), normal.width(), normal.height()};
  for (int i = 0; i < 4; ++i)
    AppSettings().WriteSetting(kPlacementSettings[i], std::to_string(values[i]));
  AppSettings().WriteSetting(kStateSetting, isMaximized() ? kMaximized : "normal");
}

void FrmMain::BuildArrangement() {
  clientArea_ = new QWidget(this);
  clientArea_->setObjectName("clientArea");
  setCentralWidget(clientArea_);
  // A docked panel shown, hidden or resized changes the client area alone.
  clientArea_->installEventFilter(this);
  picTree_ = new QWidget(clientArea_);
  picTree_->setObjectName("picTree");
  picProp_ = new QWidget(clientArea_);
  picProp_->setObjectName("picProp");
  tabFiles_ = new DocumentTabs(clientArea_);
  tabFiles_->hide();
  lblVSplitter_ = new SplitterBar(Qt::Vertical, clientArea_);
  lblVSplitter_->setObjectName("lblVSplitter");
  lblHSplitter_ = new SplitterBar(Qt::Horizontal, clientArea_);
  lblHSplitter_->setObjectName("lblHSplitter");
  connect(lblVSplitter_, &SplitterBar::Dragged, this, [this](int x) {
    layout_.DragVSplitter(x);
    AppSettings().WriteSetting(kTreeWidthSetting, std::to_string(layout_.TreePanel().width));
    LayoutWindow();
  });
  connect(lblHSplitter_, &SplitterBar::Dragged, this, [this](int y) {
    layout_.DragHSplitter(y);
    LayoutWindow();
  });

  barStatus_ = new MainStatusBar(this);
  barStatus_->setFixedHeight(kStatusBarHeight);
  setStatusBar(barStatus_);
  prg_ = new QProgressBar(barStatus_);
  prg_->setObjectName("prg");
  prg_->setTextVisible(false);
  prg_->hide();
}

void FrmMain::ApplyTreeWidth() {
  const int namesWidth = CONTree::WidthForNames(kTreeCharacters) + CMainLayout::kPanelInset;
  layout_.SetSidePanelWidth(StoredTreeWidth().value_or(namesWidth));
  LayoutWindow();
}

// Docked panels (the check's findings) take their room from the client area: what lies below
// it counts as the status bar does, and the controls are as wide as it is.
LayoutInput FrmMain::MeasureClientArea() const {
  const auto visibleHeight = [this](const QWidget* bar) {
    return bar->isVisibleTo(this) ? bar->height() : 0;
  };
  const int belowClientArea = height() - clientArea_->geometry().bottom() - 1;
  return {clientArea_->width(), height() - visibleHeight(menuBar()),
          visibleHeight(commands_->MainToolbar()), visibleHeight(commands_->CodeToolbar()),
          std::max(visibleHeight(barStatus_), belowClientArea)};
}

// The arrangement counts from the top of the client area (the toolbars included); the
// controls live in the area between the toolbars and the status bar.
void FrmMain::PlaceInClientArea(QWidget* widget, const LayoutRect& rect) {
  const int menuHeight = menuBar()->isVisibleTo(this) ? menuBar()->height() : 0;
  const int offset = clientArea_->geometry().top() - menuHeight;
  widget->setGeometry(rect.left, rect.top - offset, std::max(0, rect.width),
                      std::max(0, rect.height));
}

void FrmMain::LayoutWindow() {
  // Toolbars keep their fixed heights; the client area's place must be current first.
  if (QLayout* frame = layout()) frame->activate();
  layout_.Layout(MeasureClientArea());
  PlaceInClientArea(tabFiles_, layout_.TabStrip());
  QPushButton* cmdClose = commands_->CloseButton();
  cmdClose->move(commands_->CodeToolbar()->width() - kCloseButtonInset,
                 (commands_->CodeToolbar()->height() - cmdClose->height()) / 2);
  cmdClose->raise();
  for (const auto& [slot, controls] : slots_) {
    PlaceInClientArea(controls.editor, layout_.Editor());
    const LayoutRect tree = layout_.Tree();
    controls.tree->setGeometry(tree.left, tree.top, std::max(0, tree.width),
                               std::max(0, tree.height));
    const LayoutRect bookmarks = layout_.Bookmarks();
    controls.bookmarks->setGeometry(bookmarks.left, bookmarks.top, std::max(0, bookmarks.width),
                                    std::max(0, bookmarks.height));
  }
  PlaceInClientArea(lblHSplitter_, layout_.HSplitter());
  PlaceInClientArea(lblVSplitter_, layout_.VSplitter());
  PlaceInClientArea(picTree_, layout_.TreePanel());
  PlaceInClientArea(picProp_, layout_.BookmarksPanel());
  lblHSplitter_->raise();
  lblVSplitter_->raise();
  PlaceProgressBar();
}

void FrmMain::PlaceProgressBar() {
  if (prg_->isHidden()) return;
  prg_->setGeometry(2, 4, barStatus_->StatusPanelWidth() - 4, barStatus_->height() - 6);
  prg_->raise();
}

void FrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutWindow();
}

void FrmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    // Once the activation is over: the questions it may bring are windows of their own.
    QMetaObject::invokeMethod(this, &FrmMain::CheckFilesOnDisk, Qt::QueuedConnection);
  } else if (event->type() == QEvent::WindowStateChange && windowState() != lastWindowState_) {
    layout_.ReapplyHSplit();
    LayoutWindow();
    lastWindowState_ = windowState();
  }
}
