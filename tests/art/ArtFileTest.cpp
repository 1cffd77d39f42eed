/*
 * Tests ArtFile decoding on ART files built byte by byte by art_samples. It covers tile numbering
 * from the header's first tile, each tile's size, animation bytes and column-stored pixels, a file
 * without tiles, and the errors for damaged or missing files. A failed Read throws
 * FileFormatError, carrying the path and byte offset, or FileError; in both cases the file read
 * before stays loaded.
 */
#include "art/ArtFile.h"

#include <gtest/gtest.h>

#include "art/ArtSamples.h"
#include "definition/BinaryFile.h"
#include "definition/TempFolder.h"

namespace {

using namespace art_samples;

TEST(ArtFile, NumbersTilesFromTheHeadersFirstTile) {
  ArtFile art;
  // Here 256 tiles numbered from 256 give game numbers 256 to 511 at positions 0 to 255, and
  // numbers outside that range have position -1.
  art.Decode(SquareTilesArt(256, 256, 2), "TILES001.ART");
  EXPECT_EQ(art.TileCount(), 256);
  EXPECT_EQ(art.FirstTile(), 256);
  EXPECT_EQ(art.Version(), 1);
  EXPECT_EQ(art.GameTileNumber(0), 256);
  EXPECT_EQ(art.GameTileNumber(255), 511);
  EXPECT_EQ(art.PositionOf(256), 0);
  EXPECT_EQ(art.PositionOf(511), 255);
  EXPECT_EQ(art.PositionOf(255), -1);
  EXPECT_EQ(art.PositionOf(512), -1);
}

TEST(ArtFile, GivesEachTilesSizeAnimationAndPixels) {
  ArtFile art;
  // The animation word 0x44332211 comes back as its four little-endian bytes; the 0 x 5 tile has
  // no pixels.
  art.Decode(ArtBytes(10, {{2, 3, 0x44332211, "abcdef"}, {0, 5}, {1, 1, 0, "z"}}), "a.art");
  ASSERT_EQ(art.TileCount(), 3);
  EXPECT_EQ(art.Tile(0).width, 2);
  EXPECT_EQ(art.Tile(0).height, 3);
  EXPECT_EQ(art.Tile(0).animation, (std::array<uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
  // Stored column by column: "abc" is the left column, "def" the right one.
  EXPECT_EQ(art.Columns(0), "abcdef");
  // Rows reads across the columns: a then d, b then e, c then f.
  EXPECT_EQ(art.Rows(0), "adbecf");
  EXPECT_EQ(art.Columns(1), "");
  EXPECT_EQ(art.Rows(1), "");
  EXPECT_EQ(art.Columns(2), "z");
}

TEST(ArtFile, AFileWithoutTilesReads) {
  ArtFile art;
  art.Decode(ArtBytes(100, {}), "empty.art");
  EXPECT_EQ(art.TileCount(), 0);
}

// A header with these numbers; tables and pixels follow only as `rest` gives them.
std::string Header(int32_t first, int32_t last, const std::string& rest = "") {
  // Writes the same four 4-byte fields ArtBytes writes, with 0 in the second, so first and last
  // tile can be set freely.
  std::string bytes;
  for (uint32_t value : {1u, 0u, uint32_t(first), uint32_t(last)})
    AppendLittleEndian(bytes, value, 4);
  return bytes + rest;
}

// Writes each value as 2 little-endian bytes; the table expects -1 and -32768 to read back signed.
std::string Sizes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values)
    AppendLittleEndian(bytes, uint32_t(value), 2);
  return bytes;
}

struct DamagedArt {
  const char* name;
  std::string bytes;
  size_t offset;
  const char* problem;
};

// Makes gtest print a case by its name rather than its bytes.
void PrintTo(const DamagedArt& damaged, std::ostream* out) {
  *out << damaged.name;
}

class DamagedArtFile : public ::testing::TestWithParam<DamagedArt> {};

TEST_P(DamagedArtFile, FailsNamingFileAndOffsetAndKeepsTheFileReadBefore) {
  const DamagedArt& damaged = GetParam();
  TempFolder folder;
  const std::string good = folder.Write("GOOD.ART", SquareTilesArt(0, 3, 4));
  const std::string bad = folder.Write("BAD.ART", damaged.bytes);
  ArtFile art;
  art.Read(good);
  try {
    art.Read(bad);
    FAIL() << "no error";
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.Offset(), damaged.offset);
    const std::string message = error.what();
    EXPECT_EQ(message.rfind(bad, 0), 0u) << message;
    EXPECT_NE(message.find("offset " + std::to_string(damaged.offset)), std::string::npos)
        << message;
    EXPECT_NE(message.find(damaged.problem), std::string::npos) << message;
  }
  // After the failure, the path, the tile count and tile 2's pixels still come from GOOD.ART.
  EXPECT_EQ(art.Path(), good);
  EXPECT_EQ(art.TileCount(), 3);
  EXPECT_EQ(art.Columns(2), PatternColumns(4, 4));
}

// Offsets count from the 16-byte header: widths, then heights at 2 bytes per tile, then 4
// animation bytes per tile, then pixels. In PixelsCutShort, pixels start at 16 + 4 + 4 + 8 = 32;
// tile 1 starts at 33 and needs 2 x 2 = 4 bytes, with 3 left. CountBeyond32Bits counts INT32_MAX -
// INT32_MIN + 1 = 4294967296 tiles without wrapping.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedArtFile,
    ::testing::Values(
        DamagedArt{"Empty", "", 0, "ends inside"},
        DamagedArt{"HeaderCutShort", Header(0, 0).substr(0, 14), 12, "ends inside"},
        DamagedArt{"LastBeforeFirst", Header(10, 8), 8, "-1 tiles"},
        DamagedArt{"TooManyTiles", Header(0, 32767), 8, "32768 tiles"},
        DamagedArt{"CountBeyond32Bits", Header(INT32_MIN, INT32_MAX), 8, "4294967296 tiles"},
        DamagedArt{"TablesCutShort", Header(0, 1, Sizes({1, 1, 1})), 22, "ends inside"},
        DamagedArt{"NegativeWidth", Header(0, 1, Sizes({1, -1, 1, 1})), 18, "size of -1"},
        DamagedArt{"NegativeHeight", Header(0, 1, Sizes({1, 1, 1, -32768})), 22, "size of -32768"},
        DamagedArt{"AnimationCutShort", Header(0, 0, Sizes({0, 0}) + "ab"), 20, "ends inside"},
        DamagedArt{"PixelsCutShort",
                   Header(0, 1, Sizes({1, 2, 1, 2}) + std::string(8, '\0') + "abcd"), 33,
                   "tile 1 needs 4 pixel bytes, the file has 3 left"},
        DamagedArt{"HugeTileInASmallFile",
                   Header(0, 0, Sizes({32767, 32767}) + std::string(4, '\0') + "x"), 24,
                   "needs 1073676289 pixel bytes"}),
    [](const auto& info) { return info.param.name; });

TEST(ArtFile, AMissingFileFailsNamingItAndKeepsTheFileReadBefore) {
  TempFolder folder;
  ArtFile art;
  art.Read(folder.Write("A.ART", SquareTilesArt(5, 2, 1)));
  const std::string missing = folder.File("MISSING.ART");
  try {
    art.Read(missing);
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos);
  }
  // After the FileError, the two tiles numbered from 5 are still loaded.
  EXPECT_EQ(art.TileCount(), 2);
  EXPECT_EQ(art.FirstTile(), 5);
}

}  // namespace
