#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

// F6 moves the focus to the window's next pane, Shift+F6 to the one before, round and round: the
// current document's object tree, its editor, its bookmarks and the findings panel while it is
// shown. Every pane is then reached from the keyboard alone, as in other desktop programs.
class PaneFocus : public QObject {
 public:
  // `panes` lists the panes in order as they are at the time of the key; hidden or missing
  // (null) ones are passed over.
  PaneFocus(QWidget* window, std::function<std::vector<QWidget*>()> panes);

  // One pane on (1) or back (-1) from the pane that holds the focus; from outside every pane,
  // the first or the last.
  void Move(int step);

 private:
  std::function<std::vector<QWidget*>()> panes_;
};
