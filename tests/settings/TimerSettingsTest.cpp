/*
 * Checks how two timer settings read from text become numbers. The background parsing interval
 * turns a count of seconds into milliseconds, held to at most one hour, with unreadable text
 * falling back to a default. The auto-save interval in minutes is held between 1 and 1440. It also
 * reports whether the clamped value must be written back to the settings.
 */
#include "settings/TimerSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Worked cases: "3601" and "99999999999" both give the one-hour cap of 3600000. "0", "" and "fast"
// give the 2000 default. "-4" gives 1000. "2.6" rounds to 3000. " 7 " reads as 7000 despite the
// blanks.
TEST(TimerSettings, ParseIntervalInMillisecondsHeldToAnHour) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"2", 2000},   {"1", 1000},       {"5", 5000},       {"32", 32000},
      {"33", 33000}, {"3600", 3600000}, {"3601", 3600000}, {"99999999999", 3600000},
      {"0", 2000},   {"", 2000},        {"fast", 2000},    {"-4", 1000},
      {"2.6", 3000}, {" 7 ", 7000},
  };
  for (const auto& [setting, expected] : cases)
    EXPECT_EQ(BackgroundParsingIntervalMs(setting), expected) << '"' << setting << '"';
}

// Values above 1440 are clamped without a write-back. Only values below one minute or unreadable
// text set writeBack, so only those get rewritten as 1.
TEST(TimerSettings, AutoSaveIntervalAtLeastOneMinuteAtMostADay) {
  struct Case {
    std::string setting;
    int minutes;
    bool writeBack;
  };
  const std::vector<Case> cases = {
      {"1", 1, false},       {"5", 5, false},        {"61", 61, false}, {"1440", 1440, false},
      {"1441", 1440, false}, {"40000", 1440, false}, {"0", 1, true},    {"-3", 1, true},
      {"", 1, true},         {"often", 1, true},
  };
  for (const Case& c : cases) {
    const AutoSaveInterval interval = AutoSaveIntervalMinutes(c.setting);
    EXPECT_EQ(interval.minutes, c.minutes) << '"' << c.setting << '"';
    EXPECT_EQ(interval.writeBack, c.writeBack) << '"' << c.setting << '"';
  }
}

}  // namespace
