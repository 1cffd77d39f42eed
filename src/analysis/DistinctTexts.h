#pragma once

#include <string_view>
#include <vector>

// The distinct texts among many, numbered in order of first appearance. A large script has
// tens of thousands of block first lines: they are told apart with one flat table, not a
// node per text.
struct DistinctTexts {
  std::vector<int> numberOf;            // by item: the number of its text
  std::vector<std::string_view> texts;  // by number
};
DistinctTexts NumberDistinctTexts(const std::vector<std::string_view>& items);
