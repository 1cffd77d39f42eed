#include "editor/BlockPlaces.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "analysis/ModString.h"
#include "analysis/SignatureFinder.h"

namespace {

// Text is searched in pieces of at least this size, so that the search stops once every
// signature has been found exactly.
constexpr size_t kShortestPiece = 1 << 16;

}  // namespace

SignaturePlaces FirstOccurrences(const std::vector<std::string_view>& signatures,
                                 std::string_view text) {
  // Many blocks can share a first line: search each distinct one once.
  std::unordered_map<std::string_view, int> numbers;
  std::vector<std::string_view> distinct;
  std::vector<int> numberOf(signatures.size());
  size_t longest = 0;
  for (size_t i = 0; i < signatures.size(); ++i) {
    auto [entry, added] = numbers.try_emplace(signatures[i], int(distinct.size()));
    if (added) distinct.push_back(signatures[i]);
    numberOf[i] = entry->second;
    longest = std::max(longest, signatures[i].size());
  }
  numbers.clear();
  std::vector<long> exact(distinct.size(), -1), ignoringCase(distinct.size(), -1);
  auto keepFirst = [](long& first, size_t start) {
    if (first < 0 || long(start) < first) first = long(start);
  };
  size_t missing = distinct.size();  // not yet found exactly
  const SignatureFinder finder(distinct, true);
  // Each piece is searched with enough of the text after it for an occurrence that starts
  // inside it; occurrences that start after it belong to the next piece. No piece is shorter
  // than the longest signature, so the text is read at most twice.
  const size_t pieceLength = std::max(kShortestPiece, longest);
  for (size_t begin = 0; begin < text.size() && missing > 0; begin += pieceLength) {
    const std::string_view piece = text.substr(begin, pieceLength + longest);
    finder.ForEachOccurrence(piece, [&](int id, size_t at) {
      if (at >= pieceLength) return;
      const size_t start = begin + at;
      keepFirst(ignoringCase[id], start);
      if (text.compare(start, distinct[id].size(), distinct[id]) != 0) return;
      if (exact[id] < 0) --missing;
      keepFirst(exact[id], start);
    });
  }
  SignaturePlaces places;
  places.exact.reserve(numberOf.size());
  places.ignoringCase.reserve(numberOf.size());
  for (int number : numberOf) {
    places.exact.push_back(exact[number]);
    places.ignoringCase.push_back(ignoringCase[number]);
  }
  return places;
}

std::vector<int> EarlierTwins(const std::vector<long>& places,
                              const std::function<std::string_view(size_t)>& textOf) {
  // Texts at one place share their first line: their length and a piece from their middle
  // tell them apart well enough, and equal ones are compared in full anyway.
  std::vector<uint32_t> hashes(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    const std::string_view text = textOf(i);
    const std::string_view middle = text.substr(text.size() / 2, 64);
    hashes[i] = uint32_t(std::hash<std::string_view>()(middle) ^ text.size());
  }
  std::vector<int> order(places.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::tie(places[a], hashes[a], a) < std::tie(places[b], hashes[b], b);
  });
  // Equal place and hash come together, the earliest first: each one is compared with it.
  std::vector<int> twins(places.size(), -1);
  for (size_t k = 1, first = 0; k < order.size(); ++k) {
    const int a = order[first], b = order[k];
    if (places[b] != places[a] || hashes[b] != hashes[a]) {
      first = k;
      continue;
    }
    if (places[b] >= 0 && textOf(size_t(b)) == textOf(size_t(a))) twins[b] = a;
  }
  return twins;
}

long FindIgnoringCase(std::string_view text, std::string_view what, long from) {
  if (from < 0 || from > long(text.size())) return -1;
  const auto found = std::search(text.begin() + from, text.end(), what.begin(), what.end(),
                                 [](char a, char b) { return UpperCase(a) == UpperCase(b); });
  if (found == text.end()) return -1;
  return long(found - text.begin());
}
