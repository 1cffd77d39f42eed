// qmtool art: the tiles of one of the game's ART files, and their pictures as PNG files, for
// looking up tile numbers without the program.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "art/ArtFile.h"
#include "art/Palette.h"
#include "art/PngWriter.h"
#include "definition/BinaryFile.h"
#include "tools/ToolCommand.h"

namespace {

struct ArtArguments {
  std::string artFile;
  std::optional<std::string> palette;
  std::optional<std::string> exportFolder;
};

// Takes one positional ART path, and --palette and --export each consume the next argument. A
// second positional argument or any other "--" word is refused. For example, ["a.art", "--export"]
// fails with "--export needs a value". Giving an option twice keeps its last value.
ArtArguments ParseArguments(const std::vector<std::string>& arguments) {
  ArtArguments parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--palette" || argument == "--export") {
      if (i + 1 == arguments.size()) throw UsageError(argument + " needs a value");
      (argument == "--palette" ? parsed.palette : parsed.exportFolder) = arguments[++i];
    } else if (parsed.artFile.empty() && argument.rfind("--", 0) != 0) {
      parsed.artFile = argument;
    } else {
      throw UsageError("unexpected argument \"" + argument + "\"");
    }
  }
  if (parsed.artFile.empty()) throw UsageError("expected an ART file");
  // The palette is useful only for export, so the two options are accepted only together or not at
  // all.
  if (parsed.palette.has_value() != parsed.exportFolder.has_value())
    throw UsageError("--palette and --export go together");
  return parsed;
}

std::string AnimationText(const ArtTile& tile) {
  // Four two-digit hex bytes with three spaces take 11 characters, plus the terminator. snprintf
  // cuts off anything longer.
  char text[12];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", tile.animation[0], tile.animation[1],
                tile.animation[2], tile.animation[3]);
  return text;
}

void ListTiles(const ArtFile& art, std::ostream& out) {
  out << "tile\twidth\theight\tanimation\n";
  // Rows show the game tile number, not the position in the file.
  for (int position = 0; position < art.TileCount(); ++position) {
    const ArtTile& tile = art.Tile(position);
    out << art.GameTileNumber(position) << '\t' << tile.width << '\t' << tile.height << '\t'
        << AnimationText(tile) << '\n';
  }
  // Prefixing the summary line with "#" keeps it apart from the tab-separated table above.
  out << "# " << art.Path() << "\ttiles: " << art.TileCount() << "\tversion: " << art.Version()
      << '\n';
}

// Every tile with pixels becomes NUMBER.png in the folder; returns how many were written.
int ExportTiles(const ArtFile& art, const Palette& palette, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  int written = 0;
  for (int position = 0; position < art.TileCount(); ++position) {
    const ArtTile& tile = art.Tile(position);
    // Tiles with no pixels are skipped and not counted in the returned total.
    if (tile.width == 0 || tile.height == 0) continue;
    const auto file = folder / (std::to_string(art.GameTileNumber(position)) + ".png");
    // A PNG with the same number from an earlier export is replaced.
    ReplaceFile(file.string(),
                EncodePng(tile.width, tile.height, art.Rows(position), palette.Colors()));
    ++written;
  }
  return written;
}

int Art(const std::vector<std::string>& arguments, std::ostream& out) {
  const ArtArguments parsed = ParseArguments(arguments);
  ArtFile art;
  art.Read(parsed.artFile);
  Palette palette;
  // ParseArguments allows --palette only together with --export, so the default-constructed
  // palette is never used for writing pictures.
  if (parsed.palette) palette.Read(*parsed.palette);
  ListTiles(art, out);
  if (parsed.exportFolder)
    out << "# exported: " << ExportTiles(art, palette, *parsed.exportFolder) << " tiles to "
        << *parsed.exportFolder << '\n';
  return 0;
}

}  // namespace

ToolCommand ArtCommand() {
  return {"art", "FILE.ART [--palette FILE --export FOLDER]",
          "lists the tiles of an ART file (game tile number, width, height, animation bytes); "
          "with a palette (.pal RIFF or the game's 6-bit palette data) writes each tile with "
          "pixels as NUMBER.png into the folder",
          Art};
}
