#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One tile of an ART file: its size, the four animation bytes the game reads for it, and where
// its pixels lie in the file.
struct ArtTile {
  int width = 0;
  int height = 0;
  std::array<uint8_t, 4> animation{};
  size_t pixelOffset = 0;
};

// An ART file of the game in memory: a run of tiles with consecutive game tile numbers, each a
// grid of palette indices stored column by column. Tiles are addressed by their position in
// the file (0 ... TileCount() - 1); GameTileNumber gives the number the game knows them by.
class ArtFile {
 public:
  // Reads the file; a file that cannot be read throws FileError, a damaged one FileFormatError
  // naming the file and the byte offset. On failure the file held before stays as it was.
  void Read(const std::string& path);
  // The same from bytes already read; `fileName` names them in messages.
  void Decode(std::string bytes, const std::string& fileName);

  const std::string& Path() const { return path_; }
  int32_t Version() const { return version_; }
  int32_t FirstTile() const { return firstTile_; }
  int TileCount() const { return static_cast<int>(tiles_.size()); }
  const ArtTile& Tile(int position) const { return tiles_.at(static_cast<size_t>(position)); }
  int32_t GameTileNumber(int position) const { return firstTile_ + position; }
  // The position of a game tile number in this file; -1 when the file does not hold it.
  int PositionOf(int64_t gameTileNumber) const;
  // The tile's palette indices column by column, width x height bytes.
  std::string_view Columns(int position) const;
  // The same row by row, as images are stored.
  std::string Rows(int position) const;

  // The most tiles a file may hold: tile counts are 16-bit quantities.
  static constexpr int kMaxTiles = 32767;

 private:
  std::string path_;
  std::string bytes_;
  int32_t version_ = 0;
  int32_t firstTile_ = 0;
  std::vector<ArtTile> tiles_;
};
