#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

// Chooses a tile for a parameter: given the parameter's current value, returns the chosen
// tile's number, or nothing when the user cancelled.
using TilePicker =
    std::function<std::optional<std::string>(QWidget* parent, const std::string& value)>;

// The picker the parameter panels offer beside an actor's name (the actor builder's tile):
// the art tile picker window.
TilePicker ProgramTilePicker();
