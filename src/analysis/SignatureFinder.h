#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/TextMatcher.h"

// Finds every occurrence of many block signatures (first lines) in a text in one pass,
// matched exactly or ignoring letter case. A signature that holds a CR can only occur where
// its first CR meets a CR of the text, and its part up to that CR is then the end of the
// text's line: those are found by hashing the ends of each line. Signatures without a CR go
// through a TextMatcher.
//
// The finder holds views of the signatures: they must outlive it. A large script has tens of
// thousands of first lines, so the finder keeps no copies and no node per signature.
class SignatureFinder {
 public:
  SignatureFinder(std::vector<std::string_view> signatures, bool ignoreCase);

  // onFound(signature number, 0-based start) for every occurrence, in no particular order.
  // An empty signature occurs at the start of a non-empty text.
  template <typename OnFound>
  void ForEachOccurrence(std::string_view text, OnFound onFound) const;

  std::string_view Signature(int id) const { return signatures_[id]; }

 private:
  uint8_t Fold(char c) const { return fold_[static_cast<uint8_t>(c)]; }
  bool SameText(std::string_view a, std::string_view b) const;
  static uint32_t Key(uint64_t hash, size_t length);

  std::vector<std::string_view> signatures_;
  uint8_t fold_[256];
  std::vector<int> empty_;  // numbers of empty signatures
  // Signatures with a CR, by the hash and length of their part up to the first CR (a key
  // that hits is confirmed on the text).
  struct Head {
    uint32_t key;
    int id;
    bool operator<(const Head& other) const {
      return key != other.key ? key < other.key : id < other.id;
    }
  };
  std::vector<Head> byHead_;  // sorted
  // Two bits per key (a Bloom filter of about 32 bits per head): most line ends are turned
  // away here, in cache.
  std::vector<uint64_t> headFilter_;
  static uint32_t SecondBit(uint32_t key) { return key * 0x9E3779B1u >> 7; }
  bool FilterHas(uint32_t bit) const {
    bit &= headFilter_.size() * 64 - 1;
    return headFilter_[bit / 64] >> (bit % 64) & 1;
  }
  bool MayBeHead(uint32_t key) const { return FilterHas(key) && FilterHas(SecondBit(key)); }
  std::vector<uint32_t> headLength_;
  std::vector<uint8_t> headLengthUsed_;  // by length
  bool startsHead_[256] = {};            // folded first bytes of heads
  size_t longestHead_ = 0;
  // Signatures without a CR.
  std::vector<int> crFree_;
  TextMatcher crFreeMatcher_;
};

template <typename OnFound>
void SignatureFinder::ForEachOccurrence(std::string_view text, OnFound onFound) const {
  if (!text.empty())
    for (int id : empty_)
      onFound(id, size_t{0});
  crFreeMatcher_.ForEachMatch(
      text, [&](const TextMatcher::Match& m) { onFound(crFree_[m.pattern], m.start); });
  if (byHead_.empty()) return;
  constexpr uint64_t kBase = 0x100000001B3ull;
  size_t lineStart = 0;
  for (size_t cr = text.find('\r'); cr != std::string_view::npos;
       lineStart = cr + 1, cr = text.find('\r', cr + 1)) {
    // Heads ending at this CR, longest last: hash them from the CR backwards.
    uint64_t hash = 0, power = 1;
    const size_t shortest = cr + 1 - std::min(cr + 1 - lineStart, longestHead_);
    for (size_t j = cr + 1; j-- > shortest;) {
      hash += Fold(text[j]) * power;
      power *= kBase;
      const size_t length = cr + 1 - j;
      if (!headLengthUsed_[length] || !startsHead_[Fold(text[j])]) continue;
      const uint32_t key = Key(hash, length);
      if (!MayBeHead(key)) continue;
      for (auto head = std::lower_bound(byHead_.begin(), byHead_.end(), Head{key, -1});
           head != byHead_.end() && head->key == key; ++head) {
        const int id = head->id;
        const std::string_view signature = signatures_[id];
        if (headLength_[id] != length ||
            !SameText(text.substr(j, length), signature.substr(0, length)))
          continue;
        const std::string_view tail = signature.substr(length);
        if (text.size() - (cr + 1) >= tail.size() &&
            SameText(text.substr(cr + 1, tail.size()), tail))
          onFound(id, j);
      }
    }
  }
}
