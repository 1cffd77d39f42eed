#pragma once

#include <string>

// Small shared functions of every part of the program: number parsing, file names, colours,
// check-box states. All are plain functions without state.

// The value of a numeric text (see IsNumericText) rounded to the nearest whole number, a
// half going to the even neighbour; 0 for a text that is not numeric. A value outside the
// 32-bit range throws std::overflow_error.
int ToLong(const std::string& text);
// As ToLong, but the value must lie in -32768..32767, else std::overflow_error.
int ToInteger(const std::string& text);
// The number after a key's first character ("b12" gives 12). The rest must be numeric,
// else std::invalid_argument.
int NumberAfterPrefix(const std::string& key);

// Check-box states.
enum CheckState : int { kUnchecked = 0, kChecked = 1, kGreyed = 2 };
// -1 (true) gives checked, any other non-zero value greyed, 0 unchecked.
int BoolToCheckState(int value);
inline int BoolToCheckState(bool value) {
  return value ? kChecked : kUnchecked;
}

// Splits a colour red + 256 × green + 65536 × blue into its parts.
void SplitColor(long color, int& red, int& green, int& blue);

// The part of a path after its last "/" or "\", or the whole path.
std::string FileNamePart(const std::string& path);
// The text without a surrounding pair of double quotes (a lone quote gives "").
std::string StripQuotes(const std::string& text);
// The text up to its first NUL character.
std::string TrimAtNul(const std::string& text);
// True only for an existing regular file at exactly this path (letter case counts); the
// empty path, a folder and a path ending in a separator are false.
bool FileExists(const std::string& path);
