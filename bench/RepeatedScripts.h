#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "analysis/ConDefinition.h"
#include "core/LineBreaks.h"

// The shared scripts with CR LF breaks, one after another, repeated up to `size` bytes: the
// large scripts the benchmarks measure.
inline const std::string& RepeatedScripts(size_t size) {
  static std::map<size_t, std::string> made;
  std::string& text = made[size];
  if (!text.empty()) return text;
  const char* files[] = {"duke3d-atomic15/DEFS.CON",  "duke3d-atomic15/GAME.CON",
                         "duke3d-atomic15/USER.CON",  "duke3d-rebalance/game.con",
                         "duke3d-rebalance/user.con", "eduke32-zombies/GAME.CON",
                         "eduke32-zombies/USER.CON"};
  std::string all;
  for (const char* file : files) {
    all += WithCrLf(ReadFileBytes(std::string(QM_SHARED_DIR "/testdata/con/") + file));
    if (!all.ends_with("\r\n")) all += "\r\n";
  }
  while (text.size() < size)
    text += all.substr(0, std::min(all.size(), size - text.size()));
  return text;
}
