#include "insertion/TilePicker.h"

#include "definition/CParameter.h"

namespace {
constexpr int kActorBuilder = 1;
}  // namespace

bool TakesTile(const CParameter& parameter) {
  return parameter.Builder() == kActorBuilder;
}

// The art tile picker (FrmArtPicker) comes with the art readers; until then no picker.
TilePicker ProgramTilePicker() {
  return {};
}
