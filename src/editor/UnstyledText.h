#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "analysis/PositionList.h"

// The stretches of a document whose styles are out of date, in text order, following the
// document's changes. The editor styles what is about to be shown and keeps the rest here.
class UnstyledText {
 public:
  using Stretch = std::pair<size_t, size_t>;  // [first, second)

  // `removed` characters at `position` made way for `inserted` ones; the new text is added.
  void Change(size_t position, size_t removed, size_t inserted);
  void Add(size_t start, size_t end);
  // The unstyled parts of [start, end), which count as styled from now on.
  std::vector<Stretch> Take(size_t start, size_t end);
  // The first unstyled position, or `none`.
  size_t First(size_t none) const;
  bool Empty() const { return bounds_.Empty(); }
  void Clear() { bounds_.Clear(); }

 private:
  // Stretches i with their end at or after `start`, up to those that begin after `end`.
  std::pair<size_t, size_t> Overlapping(size_t start, size_t end) const;

  // Two positions per stretch; stretches neither overlap nor touch.
  PositionList bounds_;
};
