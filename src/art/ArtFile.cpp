#include "art/ArtFile.h"

#include <utility>

#include "definition/BinaryFile.h"

namespace {

// The header: version, a tile count the game ignores, first and last tile number.
constexpr size_t kHeaderSize = 16;
// Width and height (2 bytes each) and the animation bytes (4) of every tile.
constexpr size_t kTableBytesPerTile = 8;

// A tile's width or height: a 16-bit number that must not be negative.
int ReadSize(ByteReader& reader, const std::string& fileName) {
  const size_t at = reader.Offset();
  const int value = reader.ReadInt16();
  if (value < 0)
    throw FileFormatError(
        fileName, at, "a tile size of " + std::to_string(value) + " (sizes must not be negative)");
  return value;
}

// The table of widths, then heights, then the animation bytes of `count` tiles.
std::vector<ArtTile> ReadTileTables(ByteReader& reader, size_t count, const std::string& fileName) {
  std::vector<ArtTile> tiles(count);
  for (ArtTile& tile : tiles)
    tile.width = ReadSize(reader, fileName);
  for (ArtTile& tile : tiles)
    tile.height = ReadSize(reader, fileName);
  for (ArtTile& tile : tiles) {
    const uint32_t bytes = reader.ReadUInt32();
    for (size_t i = 0; i < tile.animation.size(); ++i)
      tile.animation[i] = static_cast<uint8_t>(bytes >> (8 * i) & 0xFF);
  }
  return tiles;
}

// Gives every tile its pixel offset; the pixels of all tiles must fit in the file.
void PlacePixels(std::vector<ArtTile>& tiles, size_t start, size_t fileSize,
                 const std::string& fileName) {
  uint64_t offset = start;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const uint64_t size = uint64_t(tiles[i].width) * uint64_t(tiles[i].height);
    if (size > fileSize - offset)
      throw FileFormatError(fileName, offset,
                            "tile " + std::to_string(i) + " needs " + std::to_string(size) +
                                " pixel bytes, the file has " + std::to_string(fileSize - offset) +
                                " left");
    tiles[i].pixelOffset = offset;
    offset += size;
  }
}

}  // namespace

void ArtFile::Read(const std::string& path) {
  ArtFile read;
  read.Decode(ReadWholeFile(path), path);
  read.path_ = path;
  *this = std::move(read);
}

void ArtFile::Decode(std::string bytes, const std::string& fileName) {
  ByteReader reader(bytes, fileName);
  const int32_t version = reader.ReadInt32();
  reader.ReadInt32();  // a tile count the game does not use: the numbers below give it
  const int32_t first = reader.ReadInt32();
  const int32_t last = reader.ReadInt32();
  const int64_t count = int64_t(last) - int64_t(first) + 1;
  if (count < 0 || count > kMaxTiles)
    throw FileFormatError(fileName, 8,
                          "tiles " + std::to_string(first) + " to " + std::to_string(last) +
                              " make " + std::to_string(count) + " tiles (0 to " +
                              std::to_string(kMaxTiles) + " are possible)");
  std::vector<ArtTile> tiles = ReadTileTables(reader, size_t(count), fileName);
  PlacePixels(tiles, kHeaderSize + kTableBytesPerTile * size_t(count), bytes.size(), fileName);

  path_ = fileName;
  bytes_ = std::move(bytes);
  version_ = version;
  firstTile_ = first;
  tiles_ = std::move(tiles);
}

int ArtFile::PositionOf(int64_t gameTileNumber) const {
  const int64_t position = gameTileNumber - firstTile_;
  return position >= 0 && position < TileCount() ? static_cast<int>(position) : -1;
}

std::string_view ArtFile::Columns(int position) const {
  const ArtTile& tile = Tile(position);
  return std::string_view(bytes_).substr(tile.pixelOffset, size_t(tile.width) * tile.height);
}

std::string ArtFile::Rows(int position) const {
  const ArtTile& tile = Tile(position);
  const std::string_view columns = Columns(position);
  std::string rows(columns.size(), '\0');
  for (int x = 0; x < tile.width; ++x)
    for (int y = 0; y < tile.height; ++y)
      rows[size_t(y) * tile.width + x] = columns[size_t(x) * tile.height + y];
  return rows;
}
