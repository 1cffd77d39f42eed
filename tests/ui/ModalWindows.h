#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

// Acts on the next modal window of class W once it is shown (the code under test waits for it
// in exec()). The action must close the window. Gives up, failing the test, after a few seconds.
template <typename W>
void OnNextModal(std::function<void(W&)> act) {
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, tries, weak = std::weak_ptr<std::function<void()>>(poll)] {
    if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget())) {
      act(*window);
      return;
    }
    if (++*tries > 500) {
      ADD_FAILURE() << "no modal " << W::staticMetaObject.className() << " was shown";
      return;
    }
    if (auto next = weak.lock()) QTimer::singleShot(10, [next] { (*next)(); });
  };
  QTimer::singleShot(0, [poll] { (*poll)(); });
}
