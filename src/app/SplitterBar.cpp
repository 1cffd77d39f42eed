/*
 * Paints the bar in the palette's button colour, darkened while the left button is held on it, and
 * turns left-button drags into Dragged signals.
 */
#include "app/SplitterBar.h"

#include <QMouseEvent>

SplitterBar::SplitterBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  // A vertical bar divides left from right, so it gets the horizontal resize cursor.
  setCursor(orientation == Qt::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
  setAutoFillBackground(true);
  SetPressedLook(false);
}

void SplitterBar::SetPressedLook(bool pressed) {
  QPalette look = palette();
  look.setColor(QPalette::Window, look.color(pressed ? QPalette::Dark : QPalette::Button));
  setPalette(look);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) SetPressedLook(true);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) SetPressedLook(false);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  // Only the left button alone counts; a drag with another button also held emits nothing.
  if (event->buttons() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  emit Dragged(orientation_ == Qt::Vertical ? at.x() : at.y());
}
