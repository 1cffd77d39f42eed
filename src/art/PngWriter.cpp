/*
 * Builds a PNG file of an 8-bit palette image in memory. Each row gets a leading filter byte, and
 * the rows are wrapped in a zlib stream of uncompressed stored blocks. The result is written as
 * the IHDR, PLTE, IDAT and IEND chunks. Each chunk carries its data length and a CRC-32 over its
 * type and data. The zlib stream ends with an Adler-32 of the raw rows.
 */
#include "art/PngWriter.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// A stored deflate block holds at most this many bytes.
constexpr size_t kMaxStoredBlock = 65535;
constexpr uint32_t kAdlerModulus = 65521;

// The table uses the standard bitwise reflected CRC-32 step: for each byte value, eight shifts,
// XOR-ing in the polynomial whenever the low bit falls out set.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < table.size(); ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Writes the most significant byte first, the order PNG uses for every multi-byte field.
void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>(value >> shift & 0xFF);
}

void AppendChunk(std::string& out, const char* type, std::string_view data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the four type bytes and the data but not the length, so type and data are
  // joined before the checksum.
  std::string typed(type, 4);
  typed.append(data);
  out += typed;
  AppendBigEndian(out, Crc32(typed));
}

// The zlib stream of `raw` in stored blocks.
std::string StoredZlib(std::string_view raw) {
  // 0x7801 is 30721 = 31 x 991. The zlib header check requires this pair to be a multiple of 31.
  std::string out("\x78\x01", 2);  // deflate, 32 KB window, no dictionary, check bits
  size_t done = 0;
  // A do-while so that even empty input yields one final block. For 70000 raw bytes it writes a
  // block of 65535 and then a last block of 4465.
  do {
    const size_t length = std::min(kMaxStoredBlock, raw.size() - done);
    const bool last = done + length == raw.size();
    // The block header byte: bit 0 marks the last block, and the block type bits 00 mean stored.
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    // Stored blocks give LEN little-endian and then NLEN, its one's complement, which readers
    // check against LEN.
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>(~length >> 8 & 0xFF);
    out.append(raw.substr(done, length));
    done += length;
  } while (done < raw.size());
  AppendBigEndian(out, Adler32(raw));
  return out;
}

std::string Header(int width, int height) {
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(width));
  AppendBigEndian(header, static_cast<uint32_t>(height));
  // 8 bits per index, palette colour type, deflate, adaptive filtering, no interlace.
  header += std::string("\x08\x03\x00\x00\x00", 5);
  return header;
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  // A function-local static, so the table is built once, on the first call.
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes)
    c = table[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::string_view bytes) {
  uint32_t a = 1, b = 0;
  for (const char byte : bytes) {
    // Reducing modulo 65521 at each step keeps a and b small, so they never overflow 32 bits.
    // Empty input gives 1.
    a = (a + static_cast<uint8_t>(byte)) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  return b << 16 | a;
}

std::string EncodePng(int width, int height, std::string_view rows,
                      const std::array<PaletteColor, Palette::kColorCount>& colors) {
  if (width < 1 || height < 1)
    throw std::invalid_argument("a PNG image needs a width and height of at least 1");
  if (rows.size() != size_t(width) * size_t(height))
    throw std::invalid_argument("the pixels do not match the image's size");
  std::string palette;
  for (const PaletteColor& color : colors) {
    palette += static_cast<char>(color.red);
    palette += static_cast<char>(color.green);
    palette += static_cast<char>(color.blue);
  }
  // Every row starts with its filter type, 0: the indices as they are.
  std::string raw;
  // Each row adds one filter byte: 3 x 2 pixels give 6 + 2 = 8 bytes.
  raw.reserve(rows.size() + size_t(height));
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(rows.substr(size_t(y) * width, size_t(width)));
  }
  std::string png(kSignature);
  AppendChunk(png, "IHDR", Header(width, height));
  // All 256 colours are always written, so PLTE holds 768 bytes whatever indices the image uses.
  AppendChunk(png, "PLTE", palette);
  AppendChunk(png, "IDAT", StoredZlib(raw));
  // IEND has no data; its CRC covers only the type.
  AppendChunk(png, "IEND", {});
  return png;
}
