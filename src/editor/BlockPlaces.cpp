#include "editor/BlockPlaces.h"

#include <algorithm>
#include <unordered_map>

#include "analysis/ModString.h"
#include "analysis/SignatureFinder.h"

std::vector<long> FirstOccurrences(const std::vector<std::string>& signatures,
                                   std::string_view text, bool ignoreCase) {
  // Many blocks can share a first line: search each distinct one once.
  std::unordered_map<std::string_view, int> numbers;
  std::vector<std::string> distinct;
  std::vector<int> numberOf(signatures.size());
  for (size_t i = 0; i < signatures.size(); ++i) {
    auto [entry, added] = numbers.try_emplace(signatures[i], int(distinct.size()));
    if (added) distinct.push_back(signatures[i]);
    numberOf[i] = entry->second;
  }
  std::vector<long> first(distinct.size(), -1);
  SignatureFinder(distinct, ignoreCase).ForEachOccurrence(text, [&](int id, size_t start) {
    if (first[id] < 0 || long(start) < first[id]) first[id] = long(start);
  });
  std::vector<long> places(signatures.size());
  for (size_t i = 0; i < signatures.size(); ++i)
    places[i] = first[numberOf[i]];
  return places;
}

long FindIgnoringCase(std::string_view text, std::string_view what, long from) {
  if (from < 0 || from > long(text.size())) return -1;
  const auto found = std::search(text.begin() + from, text.end(), what.begin(), what.end(),
                                 [](char a, char b) { return UpperCase(a) == UpperCase(b); });
  if (found == text.end()) return -1;
  return long(found - text.begin());
}
