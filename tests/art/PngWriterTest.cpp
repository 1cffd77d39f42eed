/*
 * Checks the CRC-32 and Adler-32 helpers against known values, then takes an encoded PNG apart.
 * Chunks checks each chunk's CRC, and Inflate checks the zlib header, the stored block lengths and
 * the final Adler-32. The test then compares the header, palette, row data and end chunk, and that
 * bad sizes throw invalid_argument.
 */
#include "art/PngWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Reads four bytes most significant first; each byte is cast to uint8_t so one above 127 does not
// sign-extend. Bytes 00 00 01 2C give 300.
uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

TEST(PngWriter, ChecksumsMatchTheirKnownValues) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("IEND"), 0xAE426082u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  // Adler-32 starts from 1, so empty input gives 1, while the CRC of empty input is 0.
  EXPECT_EQ(Adler32(""), 1u);
  EXPECT_EQ(Adler32("Wikipedia"), 0x11E60398u);
}

struct Chunk {
  std::string type, data;
};

// The file's chunks, checking each one's length and CRC on the way.
std::vector<Chunk> Chunks(const std::string& png) {
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::vector<Chunk> chunks;
  // Each chunk takes 4 length bytes, 4 type bytes, its data and a 4-byte CRC, 12 + length in all;
  // the CRC covers type and data only.
  for (size_t at = 8; at < png.size();) {
    const uint32_t length = BigEndian(png, at);
    Chunk chunk{png.substr(at + 4, 4), png.substr(at + 8, length)};
    EXPECT_EQ(BigEndian(png, at + 8 + length), Crc32(chunk.type + chunk.data)) << chunk.type;
    chunks.push_back(chunk);
    at += 12 + length;
  }
  return chunks;
}

// The data of a zlib stream of stored blocks, checking the block lengths and the Adler-32.
std::string Inflate(const std::string& zlib) {
  // The two header bytes, read as a big-endian number, must be a multiple of 31.
  EXPECT_EQ((static_cast<uint8_t>(zlib[0]) * 256 + static_cast<uint8_t>(zlib[1])) % 31, 0);
  std::string data;
  size_t at = 2;
  bool last = false;
  while (!last) {
    // Bit 0 of the block header marks the last block; bits 1 and 2 give the block type, zero for a
    // stored block.
    last = zlib[at] & 1;
    EXPECT_EQ(zlib[at] & 6, 0) << "not a stored block";
    // Stored-block lengths are little-endian, unlike the PNG fields, and the complement must be
    // the length's bitwise NOT, so their XOR is 0xFFFF.
    const size_t length = static_cast<uint8_t>(zlib[at + 1]) | static_cast<uint8_t>(zlib[at + 2])
                                                                   << 8;
    const size_t complement =
        static_cast<uint8_t>(zlib[at + 3]) | static_cast<uint8_t>(zlib[at + 4]) << 8;
    EXPECT_EQ(length ^ complement, 0xFFFFu);
    data += zlib.substr(at + 5, length);
    at += 5 + length;
  }
  EXPECT_EQ(BigEndian(zlib, at), Adler32(data));
  EXPECT_EQ(at + 4, zlib.size());
  return data;
}

TEST(PngWriter, WritesAPaletteImageWithItsRowsInStoredBlocks) {
  std::array<PaletteColor, Palette::kColorCount> colors{};
  colors[7] = {1, 2, 3};
  // 300 x 300 bytes span two stored blocks.
  const int width = 300, height = 300;
  std::string rows(size_t(width) * height, '\0');
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<char>(i % 251);
  const std::vector<Chunk> chunks = Chunks(EncodePng(width, height, rows, colors));
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(BigEndian(chunks[0].data, 0), 300u);
  EXPECT_EQ(BigEndian(chunks[0].data, 4), 300u);
  // Bit depth 8 and colour type 3, palette indices, with the remaining three fields zero.
  EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x03\x00\x00\x00", 5));
  EXPECT_EQ(chunks[1].type, "PLTE");
  EXPECT_EQ(chunks[1].data.size(), 768u);
  // Each colour takes three bytes, so colour 7 starts at 7 × 3 = 21.
  EXPECT_EQ(chunks[1].data.substr(21, 3), "\x01\x02\x03");
  EXPECT_EQ(chunks[2].type, "IDAT");
  const std::string raw = Inflate(chunks[2].data);
  // Each row gains one filter byte: 300 rows of 301 bytes make 90,300.
  ASSERT_EQ(raw.size(), rows.size() + height);
  for (int y = 0; y < height; ++y) {
    // A zero filter byte means the row is stored unfiltered.
    EXPECT_EQ(raw[size_t(y) * (width + 1)], '\0');
    EXPECT_EQ(raw.substr(size_t(y) * (width + 1) + 1, width),
              rows.substr(size_t(y) * width, width));
  }
  EXPECT_EQ(chunks[3].type, "IEND");
  EXPECT_EQ(chunks[3].data, "");
}

TEST(PngWriter, RefusesAnEmptyImageOrPixelsOfAnotherSize) {
  const std::array<PaletteColor, Palette::kColorCount> colors{};
  EXPECT_THROW(EncodePng(0, 5, "", colors), std::invalid_argument);
  // Three bytes cannot fill a 2 × 2 image of four pixels.
  EXPECT_THROW(EncodePng(2, 2, "abc", colors), std::invalid_argument);
}

}  // namespace
