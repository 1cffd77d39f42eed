#include "analysis/BlockLookupIndex.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace {

// The distinct signatures, each with the first rank that has it.
std::vector<std::string> Distinct(const std::vector<std::string_view>& signatures,
                                  std::vector<int>& firstRank) {
  std::unordered_map<std::string_view, int> seen;
  std::vector<std::string> distinct;
  for (size_t rank = 0; rank < signatures.size(); ++rank)
    if (seen.emplace(signatures[rank], static_cast<int>(distinct.size())).second) {
      distinct.emplace_back(signatures[rank]);
      firstRank.push_back(static_cast<int>(rank));
    }
  return distinct;
}

}  // namespace

BlockLookupIndex::BlockLookupIndex(const std::vector<std::string_view>& signatures,
                                   const MarkerIndex& markers)
    : distinct_(Distinct(signatures, firstRank_)), contained_(distinct_, false) {
  for (size_t id = 0; id < distinct_.size(); ++id) {
    size_t lastOffset = std::string::npos;
    markers.LineBegins().ForEachMatch(distinct_[id], [&](const TextMatcher::Match& m) {
      if (m.start == lastOffset) return;
      lastOffset = m.start;
      tails_.push_back({static_cast<int>(id), m.start});
    });
  }
  auto text = [this](const Tail& tail) {
    return std::string_view(distinct_[tail.signature]).substr(tail.offset);
  };
  std::sort(tails_.begin(), tails_.end(),
            [&](const Tail& a, const Tail& b) { return text(a) < text(b); });
  rankTable_.emplace_back();
  for (const Tail& tail : tails_)
    rankTable_[0].push_back(firstRank_[tail.signature]);
  for (size_t width = 2; width <= tails_.size(); width *= 2) {
    const std::vector<int>& below = rankTable_.back();
    std::vector<int> level(tails_.size() - width + 1);
    for (size_t i = 0; i < level.size(); ++i)
      level[i] = std::min(below[i], below[i + width / 2]);
    rankTable_.push_back(std::move(level));
  }
}

int BlockLookupIndex::FirstMatch(std::string_view firstLine, size_t markerLength) const {
  const int contained = FirstContainedIn(firstLine);
  const int containing = firstLine.size() < markerLength ? FirstContainingByScan(firstLine)
                                                         : FirstContaining(firstLine);
  if (contained < 0) return containing;
  if (containing < 0) return contained;
  return std::min(contained, containing);
}

int BlockLookupIndex::FirstContainedIn(std::string_view firstLine) const {
  int best = -1;
  contained_.ForEachOccurrence(firstLine, [&](int id, size_t) {
    if (best < 0 || firstRank_[id] < best) best = firstRank_[id];
  });
  return best;
}

int BlockLookupIndex::FirstContaining(std::string_view firstLine) const {
  auto prefix = [&](const Tail& tail) {
    return std::string_view(distinct_[tail.signature]).substr(tail.offset, firstLine.size());
  };
  const auto from = std::partition_point(tails_.begin(), tails_.end(),
                                         [&](const Tail& t) { return prefix(t) < firstLine; });
  const auto to = std::partition_point(from, tails_.end(),
                                       [&](const Tail& t) { return prefix(t) == firstLine; });
  if (from == to) return -1;
  return SmallestRank(from - tails_.begin(), to - tails_.begin());
}

int BlockLookupIndex::FirstContainingByScan(std::string_view firstLine) const {
  int best = -1;
  for (size_t id = 0; id < distinct_.size(); ++id)
    if (distinct_[id].find(firstLine) != std::string::npos && (best < 0 || firstRank_[id] < best))
      best = firstRank_[id];
  return best;
}

int BlockLookupIndex::SmallestRank(size_t from, size_t to) const {
  const size_t level = std::bit_width(to - from) - 1;
  return std::min(rankTable_[level][from], rankTable_[level][to - (size_t{1} << level)]);
}
