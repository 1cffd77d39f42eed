#pragma once

#include <algorithm>
#include <cstddef>

// What changed in a text since it was last read, as one stretch: [from, toNew) of the current
// text stands for [from, toOld) of the text read; before and after it the texts are the same
// (the part after moved by toNew - toOld).
struct ChangedStretch {
  bool has = false;
  size_t from = 0;
  size_t toOld = 0;
  size_t toNew = 0;

  // `removed` characters at `position` of the current text made way for `inserted` ones.
  void Add(size_t position, size_t removed, size_t inserted) {
    if (!has) {
      *this = {true, position, position + removed, position + inserted};
      return;
    }
    // What lay beyond the stretch and falls into this change was unchanged text: the
    // stretch takes it in on both sides.
    const size_t end = std::max(toNew, position + removed);
    toOld += end - toNew;
    from = std::min(from, position);
    toNew = end + inserted - removed;
  }
};
