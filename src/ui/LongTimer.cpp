/*
 * Wraps a QTimer with a one-second interval that starts at construction; each timeout advances
 * count_ and then emits Tick.
 */
#include "ui/LongTimer.h"

#include <QTimer>

namespace {
constexpr int kSecondMs = 1000;
}  // namespace

LongTimer::LongTimer(QObject* parent) : QObject(parent), inner_(new QTimer(this)) {
  inner_->setInterval(kSecondMs);
  connect(inner_, &QTimer::timeout, this, [this] {
    // Counted before the signal, so Tick's slots already read the new count.
    count_.Tick();
    emit Tick();
  });
  inner_->start();
}

bool LongTimer::Enabled() const {
  return inner_->isActive();
}

void LongTimer::SetEnabled(bool enabled) {
  if (enabled)
    inner_->start();
  else
    inner_->stop();
}

void LongTimer::SetTickInterval(int milliseconds) {
  inner_->setInterval(milliseconds);
}
