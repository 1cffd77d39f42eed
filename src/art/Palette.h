#pragma once

#include <array>
#include <cstdint>
#include <string>

struct PaletteColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const PaletteColor&) const = default;
};

// The 256 colours the palette indices of ART tiles stand for. Two files give them: a RIFF
// palette (a name ending in "pal"), whose 8-bit colours follow a 24-byte header, and the game's
// own palette data, which starts with 256 colours of three 6-bit components.
class Palette {
 public:
  static constexpr size_t kColorCount = 256;

  // Reads the file; a file that cannot be read throws FileError, a damaged one FileFormatError
  // naming the file and the byte offset. On failure the colours held before stay as they were.
  void Read(const std::string& path);
  // The same from bytes already read; `fileName` chooses the format and names them in messages.
  void Decode(const std::string& bytes, const std::string& fileName);

  const std::string& Path() const { return path_; }
  const std::array<PaletteColor, kColorCount>& Colors() const { return colors_; }

  // True for names the RIFF format is expected of.
  static bool IsRiffName(const std::string& fileName);

 private:
  std::string path_;
  std::array<PaletteColor, kColorCount> colors_{};
};
