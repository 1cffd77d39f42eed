/*
 * Binds F6 and Shift+F6 on the window to moving the focus one pane forward or back. The pane list
 * is fetched from the callback at each key press, so panes shown, hidden or replaced since
 * construction are taken as they are at that moment.
 */
#include "app/PaneFocus.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>
#include <utility>

PaneFocus::PaneFocus(QWidget* window, std::function<std::vector<QWidget*>()> panes)
    : QObject(window), panes_(std::move(panes)) {
  auto* next = new QShortcut(QKeySequence(Qt::Key_F6), window);
  next->setObjectName(QStringLiteral("keyNextPane"));
  connect(next, &QShortcut::activated, this, [this] { Move(1); });
  auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), window);
  previous->setObjectName(QStringLiteral("keyPreviousPane"));
  connect(previous, &QShortcut::activated, this, [this] { Move(-1); });
}

void PaneFocus::Move(int step) {
  std::vector<QWidget*> shown;
  for (QWidget* pane : panes_())
    if (pane && pane->isVisible()) shown.push_back(pane);
  if (shown.empty()) return;
  const int count = int(shown.size());
  const QWidget* focus = QApplication::focusWidget();
  int current = -1;
  for (int k = 0; k < count; ++k)
    if (focus && (shown[size_t(k)] == focus || shown[size_t(k)]->isAncestorOf(focus))) current = k;
  // Adding count keeps the left operand non-negative for step -1: with three shown panes, -1 from
  // the first gives (0-1+3)%3 = 2, and 1 from the last gives (2+1+3)%3 = 0.
  const int target = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
  shown[size_t(target)]->setFocus(Qt::ShortcutFocusReason);
}
