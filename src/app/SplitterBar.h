#pragma once

#include <QWidget>

// A thin bar the user drags to move the border between two panels. It reports the pointer's
// position, measured from its own edge, while the left button is held; the window moves it.
class SplitterBar : public QWidget {
  Q_OBJECT
 public:
  SplitterBar(Qt::Orientation orientation, QWidget* parent);

 signals:
  // x for a vertical bar, y for a horizontal one.
  void Dragged(int pointerOffset);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetPressedLook(bool pressed);

  Qt::Orientation orientation_;
};
