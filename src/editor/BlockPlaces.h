#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where blocks' first lines first occur in a document: one pass over the text for any number
// of signatures, so that colouring a whole document does not search it once per block.
// Positions are 0-based; -1 for a signature that does not occur.
struct SignaturePlaces {
  std::vector<long> exact;         // compared byte for byte
  std::vector<long> ignoringCase;  // letter case ignored
};
SignaturePlaces FirstOccurrences(const std::vector<std::string_view>& signatures,
                                 std::string_view text);

// For each of many texts placed at positions: the number of an earlier one with the same
// place and the same text, or -1 (-1 for every text without a place, place < 0).
std::vector<int> EarlierTwins(const std::vector<long>& places,
                              const std::function<std::string_view(size_t)>& textOf);

// 0-based position of the first occurrence of `what` at or after `from`, letter case
// ignored (Windows-1252), or -1. An empty `what` is found at `from` inside the text.
long FindIgnoringCase(std::string_view text, std::string_view what, long from);
