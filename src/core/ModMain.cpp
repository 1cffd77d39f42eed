/*
 * Conversion helpers for numeric text, check states, packed colours, paths and strings. ToLong and
 * ToInteger share RoundedWithin: it rounds, checks the 32-bit or 16-bit range, and throws
 * std::overflow_error outside it. NumberAfterPrefix checks that a key is one character followed by
 * numeric text and parses the number with ToLong.
 */
#include "core/ModMain.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "core/ModString.h"

namespace {

// The rounded value of a numeric text, checked against a range; 0 when not numeric.
int RoundedWithin(const std::string& text, double low, double high) {
  const std::optional<double> value = NumericValue(text);
  if (!value) return 0;
  // nearbyint rounds a half to the even neighbour in the default rounding mode.
  const double rounded = std::nearbyint(*value);
  // Written as a negated conjunction so that a NaN, which fails every comparison, is rejected as
  // out of range.
  if (!(rounded >= low && rounded <= high))
    throw std::overflow_error("Overflow: \"" + text + "\" is outside " +
                              std::to_string(static_cast<long long>(low)) + " to " +
                              std::to_string(static_cast<long long>(high)));
  return static_cast<int>(rounded);
}

}  // namespace

int ToLong(const std::string& text) {
  return RoundedWithin(text, std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int32_t>::max());
}

int ToInteger(const std::string& text) {
  return RoundedWithin(text, std::numeric_limits<int16_t>::min(),
                       std::numeric_limits<int16_t>::max());
}

int NumberAfterPrefix(const std::string& key) {
  // The first character is skipped whatever it is; an empty key leaves an empty rest.
  const std::string rest = key.empty() ? std::string() : key.substr(1);
  if (!IsNumericText(rest))
    throw std::invalid_argument("Type mismatch: \"" + key + "\" is not a letter and a number");
  return ToLong(rest);
}

int BoolToCheckState(int value) {
  // -1 maps to checked, 0 to unchecked, and every other value to greyed.
  if (value == -1) return kChecked;
  return value == 0 ? kUnchecked : kGreyed;
}

void SplitColor(long color, int& red, int& green, int& blue) {
  // Red is the lowest byte and blue the third. For example, 65536 * 3 + 256 * 2 + 1 gives red 1,
  // green 2, blue 3.
  red = static_cast<int>(color % 256);
  green = static_cast<int>(color / 256 % 256);
  blue = static_cast<int>(color / 65536 % 256);
}

std::string FileNamePart(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string StripQuotes(const std::string& text) {
  // A lone quote character becomes empty; a text of two quotes also becomes empty through the next
  // check.
  if (text == "\"") return std::string();
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

std::string TrimAtNul(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

bool FileExists(const std::string& path) {
  // A path ending in '/' names a directory, so it is rejected before the filesystem is asked. The
  // error_code overload reports failures as false instead of throwing.
  if (path.empty() || path.back() == '/') return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}
