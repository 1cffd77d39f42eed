/*
 * Checks that Palette decodes its two formats, chosen by the file name's ending, to the same 256
 * colours. A table of damaged files then runs through one parametrized test. Each failed Read must
 * throw FileFormatError carrying the byte offset and a message that begins with the path and names
 * the problem. The palette's colours and path must stay as they were after the last good read.
 */
#include "art/Palette.h"

#include <gtest/gtest.h>

#include "art/ArtSamples.h"
#include "definition/BinaryFile.h"
#include "definition/TempFolder.h"

namespace {

using namespace art_samples;

TEST(Palette, RiffAndSixBitFilesGiveTheSameColours) {
  Palette riff, sixBit;
  riff.Decode(RiffPaletteBytes(), "GAME.PAL");
  // Bytes after the colour table do not change the decoded colours.
  sixBit.Decode(SixBitPaletteBytes() + "rest of the game's palette data", "PALETTE.DAT");
  EXPECT_EQ(riff.Colors(), sixBit.Colors());
  // Six-bit components come out multiplied by four, so the highest, 63, becomes 252.
  EXPECT_EQ(sixBit.Colors()[1], (PaletteColor{4, 88, 172}));
  EXPECT_EQ(sixBit.Colors()[255], (PaletteColor{252, 80, 164}));
}

TEST(Palette, TheNameEndingChoosesTheFormatInAnyLetterCase) {
  EXPECT_TRUE(Palette::IsRiffName("a.pal"));
  EXPECT_TRUE(Palette::IsRiffName("/x/B.PaL"));
  // Only the ending is compared, so a bare "pal" with no dot counts as well.
  EXPECT_TRUE(Palette::IsRiffName("pal"));
  EXPECT_FALSE(Palette::IsRiffName("PALETTE.DAT"));
  EXPECT_FALSE(Palette::IsRiffName("al"));
}

// One row of the damaged-file table: name labels the test, fileName picks the format, offset and
// problem are what the error must report.
struct DamagedPalette {
  const char* name;
  const char* fileName;
  std::string bytes;
  size_t offset;
  const char* problem;
};

// Takes the bytes by value, so the shared sample stays unchanged; at must be below the size.
std::string WithByte(std::string bytes, size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

// Lets gtest print a failing parameter as its name instead of its raw bytes.
void PrintTo(const DamagedPalette& damaged, std::ostream* out) {
  *out << damaged.name;
}

class DamagedPaletteFile : public ::testing::TestWithParam<DamagedPalette> {};

TEST_P(DamagedPaletteFile, FailsNamingFileAndOffsetAndKeepsTheColoursReadBefore) {
  const DamagedPalette& damaged = GetParam();
  TempFolder folder;
  const std::string good = folder.Write("GOOD.PAL", RiffPaletteBytes());
  const std::string bad = folder.Write(damaged.fileName, damaged.bytes);
  Palette palette;
  // A good read first gives a known state, which the failed read must not disturb.
  palette.Read(good);
  const auto before = palette.Colors();
  try {
    palette.Read(bad);
    FAIL() << "no error";
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.Offset(), damaged.offset);
    const std::string message = error.what();
    // rfind at position 0 succeeds only when the message starts with the bad file's path.
    EXPECT_EQ(message.rfind(bad, 0), 0u) << message;
    EXPECT_NE(message.find(damaged.problem), std::string::npos) << message;
  }
  EXPECT_EQ(palette.Colors(), before);
  EXPECT_EQ(palette.Path(), good);
}

// A cut-short file fails at its own length, where the bytes ran out: 767 is one short of the 256 ×
// 3 = 768 six-bit bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPaletteFile,
    ::testing::Values(
        DamagedPalette{"RiffHeaderCutShort", "A.PAL", "RIFF", 4, "ends inside the RIFF header"},
        DamagedPalette{"PalNameWithoutRiff", "A.PAL", SixBitPaletteBytes() + std::string(300, 1), 0,
                       "not a RIFF palette"},
        DamagedPalette{"RiffOfAnotherForm", "A.PAL", WithByte(RiffPaletteBytes(), 8, 'W'), 8,
                       "\"PAL \" expected"},
        DamagedPalette{"RiffColoursCutShort", "A.PAL", RiffPaletteBytes().substr(0, 1047), 1047,
                       "ends inside the 256 colours"},
        DamagedPalette{"SixBitCutShort", "PALETTE.DAT", SixBitPaletteBytes().substr(0, 767), 767,
                       "ends inside the 256 colours"},
        DamagedPalette{"SixBitComponentAbove63", "PALETTE.DAT",
                       WithByte(SixBitPaletteBytes(), 100, 64), 100,
                       "component of 64 (6-bit components are 0 to 63)"},
        DamagedPalette{"SixBitComponent255", "PALETTE.DAT",
                       WithByte(SixBitPaletteBytes(), 767, char(255)), 767, "component of 255"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
