#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/MarkerIndex.h"
#include "analysis/SignatureFinder.h"

// Answers, for the first line F of a block found in the text, which known block is the first
// (in collection order) whose begin signature contains F or is contained in F, exactly.
// Built for a set of signatures; blocks added after them (Append) and deleted blocks (Remove)
// are followed without building again, so a lookup that adds a block stays cheap.
//
// Signatures contained in F: a SignatureFinder pass over F. Signatures that contain F: F
// starts with a begin marker that must start a line, so where F occurs in a signature, such
// a marker occurs too; the signature's tails from each such marker are kept sorted, and the
// tails that begin with F form one range, whose smallest block rank the minima of runs of
// tails give.
// Appended signatures are few and are compared one by one.
class BlockLookupIndex {
 public:
  // signatures[rank]: the begin signature of the block at that position in the collection.
  BlockLookupIndex(const std::vector<std::string_view>& signatures, const MarkerIndex& markers);

  // A block added after all others: it takes the next rank.
  void Append(std::string_view signature);
  // A deleted block: its rank matches nothing any more.
  void Remove(int rank);

  // The rank of the first matching block, or -1. F must be the first line of a text that
  // starts with a line-start begin marker of `markerLength` characters.
  int FirstMatch(std::string_view firstLine, size_t markerLength) const;

 private:
  int FirstContainedIn(std::string_view firstLine) const;
  int FirstContaining(std::string_view firstLine) const;
  // For a first line cut inside its marker (a marker that holds CR LF): every signature.
  int FirstContainingByScan(std::string_view firstLine) const;
  int FirstAppended(std::string_view firstLine) const;
  int SmallestRank(size_t from, size_t to) const;
  // The first rank with the signature that is not deleted, or -1.
  int FirstLiveRank(int signature) const;

  std::vector<int> firstRank_;         // by distinct signature (filled with distinct_)
  std::vector<int> nextSameRank_;      // by rank: the next rank with the same signature, or -1
  std::vector<std::string> distinct_;  // each signature once
  std::vector<bool> deleted_;          // by rank, for the ranks built from
  SignatureFinder contained_;
  struct Tail {
    int signature;
    size_t offset;
  };
  std::vector<Tail> tails_;      // sorted by text
  std::vector<int> tailRank_;    // by tail: the first rank with its signature
  std::vector<int> runMinimum_;  // by run of kRun tails: the smallest of their ranks
  static constexpr size_t kRun = 64;
  struct Appended {
    int rank;
    std::string signature;
  };
  std::vector<Appended> appended_;  // by rank; deleted ones are dropped
  int rankCount_ = 0;               // built from and appended
};
