/*
 * Fuzzes the palette readers. The low bit of the first byte picks one of two file names, and with
 * it the format, and the remaining bytes are decoded. A refused file must leave every colour at
 * its default. An accepted RIFF-named file must start with its signature, and the other format
 * must give components that are multiples of four, no greater than 252.
 */
#include <string>

#include "FuzzTargets.h"
#include "art/Palette.h"
#include "definition/BinaryFile.h"

void FuzzPaletteReader(const uint8_t* data, size_t size) {
  // An empty input has no byte to choose the format with.
  if (size == 0) return;
  // The first byte chooses the file's name, and with it the format.
  const std::string fileName = data[0] & 1 ? "input.pal" : "PALETTE.DAT";
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  Palette palette;
  try {
    palette.Decode(bytes, fileName);
  } catch (const FileError&) {
    for (const PaletteColor& color : palette.Colors())
      if (color != PaletteColor{}) throw FuzzFinding("a refused file changed the colours");
    return;  // a damaged file, reported cleanly
  }
  if (Palette::IsRiffName(fileName)) {
    if (bytes.compare(0, 4, "RIFF") != 0) throw FuzzFinding("a RIFF palette without its signature");
    return;
  }
  for (const PaletteColor& color : palette.Colors())
    for (const uint8_t component : {color.red, color.green, color.blue})
      if (component % 4 != 0 || component > 252)
        throw FuzzFinding("a 6-bit component did not become four times its value");
}
