#pragma once

#include <cstdint>
#include <functional>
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
// The index holds no signature text: it keeps hashes and reads a signature back from its
// block to confirm a hit, so a large script's index stays a small part of its size.
class BlockLookupIndex {
 public:
  // The begin signature of the block at a rank (its position in the collection), as long as
  // that block is not removed.
  using SignatureOf = std::function<std::string_view(int rank)>;

  // Ranks 0 to count - 1; the views that signatureOf gives for them must all stay valid
  // together while the index is built.
  BlockLookupIndex(int count, SignatureOf signatureOf, const MarkerIndex& markers);

  // A block added after all others: it takes the next rank.
  void Append(std::string_view signature);
  // A deleted block: its rank matches nothing any more.
  void Remove(int rank);

  // The rank of the first matching block, or -1. F must be the first line of a text that
  // starts with a line-start begin marker of `markerLength` characters.
  int FirstMatch(std::string_view firstLine, size_t markerLength) const;

 private:
  // A hash of a piece of a distinct signature; hits are confirmed on the text.
  struct Piece {
    uint32_t hash;
    uint32_t signature;
    bool operator<(const Piece& other) const {
      return hash != other.hash ? hash < other.hash : signature < other.signature;
    }
  };

  void Distinguish(const std::vector<std::string_view>& signatures);
  void IndexPieces(const std::vector<std::string_view>& signatures, const MarkerIndex& markers);
  int FirstContainedIn(std::string_view firstLine) const;
  int FirstContaining(std::string_view firstLine) const;
  int FirstByScan(std::string_view firstLine) const;
  int FirstAppended(std::string_view firstLine) const;
  // The first live rank among signatures whose piece has the hash and equals the text.
  int FirstWithPiece(const std::vector<Piece>& pieces, uint32_t hash, std::string_view text,
                     bool wholeSignature) const;
  // The first live rank with the distinct signature if `matches` holds for its text, or -1.
  int FirstLiveRankIf(uint32_t signature,
                      const std::function<bool(std::string_view)>& matches) const;
  // The first rank with the signature that is not deleted, or -1.
  int FirstLiveRank(uint32_t signature) const;

  SignatureOf signatureOf_;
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
