/*
 * Runs the qmtool art command in-process through RunQmTool against a three-tile ART file that the
 * fixture writes into a temporary folder, and checks the listing, the PNG export, the read
 * failures and the usage errors. The listing prints one tab-separated row per tile, numbered from
 * the file's first tile, then a '#' summary line. The exit status is 0 on success, 1 when a file
 * cannot be read and 2 for a malformed command line. Export writes one PNG per tile that has
 * pixels, using the palette that the test also reads back through Palette.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "art/ArtSamples.h"
#include "art/Palette.h"
#include "art/PngWriter.h"
#include "definition/TempFolder.h"
#include "tools/QmToolRun.h"
#include "tools/ToolCommand.h"

namespace {

using namespace art_samples;

class ArtCommand : public ::testing::Test {
 protected:
  // Declared before art_ so that it is constructed first, because art_ is written into it during
  // construction.
  TempFolder folder_;
  // Tiles 512 to 514; the middle one has no pixels.
  const std::string art_ =
      folder_.Write("TILES002.ART", ArtBytes(512, {{2, 3, 0x0A0B0C0D}, {0, 7}, {4, 1, 0xFF}}));
};

TEST_F(ArtCommand, ListsTheTilesByTheirGameNumbers) {
  const QmToolRun result = RunQmTool({"art", art_});
  ASSERT_EQ(result.status, 0) << result.err;
  // The animation value 0x0A0B0C0D is listed as its four bytes lowest first, 0D 0C 0B 0A, and the
  // zero-width tile 513 still gets a row.
  EXPECT_EQ(result.out,
            "tile\twidth\theight\tanimation\n"
            "512\t2\t3\t0D 0C 0B 0A\n"
            "513\t0\t7\t00 00 00 00\n"
            "514\t4\t1\tFF 00 00 00\n"
            "# " +
                art_ + "\ttiles: 3\tversion: 1\n");
}

TEST_F(ArtCommand, ExportsEachTileWithPixelsAsAPngNamedByItsNumber) {
  const std::string palette = folder_.Write("PALETTE.DAT", SixBitPaletteBytes());
  const std::string out = folder_.File("png");
  const QmToolRun result = RunQmTool({"art", art_, "--palette", palette, "--export", out});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("# exported: 2 tiles to " + out + "\n"), std::string::npos);
  Palette colors;
  colors.Read(palette);
  // The expected files are built with the same EncodePng and the palette's colors, so the
  // comparison is byte for byte.
  EXPECT_EQ(TempFolder::Read(out + "/512.png"),
            EncodePng(2, 3, std::string("\x00\x10\x01\x11\x02\x12", 6), colors.Colors()));
  EXPECT_EQ(TempFolder::Read(out + "/514.png"),
            EncodePng(4, 1, std::string("\x00\x10\x20\x30", 4), colors.Colors()));
  // Tile 513 has width 0 and therefore no pixels, so no file is written for it.
  EXPECT_FALSE(std::filesystem::exists(out + "/513.png"));
}

TEST_F(ArtCommand, DamagedFilesFailWithTheReadersMessage) {
  // Cutting the ART bytes at 20 makes the reader fail at offset 20, and the message is checked
  // only up to that point.
  const std::string damaged = folder_.Write("BAD.ART", ArtBytes(0, {{1, 1}}).substr(0, 20));
  // Six-bit palette bytes under a .PAL name are refused at offset 0 as not a RIFF palette.
  const std::string badPalette = folder_.Write("BAD.PAL", SixBitPaletteBytes());
  const struct {
    std::vector<std::string> commandLine;
    std::string message;
  } cases[] = {
      {{"art", damaged}, "qmtool art: " + damaged + ": damaged at byte offset 20: "},
      {{"art", art_, "--palette", badPalette, "--export", folder_.File("x")},
       "qmtool art: " + badPalette + ": damaged at byte offset 0: not a RIFF palette"},
      {{"art", folder_.File("NONE.ART")}, "qmtool art: " + folder_.File("NONE.ART") + ": "},
  };
  for (const auto& c : cases) {
    const QmToolRun result = RunQmTool(c.commandLine);
    EXPECT_EQ(result.status, 1) << c.message;
    // rfind(message, 0) == 0 means err starts with the message, so only the prefix is fixed and
    // the rest comes from the reader.
    EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // A palette that fails to load leaves the export folder uncreated.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("x")));
}

TEST_F(ArtCommand, WrongArgumentsShowTheUsage) {
  // Each command line lacks an operand, repeats the file or uses an unknown option, and must exit
  // with status 2.
  for (const std::vector<std::string>& commandLine :
       std::vector<std::vector<std::string>>{{"art"},
                                             {"art", art_, "--palette", "p"},
                                             {"art", art_, "--export"},
                                             {"art", art_, art_},
                                             {"art", art_, "--size"}}) {
    const QmToolRun result = RunQmTool(commandLine);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("Usage: qmtool art FILE.ART"), std::string::npos) << result.err;
  }
}

}  // namespace
