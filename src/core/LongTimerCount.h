#pragma once

// The counters of a long-interval timer, advanced by a one-second tick. The seconds counter
// shows 1 to 60 and then 0, so the minutes counter goes up once every 61 ticks; the minutes
// counter runs up to 60 in the same way before the hours counter goes up.
class LongTimerCount {
 public:
  // One tick of the inner one-second timer.
  void Tick();
  // All counters back to 0.
  void Reset();

  long CurrentMilliSecond() const { return 0; }
  long CurrentSecond() const { return second_; }
  long CurrentMinute() const { return minute_; }
  long CurrentHour() const { return hour_; }
  long TotalMilliSeconds() const;
  long TotalSeconds() const { return second_ + minute_ * 60 + hour_ * 3600; }
  long TotalMinutes() const { return minute_ + hour_ * 60; }
  long TotalHours() const { return hour_; }

 private:
  long second_ = 0;
  long minute_ = 0;
  long hour_ = 0;
};
