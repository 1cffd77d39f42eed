/*
 * Converts between stored Windows-1252 bytes and UTF-8, one character at a time. Bytes 80..9F are
 * the only ones whose code point can differ from the byte, so both directions go through the
 * 32-entry table for that range and treat every other byte as its own code point. The reverse
 * direction scans the table and fails on the first character found in neither.
 */
#include "tools/Windows1252.h"

namespace {

// Code points of the bytes 80..9F.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOf(unsigned char byte) {
  // Example: byte E9 lies outside 80..9F, so its code point is E9, which AppendUtf8 writes as C3
  // A9.
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

std::optional<unsigned char> ByteOf(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<unsigned char>(codePoint);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

// Three bytes at most suffice, because CodePointOf never yields a value above FFFF.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the UTF-8 sequence at `at` (the parser has already checked the text is valid
// UTF-8) and moves past it.
char32_t NextCodePoint(const std::string& utf8, size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  // The lead byte gives the count of continuation bytes; the loop stops early at the end of the
  // text rather than read past it.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra && at < utf8.size(); ++i)
    c = c << 6 | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
  return c;
}

}  // namespace

std::string Utf8FromWindows1252(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes)
    AppendUtf8(out, CodePointOf(static_cast<unsigned char>(b)));
  return out;
}

std::optional<std::string> Windows1252FromUtf8(const std::string& utf8, char32_t& badCharacter) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, at);
    const std::optional<unsigned char> byte = ByteOf(c);
    if (!byte) {
      badCharacter = c;
      return std::nullopt;
    }
    out += static_cast<char>(*byte);
  }
  return out;
}
