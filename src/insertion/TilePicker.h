#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class CParameter;

// Chooses a tile for a parameter: given the parameter's current value, returns the chosen
// tile's number, or nothing when the user cancelled.
using TilePicker =
    std::function<std::optional<std::string>(QWidget* parent, const std::string& value)>;

// The parameter's value names a tile. The definition gives its tile parameters the actor
// builder (1), which names a tile by an actor of the document; here the tile is taken from
// the game's art instead.
bool TakesTile(const CParameter& parameter);

// The picker the parameter panels open: the art tile picker window (an empty picker, as in
// some tests, offers no "..." for tiles).
TilePicker ProgramTilePicker();
