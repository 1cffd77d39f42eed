#include "core/LongTimerCount.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Counted {
  long ticks;
  long second, minute, hour;
  long totalSeconds, totalMinutes;
};

TEST(LongTimerCount, SecondsShowOneToSixtyThenZeroSoAMinuteTakesSixtyOneTicks) {
  const std::vector<Counted> cases = {
      {0, 0, 0, 0, 0, 0},
      {1, 1, 0, 0, 1, 0},
      {60, 60, 0, 0, 60, 0},
      {61, 0, 1, 0, 60, 1},
      {62, 1, 1, 0, 61, 1},
      {122, 0, 2, 0, 120, 2},
      // Sixty minutes show before the hour: 61 minutes of 61 ticks.
      {61 * 60, 0, 60, 0, 3600, 60},
      {61 * 61, 0, 0, 1, 3600, 60},
      {61 * 61 + 61, 0, 1, 1, 3660, 61},
  };
  for (const Counted& expected : cases) {
    LongTimerCount count;
    for (long tick = 0; tick < expected.ticks; ++tick)
      count.Tick();
    SCOPED_TRACE(expected.ticks);
    EXPECT_EQ(count.CurrentSecond(), expected.second);
    EXPECT_EQ(count.CurrentMinute(), expected.minute);
    EXPECT_EQ(count.CurrentHour(), expected.hour);
    EXPECT_EQ(count.TotalSeconds(), expected.totalSeconds);
    EXPECT_EQ(count.TotalMinutes(), expected.totalMinutes);
    EXPECT_EQ(count.TotalHours(), expected.hour);
    EXPECT_EQ(count.TotalMilliSeconds(), expected.totalSeconds * 1000);
    EXPECT_EQ(count.CurrentMilliSecond(), 0);
  }
}

// An interval above 60 minutes is reached through the total, not the minutes counter.
TEST(LongTimerCount, TotalMinutesPassSixtyWhereTheMinutesCounterWraps) {
  LongTimerCount count;
  long ticks = 0;
  while (count.TotalMinutes() < 90 && ticks < 61 * 100) {
    count.Tick();
    ++ticks;
  }
  // The hour's sixty-first minute counts as its last: one minute more than 90 of 61 ticks.
  EXPECT_EQ(ticks, 61 * 91);
  EXPECT_EQ(count.TotalMinutes(), 90);
  EXPECT_LT(count.CurrentMinute(), 90);
}

TEST(LongTimerCount, ResetStartsOver) {
  LongTimerCount count;
  for (long tick = 0; tick < 61 * 61 + 5; ++tick)
    count.Tick();
  count.Reset();
  EXPECT_EQ(count.TotalSeconds(), 0);
  EXPECT_EQ(count.TotalHours(), 0);
  count.Tick();
  EXPECT_EQ(count.CurrentSecond(), 1);
}

}  // namespace
