#pragma once

#include <QObject>

#include "core/LongTimerCount.h"

class QTimer;

// A timer for long intervals: a one-second inner timer whose ticks count seconds, minutes
// and hours (LongTimerCount); Tick is raised after every inner tick. It runs from its
// creation until disabled.
class LongTimer : public QObject {
  Q_OBJECT
 public:
  explicit LongTimer(QObject* parent = nullptr);

  bool Enabled() const;
  void SetEnabled(bool enabled);
  // The inner tick's period, 1000 ms unless a test makes the clock run faster.
  void SetTickInterval(int milliseconds);

  const LongTimerCount& Count() const { return count_; }
  long CurrentSecond() const { return count_.CurrentSecond(); }
  long CurrentMinute() const { return count_.CurrentMinute(); }
  long CurrentHour() const { return count_.CurrentHour(); }
  long TotalSeconds() const { return count_.TotalSeconds(); }
  long TotalMinutes() const { return count_.TotalMinutes(); }
  void Reset() { count_.Reset(); }

 signals:
  void Tick();

 private:
  QTimer* inner_;
  LongTimerCount count_;
};
