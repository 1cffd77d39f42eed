#include <string>

#include "FuzzTargets.h"
#include "art/ArtFile.h"
#include "art/Palette.h"
#include "art/PngWriter.h"
#include "definition/BinaryFile.h"

namespace {

// What a reader holds before the input, which it must still hold when the input is refused:
// version 0, tiles 0 to 0, one pixel "x".
const std::string kPrevious(
    "\0\0\0\0"
    "\0\0\0\0"
    "\0\0\0\0"
    "\0\0\0\0"
    "\1\0\1\0"
    "\0\0\0\0"
    "x",
    25);

// Every tile's pixels lie inside the file and come out whole in both orders; small tiles also
// make a PNG.
void CheckTiles(const ArtFile& art, size_t fileSize) {
  size_t pixels = 0;
  for (int position = 0; position < art.TileCount(); ++position) {
    const ArtTile& tile = art.Tile(position);
    const size_t size = size_t(tile.width) * size_t(tile.height);
    if (tile.width < 0 || tile.height < 0 || tile.pixelOffset + size > fileSize)
      throw FuzzFinding("a tile lies outside the file");
    if (art.Columns(position).size() != size || art.Rows(position).size() != size)
      throw FuzzFinding("a tile's pixels are not width x height bytes");
    if (art.PositionOf(art.GameTileNumber(position)) != position)
      throw FuzzFinding("a tile's game number does not lead back to it");
    pixels += size;
    if (size > 0 && pixels <= 4096)
      EncodePng(tile.width, tile.height, art.Rows(position), Palette().Colors());
  }
}

}  // namespace

void FuzzArtReader(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ArtFile art;
  art.Decode(kPrevious, "previous");
  try {
    art.Decode(bytes, "input");
  } catch (const FileError&) {
    if (art.Path() != "previous" || art.TileCount() != 1 || art.Columns(0) != "x")
      throw FuzzFinding("a refused file changed the file read before");
    return;  // a damaged file, reported cleanly
  }
  if (art.TileCount() > ArtFile::kMaxTiles) throw FuzzFinding("more tiles than a file may hold");
  CheckTiles(art, size);
}
