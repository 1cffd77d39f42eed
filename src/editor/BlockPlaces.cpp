#include "editor/BlockPlaces.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>

#include "analysis/DistinctTexts.h"
#include "core/ModString.h"
#include "analysis/SignatureFinder.h"

namespace {

// Text is searched in pieces of at least this size, so that the search stops once every
// signature has been found exactly.
constexpr size_t kShortestPiece = 1 << 16;

// Where each of the distinct signatures first occurs, as SignaturePlaces but by number.
SignaturePlaces SearchDistinct(std::vector<std::string_view> distinct, std::string_view text) {
  size_t longest = 0;
  for (std::string_view signature : distinct)
    longest = std::max(longest, signature.size());
  SignaturePlaces places{std::vector<long>(distinct.size(), -1),
                         std::vector<long>(distinct.size(), -1)};
  auto keepFirst = [](long& first, size_t start) {
    if (first < 0 || long(start) < first) first = long(start);
  };
  size_t missing = distinct.size();  // not yet found exactly
  const SignatureFinder finder(std::move(distinct), true);
  // Each piece is searched with enough of the text after it for an occurrence that starts
  // inside it; occurrences that start after it belong to the next piece. No piece is shorter
  // than the longest signature, so the text is read at most twice.
  const size_t pieceLength = std::max(kShortestPiece, longest);
  for (size_t begin = 0; begin < text.size() && missing > 0; begin += pieceLength) {
    const std::string_view piece = text.substr(begin, pieceLength + longest);
    finder.ForEachOccurrence(piece, [&](int id, size_t at) {
      if (at >= pieceLength) return;
      const size_t start = begin + at;
      keepFirst(places.ignoringCase[id], start);
      const std::string_view signature = finder.Signature(id);
      if (text.compare(start, signature.size(), signature) != 0) return;
      if (places.exact[id] < 0) --missing;
      keepFirst(places.exact[id], start);
    });
  }
  return places;
}

}  // namespace

SignaturePlaces FirstOccurrences(const std::vector<std::string_view>& signatures,
                                 std::string_view text) {
  // Many blocks can share a first line: search each distinct one once.
  DistinctTexts numbered = NumberDistinctTexts(signatures);
  const SignaturePlaces found = SearchDistinct(std::move(numbered.texts), text);
  SignaturePlaces places;
  places.exact.reserve(signatures.size());
  places.ignoringCase.reserve(signatures.size());
  for (int number : numbered.numberOf) {
    places.exact.push_back(found.exact[number]);
    places.ignoringCase.push_back(found.ignoringCase[number]);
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
