#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

// Runs `act` on the modal window of type Window that `open` shows and waits for, once it is on
// the screen; `act` must close it. True when such a window was shown.
template <typename Window>
bool WithModalWindow(const std::function<void()>& open, const std::function<void(Window&)>& act) {
  bool shown = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (!window || shown) return;
    shown = true;
    poll.stop();
    QPointer<Window> guard = window;
    act(*window);
    // A window the test left open would keep `open` waiting for ever.
    if (guard && guard->isVisible()) guard->reject();
  });
  poll.start();
  open();
  poll.stop();
  return shown;
}
