#pragma once

// Pixel rectangle in the main window's client area (below the menu bar).
struct LayoutRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const LayoutRect&) const = default;
};

// What the arrangement depends on besides its own state, measured at layout time.
struct LayoutInput {
  int clientWidth = 0;
  int clientHeight = 0;
  int mainToolbarHeight = 0;  // 0 while the main toolbar is hidden
  int codeToolbarHeight = 0;  // 0 while the code toolbar is hidden
  int statusBarHeight = 0;    // 0 while the status bar is hidden
};

// The main window's own arrangement of the area between the toolbars and the status bar:
// the tree panel above the bookmarks panel on the left, the tab strip with the editors on
// the right, and the two splitters between them. They fill the height the visible bars
// leave; the tree panel keeps its share of it when that height changes.
class CMainLayout {
 public:
  // Designed geometry of the window at 576 by 418 pixels.
  CMainLayout();

  // Arranges every part for the given client area; the first call only records the
  // available height and then arranges once more.
  void Layout(const LayoutInput& input);

  // Splitter drags, to be followed by Layout: the pointer position is taken from the
  // splitter's own edge.
  void DragVSplitter(int pointerX);
  void DragHSplitter(int pointerY);
  // Re-applies the split at the horizontal splitter's place (after maximising or restoring).
  void ReapplyHSplit();
  // Both side panels this wide, the vertical splitter at their right edge, as a drag leaves
  // them; to be followed by Layout.
  void SetSidePanelWidth(int width);

  const LayoutRect& TreePanel() const { return picTree_; }
  const LayoutRect& HSplitter() const { return lblHSplitter_; }
  const LayoutRect& BookmarksPanel() const { return picProp_; }
  const LayoutRect& VSplitter() const { return lblVSplitter_; }
  const LayoutRect& TabStrip() const { return tabFiles_; }
  // Editors lie over the tab strip, below its tabs.
  LayoutRect Editor() const;
  // Inside their panels: the trees at (0, 5), the bookmarks lists at (0, 0).
  LayoutRect Tree() const;
  LayoutRect Bookmarks() const;
  int LastAvailableHeight() const { return lastAvailableHeight_; }

  static constexpr int kTreeTop = 5;
  static constexpr int kBookmarksTop = 0;
  // The trees and lists stand this far inside their panels' right and bottom edges.
  static constexpr int kPanelInset = 4;

 private:
  void LayoutOnce(const LayoutInput& input);

  LayoutRect picTree_{0, 48, 169, 177};
  LayoutRect lblHSplitter_{0, 221, 169, 12};
  LayoutRect picProp_{0, 230, 169, 161};
  LayoutRect lblVSplitter_{166, 48, 7, 345};
  LayoutRect tabFiles_{175, 55, 396, 336};
  int lastAvailableHeight_ = 0;
};
