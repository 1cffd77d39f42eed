#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Small ART and palette files built byte by byte, so that no game art is needed for testing.
namespace art_samples {

struct SampleTile {
  SampleTile(int width, int height, uint32_t animation = 0, std::string columns = {})
      : width(width), height(height), animation(animation), columns(std::move(columns)) {}

  int width;
  int height;
  uint32_t animation;
  // Palette indices column by column; empty: each pixel's index is x * 16 + y (mod 256).
  std::string columns;
};

inline void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out += static_cast<char>(value >> (8 * i) & 0xFF);
}

inline std::string PatternColumns(int width, int height) {
  std::string columns;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      columns += static_cast<char>((x * 16 + y) & 0xFF);
  return columns;
}

// An ART file whose tiles are numbered from `firstTile`.
inline std::string ArtBytes(int32_t firstTile, const std::vector<SampleTile>& tiles) {
  std::string bytes;
  AppendLittleEndian(bytes, 1, 4);  // version
  AppendLittleEndian(bytes, uint32_t(tiles.size()), 4);
  AppendLittleEndian(bytes, uint32_t(firstTile), 4);
  AppendLittleEndian(bytes, uint32_t(firstTile + int32_t(tiles.size()) - 1), 4);
  for (const SampleTile& tile : tiles)
    AppendLittleEndian(bytes, uint32_t(tile.width), 2);
  for (const SampleTile& tile : tiles)
    AppendLittleEndian(bytes, uint32_t(tile.height), 2);
  for (const SampleTile& tile : tiles)
    AppendLittleEndian(bytes, tile.animation, 4);
  for (const SampleTile& tile : tiles)
    bytes += tile.columns.empty() ? PatternColumns(tile.width, tile.height) : tile.columns;
  return bytes;
}

// `count` tiles of `size` x `size` pixels numbered from `firstTile`.
inline std::string SquareTilesArt(int32_t firstTile, int count, int size) {
  return ArtBytes(firstTile, std::vector<SampleTile>(size_t(count), SampleTile{size, size}));
}

// Colour i of the sample palettes, as 6-bit components.
inline int SixBit(int index, int component) {
  return (index + 21 * component) % 64;
}

// The game's palette data: 256 colours of three 6-bit components.
inline std::string SixBitPaletteBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c)
      bytes += static_cast<char>(SixBit(i, c));
  return bytes;
}

// The same colours as a RIFF palette, 8-bit components.
inline std::string RiffPaletteBytes() {
  std::string bytes = "RIFF";
  AppendLittleEndian(bytes, 4 + 8 + 4 + 1024, 4);
  bytes += "PAL data";
  AppendLittleEndian(bytes, 4 + 1024, 4);
  AppendLittleEndian(bytes, 0x300, 2);  // version
  AppendLittleEndian(bytes, 256, 2);
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c)
      bytes += static_cast<char>(SixBit(i, c) * 4);
    bytes += '\0';
  }
  return bytes;
}

}  // namespace art_samples
