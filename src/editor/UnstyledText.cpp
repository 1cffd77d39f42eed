/*
 * Keeps out-of-date stretches as a sorted list of bounds, two per stretch, in one PositionList.
 * Change first shifts the stored positions past an edit and then marks the edited text. Add merges
 * a new stretch with every stretch it overlaps or touches. Take cuts a range out and returns the
 * pieces it held. Overlapping turns bound indices into stretch indices for both Add and Take.
 */
#include "editor/UnstyledText.h"

#include <algorithm>

void UnstyledText::Change(size_t position, size_t removed, size_t inserted) {
  bounds_.Change(position, removed, inserted);
  // A removal leaves a mark too: the words on both sides of it may now be one.
  Add(position, position + std::max<size_t>(inserted, 1));
}

std::pair<size_t, size_t> UnstyledText::Overlapping(size_t start, size_t end) const {
  // Halving a bound index gives a stretch index. With bounds {2, 5, 8, 10}, Overlapping(5, 8)
  // gives stretches 0 and 1, so Add(5, 8) merges them into {2, 10}.
  return {bounds_.FirstAtOrAfter(start) / 2, (bounds_.FirstAfter(end) + 1) / 2};
}

void UnstyledText::Add(size_t start, size_t end) {
  if (start >= end) return;
  const auto [first, last] = Overlapping(start, end);
  if (first < last) {
    // The merged stretch is widened to the outer ends of the first and last stretches it covers.
    start = std::min(start, bounds_.At(2 * first));
    end = std::max(end, bounds_.At(2 * last - 1));
  }
  const size_t merged[] = {start, end};
  bounds_.Replace(2 * first, 2 * last, merged);
}

std::vector<UnstyledText::Stretch> UnstyledText::Take(size_t start, size_t end) {
  std::vector<Stretch> taken;
  if (start >= end) return taken;
  const auto [first, last] = Overlapping(start, end);
  if (first >= last) return taken;
  for (size_t i = first; i < last; ++i) {
    const size_t from = std::max(start, bounds_.At(2 * i));
    const size_t to = std::min(end, bounds_.At(2 * i + 1));
    if (from < to) taken.push_back({from, to});
  }
  // What lies outside [start, end) stays.
  std::vector<size_t> kept;
  // A stretch cut only in part keeps its piece before start and its piece after end, in that
  // order.
  if (bounds_.At(2 * first) < start) kept.insert(kept.end(), {bounds_.At(2 * first), start});
  if (bounds_.At(2 * last - 1) > end) kept.insert(kept.end(), {end, bounds_.At(2 * last - 1)});
  bounds_.Replace(2 * first, 2 * last, kept);
  return taken;
}

size_t UnstyledText::First(size_t none) const {
  // A stretch whose start equals its end is passed over as empty.
  for (size_t i = 0; i + 1 < bounds_.Size(); i += 2)
    if (bounds_.At(i) < bounds_.At(i + 1)) return bounds_.At(i);
  return none;
}
