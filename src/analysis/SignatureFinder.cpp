/*
 * Builds the tables that ForEachOccurrence scans with. Signatures are split into empty ones, ones
 * without a CR, which go to a TextMatcher, and ones with a CR. For the last group, the head up to
 * and including the first CR is hashed, sorted by key and entered into a two-bit filter.
 */
#include "analysis/SignatureFinder.h"

#include <algorithm>
#include <bit>

#include "core/ModString.h"

SignatureFinder::SignatureFinder(std::vector<std::string_view> signatures, bool ignoreCase)
    : signatures_(std::move(signatures)) {
  // With ignoreCase each byte folds to upper case, otherwise to itself; hashing and SameText both
  // use Fold, so they agree.
  for (int b = 0; b < 256; ++b)
    fold_[b] = ignoreCase ? static_cast<uint8_t>(UpperCase(static_cast<char>(b)))
                          : static_cast<uint8_t>(b);
  constexpr uint64_t kBase = 0x100000001B3ull;
  std::vector<TextMatcher::Pattern> crFreePatterns;
  headLength_.assign(signatures_.size(), 0);
  for (size_t id = 0; id < signatures_.size(); ++id) {
    const std::string_view signature = signatures_[id];
    const size_t cr = signature.find('\r');
    if (signature.empty()) {
      empty_.push_back(static_cast<int>(id));
    } else if (cr == std::string_view::npos) {
      crFree_.push_back(static_cast<int>(id));
      crFreePatterns.push_back({std::string(signature), ignoreCase});
    } else {
      // The head keeps its CR: for "ab\rcd" it is "ab\r", hashed as a·B² + b·B + CR, the same sum
      // the scan builds backwards from a CR in the text.
      const size_t length = cr + 1;
      uint64_t hash = 0;
      for (size_t i = 0; i < length; ++i)
        hash = hash * kBase + Fold(signature[i]);
      byHead_.push_back({Key(hash, length), static_cast<int>(id)});
      headLength_[id] = static_cast<uint32_t>(length);
      longestHead_ = std::max(longestHead_, length);
      startsHead_[Fold(signature[0])] = true;
    }
  }
  std::sort(byHead_.begin(), byHead_.end());
  // At least 64 words, rounded to a power of two so a key can be masked to a bit: 1000 heads give
  // 512 words, or 32768 bits.
  headFilter_.assign(std::bit_ceil(std::max<size_t>(byHead_.size() / 2, 64)), 0);
  for (const Head& head : byHead_)
    for (uint32_t bit : {head.key, SecondBit(head.key)}) {
      bit &= headFilter_.size() * 64 - 1;
      headFilter_[bit / 64] |= uint64_t{1} << (bit % 64);
    }
  headLengthUsed_.assign(longestHead_ + 1, 0);
  for (size_t id = 0; id < signatures_.size(); ++id)
    if (headLength_[id] > 0) headLengthUsed_[headLength_[id]] = 1;
  // Patterns were listed in crFree_'s order, so a match's pattern number maps back through
  // crFree_.
  crFreeMatcher_ = TextMatcher(std::move(crFreePatterns));
}

bool SignatureFinder::SameText(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

uint32_t SignatureFinder::Key(uint64_t hash, size_t length) {
  // Mixing in the length separates heads with equal hashes but different lengths; the high half is
  // folded into the low 32 bits.
  const uint64_t mixed = hash ^ (static_cast<uint64_t>(length) * 0x9E3779B97F4A7C15ull);
  return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}
