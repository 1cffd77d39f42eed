/*
 * The constructor reads every signature once, groups equal ones under the first rank that has
 * them, and indexes 32-bit folded hashes of whole CR-ending signatures and of marker-to-CR pieces.
 * FirstMatch picks a route by the shape of the first line, and each hash hit is confirmed by
 * reading the signature back through signatureOf_ at its first live rank. Remove only marks built
 * ranks or drops appended ones, so deleted_, nextSameRank_ and appended_ together decide which
 * rank answers. Appended blocks are consulted only when no built rank matches.
 */
#include "analysis/BlockLookupIndex.h"

#include <algorithm>
#include <numeric>

namespace {

// Multiplier of the rolling hash; the products wrap modulo 2^64 because the arithmetic is
// unsigned.
constexpr uint64_t kHashBase = 0x100000001B3ull;

// The hashes of the stretches text[j, end] for j from end down to 0, in that order: the same
// value as PieceHash of the stretch.
template <typename OnStretch>
void ForEachStretchEndingAt(std::string_view text, size_t end, OnStretch onStretch) {
  uint64_t hash = 0, power = 1;
  // The hash grows from the right: the byte at end weighs 1, the one before it kHashBase, and so
  // on, so widening the stretch one byte to the left costs one step. For "ab\r" the hash is '\r' +
  // 'b'·B + 'a'·B².
  for (size_t j = end + 1; j-- > 0;) {
    hash += static_cast<uint8_t>(text[j]) * power;
    power *= kHashBase;
    // A false return stops the walk, so callers can cut it off at a marker or at a length bound.
    if (!onStretch(j, hash)) return;
  }
}

// The 32 bits of a stretch's hash that the index keeps.
uint32_t Folded(uint64_t hash) {
  // XOR-ing the high half into the low lets both halves affect the kept bits; collisions are
  // tolerated because every hit is checked on the text.
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

uint64_t PieceHash(std::string_view text) {
  uint64_t hash = 0;
  // The stretch starting at 0 is visited last, so the final value is the hash of the whole text;
  // an empty text hashes to 0.
  if (!text.empty())
    ForEachStretchEndingAt(text, text.size() - 1, [&](size_t, uint64_t value) {
      hash = value;
      return true;
    });
  return hash;
}

bool Matches(std::string_view signature, std::string_view firstLine) {
  // Containment in either direction counts as a match.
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

BlockLookupIndex::BlockLookupIndex(int count, SignatureOf signatureOf, const MarkerIndex& markers)
    : signatureOf_(std::move(signatureOf)), deleted_(count, false), rankCount_(count) {
  // All views are gathered before indexing because Distinguish and IndexPieces both read them by
  // rank; this is why they must stay valid together.
  std::vector<std::string_view> signatures(count);
  for (int rank = 0; rank < count; ++rank)
    signatures[rank] = signatureOf_(rank);
  Distinguish(signatures);
  IndexPieces(signatures, markers);
}

// Each distinct signature once, by the first rank that has it, and, by rank, the next rank
// with the same signature.
void BlockLookupIndex::Distinguish(const std::vector<std::string_view>& signatures) {
  std::vector<int> order(signatures.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting by text, then by rank, puts equal signatures next to each other in rank order. Ranks
  // 0,1,2 holding A,B,A sort to 0,2,1, which gives firstRank_ = {0,1} and nextSameRank_[0] = 2.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return signatures[a] != signatures[b] ? signatures[a] < signatures[b] : a < b;
  });
  nextSameRank_.assign(signatures.size(), -1);
  for (size_t i = 0; i < order.size(); ++i) {
    const int rank = order[i];
    if (i > 0 && signatures[order[i - 1]] == signatures[rank]) {
      nextSameRank_[order[i - 1]] = rank;
      continue;
    }
    firstRank_.push_back(rank);
  }
  // A distinct signature's id is its position in firstRank_; pieces refer to signatures by this
  // id.
  firstRank_.shrink_to_fit();
}

void BlockLookupIndex::IndexPieces(const std::vector<std::string_view>& signatures,
                                   const MarkerIndex& markers) {
  // Nearly every signature is one line that starts with its marker: one whole, one piece.
  wholes_.reserve(firstRank_.size());
  pieces_.reserve(firstRank_.size());
  std::vector<size_t> markerStarts;
  for (uint32_t id = 0; id < firstRank_.size(); ++id) {
    const std::string_view signature = signatures[firstRank_[id]];
    // Only CR-ending signatures can equal a stretch that FirstContainedIn hashes, since those
    // stretches end at a CR of the first line.
    if (!signature.empty() && signature.back() == '\r') {
      wholes_.push_back({Folded(PieceHash(signature)), id});
      // wholeLength_ lets FirstContainedIn skip lengths that no whole signature has, and stop once
      // past the longest.
      if (wholeLength_.size() <= signature.size()) wholeLength_.resize(signature.size() + 1);
      wholeLength_[signature.size()] = true;
    } else {
      openEnded_.push_back(id);
    }
    markerStarts.clear();
    markers.LineBegins().ForEachMatch(signature, [&](const TextMatcher::Match& m) {
      if (markerStarts.empty() || markerStarts.back() != m.start) markerStarts.push_back(m.start);
    });
    // Sorted so that upper_bound finds the last marker starting at or before a CR.
    std::sort(markerStarts.begin(), markerStarts.end());
    for (size_t cr = signature.find('\r'); cr != std::string_view::npos;
         cr = signature.find('\r', cr + 1)) {
      // As the stretch widens leftwards from the CR, it meets the marker starts at or before that
      // CR from nearest to farthest, and records a piece at each one.
      auto marker = std::upper_bound(markerStarts.begin(), markerStarts.end(), cr);
      // No marker starts at or before this CR, so it ends no piece.
      if (marker == markerStarts.begin()) continue;
      --marker;
      ForEachStretchEndingAt(signature, cr, [&](size_t j, uint64_t hash) {
        if (j != *marker) return true;
        pieces_.push_back({Folded(hash), id});
        // Stopping at the earliest marker avoids hashing the rest of the signature.
        if (marker == markerStarts.begin()) return false;
        --marker;
        return true;
      });
    }
  }
  // Sorting by hash, then by id, lets FirstWithPiece find a hash with lower_bound and walk its
  // run.
  std::sort(wholes_.begin(), wholes_.end());
  std::sort(pieces_.begin(), pieces_.end());
}

void BlockLookupIndex::Append(std::string_view signature) {
  // Appended ranks only rise, so appended_ stays sorted for Remove's binary search; its text is
  // copied into the index.
  appended_.push_back({rankCount_++, std::string(signature)});
}

void BlockLookupIndex::Remove(int rank) {
  // Built ranks are only marked, which keeps the nextSameRank_ chains whole; FirstLiveRank steps
  // past them.
  if (rank < static_cast<int>(deleted_.size())) {
    deleted_[rank] = true;
    return;
  }
  const auto found = std::lower_bound(appended_.begin(), appended_.end(), rank,
                                      [](const Appended& a, int r) { return a.rank < r; });
  // A rank not present, such as one already removed, leaves the list as it was.
  if (found != appended_.end() && found->rank == rank) appended_.erase(found);
}

int BlockLookupIndex::FirstMatch(std::string_view firstLine, size_t markerLength) const {
  // A first line without its CR, or cut inside its marker: every signature is compared.
  const bool endsWithCr = !firstLine.empty() && firstLine.back() == '\r';
  // A first line without a trailing CR, or shorter than the marker, cannot line up with the hashed
  // pieces, so every distinct signature is compared directly. Otherwise both directions of
  // containment are tried and the lower rank wins.
  const int built = !endsWithCr || firstLine.size() < markerLength
                        ? FirstByScan(firstLine)
                        : Earlier(FirstContainedIn(firstLine), FirstContaining(firstLine));
  // Appended blocks come after every block built from.
  return built >= 0 ? built : FirstAppended(firstLine);
}

int BlockLookupIndex::FirstContainedIn(std::string_view firstLine) const {
  int best = -1;
  // Open-ended signatures have no CR-ending hash, so each one is checked by a substring search.
  for (uint32_t id : openEnded_)
    best = Earlier(best, FirstLiveRankIf(id, [&](std::string_view signature) {
                     return firstLine.find(signature) != std::string_view::npos;
                   }));
  // Stretches of F ending at each of its CRs are hashed leftwards; one equal to a whole signature
  // means that signature lies in F. For F = "actor a\r", the whole signature "a\r" is found at
  // length 2.
  for (size_t cr = firstLine.find('\r'); cr != std::string_view::npos;
       cr = firstLine.find('\r', cr + 1))
    ForEachStretchEndingAt(firstLine, cr, [&](size_t j, uint64_t hash) {
      const size_t length = cr + 1 - j;
      // Stretches only grow, so once one is longer than every whole signature, none after it can
      // match.
      if (length >= wholeLength_.size()) return false;
      if (wholeLength_[length])
        best =
            Earlier(best, FirstWithPiece(wholes_, Folded(hash), firstLine.substr(j, length), true));
      return true;
    });
  return best;
}

int BlockLookupIndex::FirstContaining(std::string_view firstLine) const {
  // F starts with a marker and ends with a CR, so a signature holding F has an indexed piece equal
  // to all of F.
  return FirstWithPiece(pieces_, Folded(PieceHash(firstLine)), firstLine, false);
}

int BlockLookupIndex::FirstWithPiece(const std::vector<Piece>& pieces, uint32_t hash,
                                     std::string_view text, bool wholeSignature) const {
  int best = -1;
  // Piece{hash, 0} sorts first among its hash, so the walk starts at the start of that hash's run.
  for (auto piece = std::lower_bound(pieces.begin(), pieces.end(), Piece{hash, 0});
       piece != pieces.end() && piece->hash == hash; ++piece)
    best = Earlier(best, FirstLiveRankIf(piece->signature, [&](std::string_view signature) {
                     return wholeSignature ? signature == text
                                           : signature.find(text) != std::string_view::npos;
                   }));
  return best;
}

int BlockLookupIndex::FirstByScan(std::string_view firstLine) const {
  int best = -1;
  for (uint32_t id = 0; id < firstRank_.size(); ++id)
    best = Earlier(best, FirstLiveRankIf(id, [&](std::string_view signature) {
                     return Matches(signature, firstLine);
                   }));
  return best;
}

int BlockLookupIndex::FirstAppended(std::string_view firstLine) const {
  // appended_ is in rank order, so the first match is the earliest appended rank.
  for (const Appended& block : appended_)
    if (Matches(block.signature, firstLine)) return block.rank;
  return -1;
}

int BlockLookupIndex::FirstLiveRank(uint32_t signature) const {
  int rank = firstRank_[signature];
  // Follows the chain of equal signatures past deleted ranks; the result is -1 when all of them
  // are deleted.
  while (rank >= 0 && deleted_[rank])
    rank = nextSameRank_[rank];
  return rank;
}

int BlockLookupIndex::FirstLiveRankIf(uint32_t signature,
                                      const std::function<bool(std::string_view)>& matches) const {
  const int rank = FirstLiveRank(signature);
  // Only the first live rank is tested: later ranks share its text, so they would match too but
  // rank later.
  return rank >= 0 && matches(signatureOf_(rank)) ? rank : -1;
}
