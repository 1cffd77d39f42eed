/*
 * Text helpers for Windows-1252 bytes: case folding, 1-based searching and counting, line and trim
 * helpers, and one numeric rule. NumericCore is the single scanner behind IsNumericText,
 * NumericValue and IsTimeText, so all three accept exactly the same texts. The ignore-case path of
 * FindText compares byte by byte through SameAt and UpperCase. CountOccurrences works by calling
 * FindText repeatedly. No function keeps state.
 */
#include "core/ModString.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace {

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Precondition: at + searched.size() must not pass the end of text. EqualIgnoringCase meets it by
// checking equal sizes first, and the ignore-case loop in FindText meets it through its loop
// bound.
bool SameAt(const std::string& text, size_t at, const std::string& searched, CompareMode mode) {
  for (size_t i = 0; i < searched.size(); ++i) {
    const char a = text[at + i], b = searched[i];
    if (a != b && (mode == CompareMode::Exact || UpperCase(a) != UpperCase(b))) return false;
  }
  return true;
}

// The number's bytes without surrounding blanks, when they follow the numeric rule.
std::optional<std::string> NumericCore(const std::string& text) {
  // Only space and TAB count as blanks, so a CR or LF around a number makes the text non-numeric.
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin]))
    ++begin;
  while (end > begin && IsBlank(text[end - 1]))
    --end;
  size_t i = begin;
  if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
  // The count covers integer and fraction digits together, so "5." and ".5" pass while "." and "+"
  // alone fail.
  size_t digits = 0;
  while (i < end && IsDigit(text[i]))
    ++i, ++digits;
  if (i < end && text[i] == '.') {
    ++i;
    while (i < end && IsDigit(text[i]))
      ++i, ++digits;
  }
  // This check comes before the exponent, so a text such as "e5" with no mantissa digits is
  // rejected.
  if (digits == 0) return std::nullopt;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t exponentStart = i;
    while (i < end && IsDigit(text[i]))
      ++i;
    // An exponent marker needs at least one digit after it, so "1e" and "1e+" fail.
    if (i == exponentStart) return std::nullopt;
  }
  // Any byte left over, as in "12a" or "1 2", makes the text non-numeric.
  if (i != end) return std::nullopt;
  return text.substr(begin, end - begin);
}

}  // namespace

char UpperCase(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Latin-1 letters (not the division sign), then the Windows-1252 pairs š/Š, œ/Œ, ž/Ž, ÿ/Ÿ.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  // Š, Œ and Ž sit 16 below their lower-case forms, not 32.
  if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 0x10);
  // ÿ has its capital Ÿ at 0x9F, away from the Latin-1 block.
  if (u == 0xFF) return static_cast<char>(0x9F);
  return c;
}

std::string UpperCase(const std::string& text) {
  std::string upper(text);
  for (char& c : upper)
    c = UpperCase(c);
  return upper;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && SameAt(a, 0, b, CompareMode::IgnoreCase);
}

// The 1-based start becomes the 0-based index start - 1. Example: FindText(3, "abcabc", "a")
// searches from index 2, finds index 3 and returns 4.
long FindText(long start, const std::string& text, const std::string& searched, CompareMode mode) {
  if (start < 1) throw std::invalid_argument("FindText: the start position must be 1 or more");
  const size_t length = text.size();
  // A start past the end returns 0 even for an empty searched text, so an empty text never yields
  // a match.
  if (static_cast<size_t>(start) > length) return 0;
  if (searched.empty()) return start;
  if (searched.size() > length) return 0;
  if (mode == CompareMode::Exact) {
    const size_t found = text.find(searched, start - 1);
    return found == std::string::npos ? 0 : static_cast<long>(found) + 1;
  }
  // Ignore-case search tries every index at which the whole searched text still fits.
  for (size_t at = start - 1; at + searched.size() <= length; ++at)
    if (SameAt(text, at, searched, mode)) return static_cast<long>(at) + 1;
  return 0;
}

long CountOccurrences(const std::string& text, const std::string& searched, CompareMode mode) {
  if (searched.empty()) return 0;
  long count = 0;
  const long length = static_cast<long>(text.size());
  // Each new search starts just after the previous match, so "aaaa" with "aa" counts 2, not 3.
  for (long at = FindText(1, text, searched, mode); at != 0;) {
    ++count;
    const long next = at + static_cast<long>(searched.size());
    // Stops once the next start lies past the end, where FindText would return 0 anyway.
    at = next > length ? 0 : FindText(next, text, searched, mode);
  }
  return count;
}

long CountLines(const std::string& text) {
  // A text of spaces alone has no lines, but TABs or CRs alone do: "\r\n" counts 2.
  if (text.find_first_not_of(' ') == std::string::npos) return 0;
  // Reducing every CR LF to CR leaves the number of CRs unchanged.
  return 1 + static_cast<long>(std::count(text.begin(), text.end(), '\r'));
}

std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Each separator found closes one part, and the tail is pushed after the loop. So "a,,b" gives
  // "a", "", "b", and "" gives one empty part.
  for (size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string FirstLine(const std::string& text) {
  const size_t breakAt = text.find("\r\n");
  // breakAt + 1 keeps the CR but drops the LF.
  return breakAt == std::string::npos ? text : text.substr(0, breakAt + 1);
}

std::string LastLine(std::string_view text) {
  const size_t lastCr = text.rfind('\r');
  return std::string(lastCr == std::string_view::npos ? text : text.substr(lastCr));
}

long LengthWithoutTrailingBreaks(std::string_view text) {
  size_t length = text.size();
  while (length > 0 && IsLineBreak(text[length - 1]))
    --length;
  return static_cast<long>(length);
}

std::string TrimSpaces(const std::string& text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string TrimWhitespace(const std::string& text) {
  const std::string spaceless = TrimSpaces(text);
  // The second pass works on the space-trimmed text, so " \t x" becomes " x".
  const size_t begin = spaceless.find_first_not_of("\t\r\n");
  if (begin == std::string::npos) return std::string();
  return spaceless.substr(begin, spaceless.find_last_not_of("\t\r\n") - begin + 1);
}

bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

bool IsTimeText(const std::string& text) {
  const std::string trimmed = TrimSpaces(text);
  // A plain number with no colon is not a time. "12:30" checks "1230" and is accepted.
  if (trimmed.find(':') == std::string::npos) return false;
  std::string withoutColons;
  std::copy_if(trimmed.begin(), trimmed.end(), std::back_inserter(withoutColons),
               [](char c) { return c != ':'; });
  return IsNumericText(withoutColons);
}

bool IsNumericText(const std::string& text) {
  return NumericCore(text).has_value();
}

std::optional<double> NumericValue(const std::string& text) {
  const std::optional<std::string> core = NumericCore(text);
  if (!core) return std::nullopt;
  // from_chars takes neither a leading "+" nor the user's locale: both are handled here.
  const std::string& digits = *core;
  // Skips a leading "+", which from_chars does not take.
  const size_t skip = digits[0] == '+' ? 1 : 0;
  double value = 0;
  const auto result = std::from_chars(digits.data() + skip, digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: a negative exponent means the value underflowed.
    const size_t exponent = digits.find_first_of("eE");
    // exponent + 1 is in range because NumericCore requires a sign or digit after the marker.
    // Example: "1e-400" gives 0.0 and "-1e400" gives minus infinity.
    const bool underflow = exponent != std::string::npos && digits[exponent + 1] == '-';
    const double magnitude = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    return digits[0] == '-' ? -magnitude : magnitude;
  }
  return value;
}
