/*
 * Converts between Windows-1252 bytes and UTF-16 at one unit per byte. Bytes below 0x80 and from
 * 0xA0 up map to the same code point, and 0x80 to 0x9F go through `kHighControls`. The reverse
 * direction checks the same ranges, then a map built once from that table.
 */
#include "ui/Cp1252.h"

#include <array>
#include <unordered_map>

namespace {

// Unicode code points of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t CodePointOf(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : char16_t(byte);
}

const std::unordered_map<char16_t, char>& ByteOfHighCharacter() {
  // Built on the first call; the initialisation of a function-local static runs only once.
  static const auto* map = [] {
    auto* m = new std::unordered_map<char16_t, char>;
    for (int i = 0; i < 32; ++i)
      (*m)[kHighControls[i]] = char(0x80 + i);
    return m;
  }();
  return *map;
}

}  // namespace

QString FromCp1252(const char* bytes, long length) {
  // Each byte gives exactly one `QChar`, so the string is sized up front and filled in place.
  QString text(length, Qt::Uninitialized);
  QChar* out = text.data();
  for (long i = 0; i < length; ++i)
    out[i] = QChar(CodePointOf(static_cast<unsigned char>(bytes[i])));
  return text;
}

QString FromCp1252(const std::string& bytes) {
  return FromCp1252(bytes.data(), static_cast<long>(bytes.size()));
}

std::string ToCp1252(const QString& text) {
  std::string bytes(text.size(), '\0');
  const auto& high = ByteOfHighCharacter();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // Bytes and code points agree below 0x80 and from 0xA0 to 0xFF. Anything else goes through the
    // map, so U+20AC becomes 0x80 and an unmapped character becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
      bytes[i] = char(c);
    } else {
      auto found = high.find(c);
      bytes[i] = found != high.end() ? found->second : '?';
    }
  }
  return bytes;
}
