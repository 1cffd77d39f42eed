#pragma once

#include <string>

// The intervals of the main window's timers, from the texts of their settings.

// "Code_BackgroundParsingInterval" (whole seconds) as the parse timer's interval in
// milliseconds: 2000 for 0, an empty or a non-numeric text; otherwise the seconds held to
// 1..3600.
int BackgroundParsingIntervalMs(const std::string& setting);

struct AutoSaveInterval {
  int minutes;
  // The setting held no usable interval: "1" is written back.
  bool writeBack;
};
// "Code_AutoSaveInterval" (whole minutes): 1, written back, for 0 or less, an empty or a
// non-numeric text; otherwise the minutes held to at most 1440 (a day).
AutoSaveInterval AutoSaveIntervalMinutes(const std::string& setting);
