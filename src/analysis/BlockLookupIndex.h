#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/MarkerIndex.h"

// Answers, for the first line F of a block found in the text, which known block is the first
// (in collection order) whose begin signature contains F or is contained in F, exactly.
// Built for a set of signatures; blocks added after them (Append) and deleted blocks (Remove)
// are followed without building again, so a lookup that adds a block stays cheap.
//
// A first line ends with the CR of its line break, so containment nearly always lines up
// CRs, and hashed pieces that end at a CR answer it:
// - a signature contained in F ends at a CR of F: every stretch of F that ends at one of its
//   CRs is looked up among the whole signatures;
// - F contained in a signature starts where a begin marker starts in it (F starts with one)
//   and ends at one of its CRs: those pieces of every signature are kept.
// Signatures and first lines that end without a CR are rare (a block without a line break);
// they are compared one by one, as are the few signatures appended after the build.
// The signatures are held once, end to end in one string, so a large script's index stays
// a small part of its size.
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
  struct Piece {
    uint64_t hash;
    uint32_t signature;
    bool operator<(const Piece& other) const {
      return hash != other.hash ? hash < other.hash : signature < other.signature;
    }
  };

  void Distinguish(const std::vector<std::string_view>& signatures);
  void IndexPieces(const MarkerIndex& markers);
  std::string_view Signature(uint32_t id) const {
    return std::string_view(text_).substr(start_[id], start_[id + 1] - start_[id]);
  }
  int FirstContainedIn(std::string_view firstLine) const;
  int FirstContaining(std::string_view firstLine) const;
  int FirstByScan(std::string_view firstLine) const;
  int FirstAppended(std::string_view firstLine) const;
  // The first live rank among signatures whose piece has the hash and equals the text.
  int FirstWithPiece(const std::vector<Piece>& pieces, uint64_t hash, std::string_view text,
                     bool wholeSignature) const;
  // The first rank with the signature that is not deleted, or -1.
  int FirstLiveRank(uint32_t signature) const;

  std::string text_;                 // the distinct signatures end to end
  std::vector<uint32_t> start_;      // by distinct signature, and the end of the last
  std::vector<int> firstRank_;       // by distinct signature
  std::vector<int> nextSameRank_;    // by rank: the next rank with the same signature, or -1
  std::vector<bool> deleted_;        // by rank, for the ranks built from
  std::vector<Piece> wholes_;        // signatures ending with a CR, by hash
  std::vector<bool> wholeLength_;    // by length: some signature in wholes_ has it
  std::vector<Piece> pieces_;        // marker-to-CR pieces of signatures, by hash
  std::vector<uint32_t> openEnded_;  // signatures that do not end with a CR
  struct Appended {
    int rank;
    std::string signature;
  };
  std::vector<Appended> appended_;  // by rank; deleted ones are dropped
  int rankCount_ = 0;               // built from and appended
};
