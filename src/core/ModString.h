#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the parser, the editor, the insertion windows and the settings.
// Texts are bytes (Windows-1252); positions are 1-based with 0 for "not found"; a line break
// is CR LF and counts as two characters.

enum class CompareMode {
  Exact,       // byte for byte
  IgnoreCase,  // letters of Windows-1252 match either case
};

// The upper-case form of a Windows-1252 character (other characters unchanged).
char UpperCase(char c);
std::string UpperCase(const std::string& text);
bool EqualIgnoringCase(const std::string& a, const std::string& b);

// Position of the first occurrence of `searched` at or after `start`, or 0. An empty
// searched text is found at `start` when that lies within the text. Throws
// std::invalid_argument for a start below 1.
long FindText(long start, const std::string& text, const std::string& searched,
              CompareMode mode = CompareMode::Exact);
// Non-overlapping occurrences counted from the first character; 0 for an empty searched text.
long CountOccurrences(const std::string& text, const std::string& searched,
                      CompareMode mode = CompareMode::Exact);
// 0 for an empty or all-space text, else 1 + the number of CR characters.
long CountLines(const std::string& text);

// The parts between separators: n separators give n + 1 parts.
std::vector<std::string> SplitText(const std::string& text, char separator);

// Up to and including the CR of the first CR LF; the whole text without one.
std::string FirstLine(const std::string& text);
// From the last CR, included, to the end; the whole text without a CR.
std::string LastLine(std::string_view text);
// The length once every CR and LF at the end is cut off.
long LengthWithoutTrailingBreaks(std::string_view text);
// Spaces off both ends, then TAB, CR and LF off both ends (spaces uncovered then stay).
std::string TrimWhitespace(const std::string& text);
// Trims spaces only, from both ends.
std::string TrimSpaces(const std::string& text);
// True when nothing but spaces, TABs, CRs and LFs.
bool IsBlankText(std::string_view text);
// True when the space-trimmed text holds ":" and is a number once every ":" is removed.
bool IsTimeText(const std::string& text);

// The numeric rule: optional blanks, an optional sign, digits with an optional decimal part
// (".5" and "5." count), an optional exponent, optional blanks.
bool IsNumericText(const std::string& text);
// The value of a numeric text, or nothing.
std::optional<double> NumericValue(const std::string& text);
