#include "insertion/TilePicker.h"

#include <charconv>

#include "insertion/FrmArtPicker.h"

// The art tile picker opens at the tile the value names, when it names one.
TilePicker ProgramTilePicker() {
  return [](QWidget* parent, const std::string& value) -> std::optional<std::string> {
    int tile = 0;
    const char* end = value.data() + value.size();
    const bool isNumber = !value.empty() && std::from_chars(value.data(), end, tile).ptr == end;
    const std::optional<int> chosen =
        FrmArtPicker::PickTile(parent, isNumber ? std::optional<int>(tile) : std::nullopt);
    if (!chosen) return std::nullopt;
    return std::to_string(*chosen);
  };
}
