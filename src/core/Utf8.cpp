/*
 * Validates a script as UTF-8 in one pass. Runs of eight ASCII bytes are skipped, and each
 * multibyte sequence is decoded to check its lead byte, its continuation bytes and the code
 * point's range. Only a well-formed text with at least one non-ASCII sequence yields true.
 */
#include "core/Utf8.h"

#include <cstdint>
#include <cstring>

namespace {
bool EightAsciiBytesAt(const char* bytes) {
  uint64_t eight;
  // memcpy avoids an unaligned read, and the mask tests the high bit of all eight bytes.
  std::memcpy(&eight, bytes, 8);
  return (eight & 0x8080808080808080u) == 0;
}
}  // namespace

bool IsUtf8Script(std::string_view bytes) {
  bool high = false;
  for (size_t i = 0; i < bytes.size();) {
    // Scripts are mostly ASCII: eight bytes at a time while no high bit is set.
    if (i + 8 <= bytes.size() && EightAsciiBytesAt(bytes.data() + i)) {
      i += 8;
      continue;
    }
    const uint8_t lead = uint8_t(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    high = true;
    size_t length = 0;
    uint32_t codePoint = 0;
    // Leads C0 and C1 are excluded because they can only start overlong forms. Leads of F5 and
    // above, and stray continuation bytes 80–BF, fall to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const uint8_t next = uint8_t(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = codePoint << 6 | (next & 0x3F);
    }
    // The smallest code point for each sequence length; anything below is overlong. E0 80 80
    // decodes to 0, which is below 0x800, and fails.
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  // Pure ASCII gives false, so such a script is shown as Windows-1252.
  return high;
}
