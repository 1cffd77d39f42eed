/*
 * Numbers each item's text by its first appearance through one linear-probing table of text
 * numbers.
 */
#include "analysis/DistinctTexts.h"

#include <bit>
#include <functional>

DistinctTexts NumberDistinctTexts(const std::vector<std::string_view>& items) {
  DistinctTexts distinct;
  distinct.numberOf.resize(items.size());
  // Open addressing, at most half full: each slot holds a number, or -1.
  const size_t mask = std::bit_ceil(2 * items.size() + 1) - 1;
  std::vector<int> slots(mask + 1, -1);
  for (size_t item = 0; item < items.size(); ++item) {
    size_t slot = std::hash<std::string_view>()(items[item]) & mask;
    while (slots[slot] >= 0 && distinct.texts[slots[slot]] != items[item])
      slot = (slot + 1) & mask;
    if (slots[slot] < 0) {
      slots[slot] = static_cast<int>(distinct.texts.size());
      distinct.texts.push_back(items[item]);
    }
    distinct.numberOf[item] = slots[slot];
  }
  return distinct;
}
