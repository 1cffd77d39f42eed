/*
 * Tick carries seconds past 60 into minutes and minutes past 60 into hours. The Total values scale
 * the counters to one unit.
 */
#include "core/LongTimerCount.h"

void LongTimerCount::Tick() {
  if (++second_ > 60) {
    second_ = 0;
    ++minute_;
  }
  if (minute_ > 60) {
    minute_ = 0;
    ++hour_;
  }
}

void LongTimerCount::Reset() {
  second_ = 0;
  minute_ = 0;
  hour_ = 0;
}

long LongTimerCount::TotalMilliSeconds() const {
  return CurrentMilliSecond() + second_ * 1000 + minute_ * 60000 + hour_ * 3600000;
}
