#pragma once

#include <QObject>

// The completion list QScintilla builds for each showing is sized from every entry's size hint,
// and the item view works that out with a full text layout per entry: tens of milliseconds for
// a script's thousands of names. Watching the control's children, this gives each new list an
// item delegate that measures an entry by its text's advance and the sizes of the first entry
// (picture, margins, height).
class ListEntrySizes : public QObject {
  Q_OBJECT
 public:
  // Watches the children `control` gets from now on.
  explicit ListEntrySizes(QObject& control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
