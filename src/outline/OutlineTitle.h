#pragma once

#include <QLabel>

// The bold title line over the object tree and the bookmarks list, in the colours of an
// active window's caption.
class OutlineTitle : public QLabel {
  Q_OBJECT
 public:
  OutlineTitle(const QString& caption, QWidget* parent);
};
