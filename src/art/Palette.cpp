/*
 * Decodes a palette file into 256 colours, choosing the format by the file name's ending: RIFF for
 * names ending in "pal", otherwise the game's 6-bit colour data. Both decoders fill a local table
 * and throw FileFormatError with a byte offset on bad input. Decode copies the table and path into
 * the object only after decoding has succeeded, so a failed read leaves the colours held before
 * untouched.
 */
#include "art/Palette.h"

#include "core/ModString.h"
#include "definition/BinaryFile.h"

namespace {

using ColorTable = std::array<PaletteColor, Palette::kColorCount>;

// "RIFF", the chunk size, the form type "PAL ", then the "data" chunk's name, size, version and
// colour count.
constexpr size_t kRiffHeaderSize = 24;
constexpr size_t kRiffFormOffset = 8;
// Each colour: red, green, blue and a flags byte.
constexpr size_t kRiffEntrySize = 4;
constexpr size_t kRawEntrySize = 3;
constexpr int kMaxSixBit = 63;

// The offset reported is the file's own size, the place where the bytes ran out.
void RequireLength(const std::string& bytes, size_t length, const std::string& fileName,
                   const char* what) {
  if (bytes.size() < length)
    throw FileFormatError(fileName, bytes.size(),
                          std::string("the file ends inside the ") + what + " (" +
                              std::to_string(length) + " bytes needed, " +
                              std::to_string(bytes.size()) + " found)");
}

void RequireTag(const std::string& bytes, size_t offset, const std::string& tag,
                const std::string& fileName) {
  // Callers check the length first: std::string::compare throws std::out_of_range when the offset
  // lies past the end, so testing a tag before RequireLength could turn a short file into the
  // wrong exception.
  if (bytes.compare(offset, tag.size(), tag) != 0)
    throw FileFormatError(fileName, offset,
                          "not a RIFF palette (\"" + tag + "\" expected at this offset)");
}

ColorTable DecodeRiff(const std::string& bytes, const std::string& fileName) {
  RequireLength(bytes, kRiffHeaderSize, fileName, "RIFF header");
  RequireTag(bytes, 0, "RIFF", fileName);
  RequireTag(bytes, kRiffFormOffset, "PAL ", fileName);
  // 24 header bytes plus 4 bytes for each of the 256 colours make 1048 bytes. Anything after them
  // is ignored.
  RequireLength(bytes, kRiffHeaderSize + kRiffEntrySize * Palette::kColorCount, fileName,
                "256 colours");
  ColorTable colors;
  const auto* entry = reinterpret_cast<const unsigned char*>(bytes.data() + kRiffHeaderSize);
  for (PaletteColor& color : colors) {
    // Only red, green and blue are copied; the fourth byte of each entry is skipped by the stride.
    color = {entry[0], entry[1], entry[2]};
    entry += kRiffEntrySize;
  }
  return colors;
}

// Components of 0 ... 63, each four times brighter as an 8-bit value.
ColorTable DecodeSixBit(const std::string& bytes, const std::string& fileName) {
  // 3 x 256 = 768 bytes are needed; the palette data may go on past them, and the rest is not
  // read.
  RequireLength(bytes, kRawEntrySize * Palette::kColorCount, fileName, "256 colours");
  const auto component = [&](size_t offset) {
    const int value = static_cast<unsigned char>(bytes[offset]);
    if (value > kMaxSixBit)
      throw FileFormatError(
          fileName, offset,
          "a colour component of " + std::to_string(value) + " (6-bit components are 0 to 63)");
    // Scales to 8 bits by multiplying by four: 63 becomes 252 and 32 becomes 128. Any value above
    // 63 has already thrown, with the offset of that very byte.
    return static_cast<uint8_t>(value * 4);
  };
  ColorTable colors;
  for (size_t i = 0; i < colors.size(); ++i) {
    const size_t at = i * kRawEntrySize;
    colors[i] = {component(at), component(at + 1), component(at + 2)};
  }
  return colors;
}

}  // namespace

bool Palette::IsRiffName(const std::string& fileName) {
  // The last three characters go through UpperCase before the comparison, so "x.PAL" and "x.pal"
  // both count as RIFF. A name of exactly "pal" counts too.
  return fileName.size() >= 3 && UpperCase(fileName.substr(fileName.size() - 3)) == "PAL";
}

void Palette::Read(const std::string& path) {
  Decode(ReadWholeFile(path), path);
}

void Palette::Decode(const std::string& bytes, const std::string& fileName) {
  const ColorTable colors =
      IsRiffName(fileName) ? DecodeRiff(bytes, fileName) : DecodeSixBit(bytes, fileName);
  path_ = fileName;
  colors_ = colors;
}
