#include "editor/BlockPlaces.h"

#include <algorithm>
#include <unordered_map>

#include "analysis/ModString.h"
#include "analysis/SignatureFinder.h"

SignaturePlaces FirstOccurrences(const std::vector<std::string>& signatures,
                                 std::string_view text) {
  // Many blocks can share a first line: search each distinct one once.
  std::unordered_map<std::string_view, int> numbers;
  std::vector<std::string> distinct;
  std::vector<int> numberOf(signatures.size());
  for (size_t i = 0; i < signatures.size(); ++i) {
    auto [entry, added] = numbers.try_emplace(signatures[i], int(distinct.size()));
    if (added) distinct.push_back(signatures[i]);
    numberOf[i] = entry->second;
  }
  std::vector<long> exact(distinct.size(), -1), ignoringCase(distinct.size(), -1);
  auto keepFirst = [](long& first, size_t start) {
    if (first < 0 || long(start) < first) first = long(start);
  };
  SignatureFinder(distinct, true).ForEachOccurrence(text, [&](int id, size_t start) {
    keepFirst(ignoringCase[id], start);
    if (text.compare(start, distinct[id].size(), distinct[id]) == 0) keepFirst(exact[id], start);
  });
  SignaturePlaces places;
  for (int number : numberOf) {
    places.exact.push_back(exact[number]);
    places.ignoringCase.push_back(ignoringCase[number]);
  }
  return places;
}

long FindIgnoringCase(std::string_view text, std::string_view what, long from) {
  if (from < 0 || from > long(text.size())) return -1;
  const auto found = std::search(text.begin() + from, text.end(), what.begin(), what.end(),
                                 [](char a, char b) { return UpperCase(a) == UpperCase(b); });
  if (found == text.end()) return -1;
  return long(found - text.begin());
}
