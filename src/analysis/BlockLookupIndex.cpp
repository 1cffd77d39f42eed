#include "analysis/BlockLookupIndex.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The distinct signatures, each with the first rank that has it; by rank, the next rank that
// has the same signature.
std::vector<std::string> Distinct(const std::vector<std::string_view>& signatures,
                                  std::vector<int>& firstRank, std::vector<int>& nextSameRank) {
  std::unordered_map<std::string_view, int> seen;
  std::vector<std::string> distinct;
  std::vector<int> lastRank;
  nextSameRank.assign(signatures.size(), -1);
  for (size_t rank = 0; rank < signatures.size(); ++rank) {
    const auto [entry, added] = seen.emplace(signatures[rank], static_cast<int>(distinct.size()));
    if (added) {
      distinct.emplace_back(signatures[rank]);
      firstRank.push_back(static_cast<int>(rank));
      lastRank.push_back(static_cast<int>(rank));
    } else {
      nextSameRank[lastRank[entry->second]] = static_cast<int>(rank);
      lastRank[entry->second] = static_cast<int>(rank);
    }
  }
  return distinct;
}

bool Matches(std::string_view signature, std::string_view firstLine) {
  return signature.find(firstLine) != std::string_view::npos ||
         firstLine.find(signature) != std::string_view::npos;
}

// The smaller of two ranks where -1 means none.
int Earlier(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

}  // namespace

BlockLookupIndex::BlockLookupIndex(const std::vector<std::string_view>& signatures,
                                   const MarkerIndex& markers)
    : distinct_(Distinct(signatures, firstRank_, nextSameRank_)),
      deleted_(signatures.size(), false),
      contained_(distinct_, false),
      rankCount_(static_cast<int>(signatures.size())) {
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
  tailRank_.reserve(tails_.size());
  for (size_t i = 0; i < tails_.size(); ++i) {
    tailRank_.push_back(firstRank_[tails_[i].signature]);
    if (i % kRun == 0)
      runMinimum_.push_back(tailRank_.back());
    else
      runMinimum_.back() = std::min(runMinimum_.back(), tailRank_.back());
  }
}

void BlockLookupIndex::Append(std::string_view signature) {
  appended_.push_back({rankCount_++, std::string(signature)});
}

void BlockLookupIndex::Remove(int rank) {
  if (rank < static_cast<int>(deleted_.size())) {
    deleted_[rank] = true;
    return;
  }
  const auto found = std::lower_bound(appended_.begin(), appended_.end(), rank,
                                      [](const Appended& a, int r) { return a.rank < r; });
  if (found != appended_.end() && found->rank == rank) appended_.erase(found);
}

int BlockLookupIndex::FirstMatch(std::string_view firstLine, size_t markerLength) const {
  const int containing = firstLine.size() < markerLength ? FirstContainingByScan(firstLine)
                                                         : FirstContaining(firstLine);
  const int built = Earlier(FirstContainedIn(firstLine), containing);
  // Appended blocks come after every block built from.
  return built >= 0 ? built : FirstAppended(firstLine);
}

int BlockLookupIndex::FirstContainedIn(std::string_view firstLine) const {
  int best = -1;
  contained_.ForEachOccurrence(firstLine,
                               [&](int id, size_t) { best = Earlier(best, FirstLiveRank(id)); });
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
  const int smallest = SmallestRank(from - tails_.begin(), to - tails_.begin());
  if (!deleted_[smallest]) return smallest;
  // The first block with such a signature is gone: look at each signature of the range.
  int best = -1;
  for (auto tail = from; tail != to; ++tail)
    best = Earlier(best, FirstLiveRank(tail->signature));
  return best;
}

int BlockLookupIndex::FirstContainingByScan(std::string_view firstLine) const {
  int best = -1;
  for (size_t id = 0; id < distinct_.size(); ++id)
    if (distinct_[id].find(firstLine) != std::string::npos)
      best = Earlier(best, FirstLiveRank(static_cast<int>(id)));
  return best;
}

int BlockLookupIndex::FirstAppended(std::string_view firstLine) const {
  for (const Appended& block : appended_)
    if (Matches(block.signature, firstLine)) return block.rank;
  return -1;
}

int BlockLookupIndex::SmallestRank(size_t from, size_t to) const {
  int smallest = tailRank_[from];
  while (from < to && from % kRun != 0)
    smallest = std::min(smallest, tailRank_[from++]);
  for (; from + kRun <= to; from += kRun)
    smallest = std::min(smallest, runMinimum_[from / kRun]);
  for (; from < to; ++from)
    smallest = std::min(smallest, tailRank_[from]);
  return smallest;
}

int BlockLookupIndex::FirstLiveRank(int signature) const {
  int rank = firstRank_[signature];
  while (rank >= 0 && deleted_[rank])
    rank = nextSameRank_[rank];
  return rank;
}
