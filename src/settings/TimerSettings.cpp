#include "settings/TimerSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/ModString.h"

namespace {

constexpr double kMaxParseSeconds = 3600;
constexpr double kMaxAutoSaveMinutes = 1440;

// The setting rounded to a whole number; 0 when it is not numeric. Held as a double, so a
// huge value is clamped rather than overflowing.
double WholeValue(const std::string& setting) {
  const std::optional<double> value = NumericValue(setting);
  return value ? std::nearbyint(*value) : 0;
}

}  // namespace

int BackgroundParsingIntervalMs(const std::string& setting) {
  const double seconds = WholeValue(setting);
  if (seconds == 0) return 2000;
  return static_cast<int>(std::clamp(seconds, 1.0, kMaxParseSeconds)) * 1000;
}

AutoSaveInterval AutoSaveIntervalMinutes(const std::string& setting) {
  const double minutes = WholeValue(setting);
  if (!(minutes > 0)) return {1, true};
  return {static_cast<int>(std::min(minutes, kMaxAutoSaveMinutes)), false};
}
