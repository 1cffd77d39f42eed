/*
 * Checks PositionList against a sorted vector updated by hand through 5000 random text changes and
 * range replacements. After each step it also checks FirstAtOrAfter and FirstAfter against
 * lower_bound and upper_bound.
 */
#include "analysis/PositionList.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<size_t> Values(const PositionList& list) {
  std::vector<size_t> values;
  for (size_t i = 0; i < list.Size(); ++i)
    values.push_back(list.At(i));
  return values;
}

// Changes and replacements at wandering places against a plain vector moved by hand.
TEST(PositionListTest, FollowsChangesAndReplacementsLikeAPlainList) {
  std::mt19937 random(5);
  // The bound is inclusive: below(5) returns 0 through 5.
  auto below = [&](size_t bound) {
    return std::uniform_int_distribution<size_t>(0, bound)(random);
  };
  PositionList list;
  std::vector<size_t> plain;
  for (int step = 0; step < 5000; ++step) {
    // Positions reach 50 past the last value, or 100 in an empty list, so changes behind every
    // value are tried too.
    const size_t length = plain.empty() ? 100 : plain.back() + 50;
    if (below(9) < 7) {
      const size_t position = below(length), removed = below(6), inserted = below(6);
      list.Change(position, removed, inserted);
      // Values at or past the removed stretch shift by inserted minus removed, while values inside
      // it collapse onto the position. A change at 10 removing 3 and inserting 1 sends 15 to 13
      // and 11 to 10.
      for (size_t& value : plain)
        if (value >= position + removed)
          value = value + inserted - removed;
        else if (value >= position)
          value = position;
    } else {
      const size_t first = below(plain.size());
      // Replaces zero to three values starting at first, never past the list's end.
      const size_t last = first + below(std::min<size_t>(3, plain.size() - first));
      // New values are drawn between the neighbours outside the replaced range (or up to 20 past
      // the last one) and then sorted, so the list stays sorted.
      const size_t low = first > 0 ? plain[first - 1] : 0;
      const size_t high = last < plain.size() ? plain[last] : low + 20;
      std::vector<size_t> replacement(below(3));
      for (size_t& value : replacement)
        value = low + below(high - low);
      std::sort(replacement.begin(), replacement.end());
      list.Replace(first, last, replacement);
      plain.erase(plain.begin() + long(first), plain.begin() + long(last));
      plain.insert(plain.begin() + long(first), replacement.begin(), replacement.end());
    }
    ASSERT_EQ(Values(list), plain) << "step " << step;
    const size_t probe = below(length);
    ASSERT_EQ(list.FirstAtOrAfter(probe),
              size_t(std::lower_bound(plain.begin(), plain.end(), probe) - plain.begin()));
    ASSERT_EQ(list.FirstAfter(probe),
              size_t(std::upper_bound(plain.begin(), plain.end(), probe) - plain.begin()));
  }
}

}  // namespace
