#include "app/MainLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// The height available to the tab strip and the side panels goes this far beyond the room
// between the visible bars: the tab strip ends 6 pixels above the status bar, and with both
// toolbars and the status bar at their designed heights (26, 26, 24) 70 pixels of the client
// height are reserved.
constexpr int kAvailableBeyondBars = 6;
// A splitter's middle, rounded half to even as the pointer offset is measured from it.
int Middle(int size) {
  return static_cast<int>(std::nearbyint(size / 2.0));
}
}  // namespace

CMainLayout::CMainLayout() = default;

void CMainLayout::Layout(const LayoutInput& input) {
  const bool first = lastAvailableHeight_ == 0;
  LayoutOnce(input);
  if (first) LayoutOnce(input);
}

void CMainLayout::LayoutOnce(const LayoutInput& input) {
  const int bars = input.mainToolbarHeight + input.codeToolbarHeight + input.statusBarHeight;
  const int available = input.clientHeight - bars + kAvailableBeyondBars;
  tabFiles_.top = 1 + input.mainToolbarHeight + input.codeToolbarHeight;
  tabFiles_.left = lblVSplitter_.left + 8;
  tabFiles_.width = input.clientWidth - (picTree_.width + 16);
  tabFiles_.height = available - 13;
  lblHSplitter_.width = picTree_.width;
  lblVSplitter_.height = tabFiles_.height;
  if (lastAvailableHeight_ == 0) {
    lastAvailableHeight_ = available;
    return;
  }
  picTree_.height = static_cast<int>(
      std::lround(static_cast<double>(available) * picTree_.height / lastAvailableHeight_));
  picTree_.top = tabFiles_.top - 3;
  picProp_.top = picTree_.top + picTree_.height + 8;
  picProp_.height = available - (picTree_.height + 16);
  lblHSplitter_.top = picProp_.top - 16;
  lastAvailableHeight_ = available;
}

void CMainLayout::DragVSplitter(int pointerX) {
  SetSidePanelWidth(lblVSplitter_.left + pointerX - Middle(lblVSplitter_.width));
}

void CMainLayout::SetSidePanelWidth(int width) {
  lblVSplitter_.left = width;
  picTree_.width = width;
  picProp_.width = width;
}

void CMainLayout::DragHSplitter(int pointerY) {
  lblHSplitter_.top += pointerY - Middle(lblHSplitter_.height);
  picTree_.height = std::max(0, lblHSplitter_.top - 49);
}

void CMainLayout::ReapplyHSplit() {
  DragHSplitter(Middle(lblHSplitter_.height));
}

LayoutRect CMainLayout::Editor() const {
  return {tabFiles_.left + 8, tabFiles_.top + 32, tabFiles_.width - 16, tabFiles_.height - 40};
}

LayoutRect CMainLayout::Tree() const {
  return {0, kTreeTop, picTree_.width - kPanelInset, picTree_.height - kTreeTop - kPanelInset};
}

LayoutRect CMainLayout::Bookmarks() const {
  return {0, kBookmarksTop, picProp_.width - kPanelInset,
          picProp_.height - kBookmarksTop - kPanelInset};
}
