#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CBlock.h"
#include "analysis/CKeyWord.h"
#include "definition/CDefinition.h"
#include "definition/CObjectCollection.h"
#include "definition/Event.h"

class MarkerIndex;
class KeywordIndex;
class BlockLookupIndex;
class DocumentText;
class LentTexts;

// A document's script knowledge: splits the text into blocks by the definition's structures
// (Parse), keeps them in line with the text (CleanUpBlocks), finds primitive names
// (ParseKeyWords) and the block under a position (GetObjectAtPos).
//
// Positions are 1-based; the text is bytes with CR LF line breaks. Each operation reads the
// text a bounded number of times: the markers and names are searched with automata built
// from the definition (rebuilt when the definition changes), and the lookup keeps an index
// of the blocks' first lines (rebuilt when blocks or their first lines change).
class CParser {
 public:
  CParser();
  ~CParser();
  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;

  // The vocabulary, not owned: it must outlive the parser or be replaced before.
  CDefinition* Definition() const { return definition_; }
  void SetDefinition(CDefinition* definition) { definition_ = definition; }

  // The blocks found. Every block added gets the parser as its Parent; a block added from
  // outside raises BlockAdded.
  CObjectCollection<CBlock>& Blocks() { return m_oBlocks; }

  // Set while Parse, ParseKeyWords or GetObjectAtPos (Loading) runs.
  bool IsLoading() const { return isLoading_; }
  // Set while Parse or ParseKeyWords runs.
  bool IsParsing() const { return isParsing_; }

  // Finds the blocks of the text, after clearing Blocks unless addToExisting. Failures are
  // reported (ReportFailure) and end the parse without ParseComplete. A Parse started from
  // a handler of this parser's events while it parses does nothing.
  void Parse(std::string_view text, bool addToExisting = false);

  // Brings the blocks in line with the document's whole current text: each block is found
  // again by its first line and takes its new text, or is deleted.
  void CleanUpBlocks(std::string_view text);

  // The document whose text this parser reads, when it has one: Parse and CleanUpBlocks given
  // that very text (the document's view of it, not a copy) make blocks that refer to its
  // bytes instead of copying them. The document must report each change before it happens
  // (DocumentChanging). Sharing another document or none first gives every block a copy.
  void ShareDocument(const DocumentText* document);
  void DocumentChanging(size_t position, size_t removed, size_t inserted);

  // Every occurrence of a primitive name in the text, in text order, without overlaps.
  CObjectCollection<CKeyWord> ParseKeyWords(std::string_view text);

  // The block that contains the 1-based position of the document text, or null. A block
  // found there that Blocks does not hold yet is added, and the blocks are cleaned up: at
  // once, or through the clean-up scheduler when one is set.
  //
  // Apart from that clean-up, the lookup reads no more than kLookupReach characters on either
  // side of the position: with a scheduler set, a caller may pass just that stretch of the
  // document (the position counted in it) and get the same answer.
  std::shared_ptr<CBlock> GetObjectAtPos(std::string_view text, long position);
  static constexpr long kLookupReach = 32767;

  // Asked to arrange a CleanUpBlocks with the whole text after a lookup added a block. An
  // editor runs it once typing pauses: typing on a block's first line adds a block per key,
  // and a pass over a multi-megabyte text per key would make typing stall.
  void SetCleanUpScheduler(std::function<void()> schedule) {
    scheduleCleanUp_ = std::move(schedule);
  }

  // Called by a block of this parser whose first line changed: the lookup index built over
  // the first lines is then built again.
  void NoteSignatureChange() { ++signatureChanges_; }

  // Before each search for the next block: the search start in the text preceded by CR LF
  // (1-based), and the text's length.
  Event<long, long> ParseProgress;
  Event<> ParseComplete;
  Event<CBlock&> BlockAdded;
  // The deleted block's Index.
  Event<int> BlockDeleted;

 private:
  const MarkerIndex& Markers();
  const KeywordIndex& Keywords();
  const BlockLookupIndex& Lookup();
  void FindBlocks(std::string_view text);
  // Whether the text is the shared document's own view of its text.
  bool IsSharedDocument(std::string_view text) const;
  // Gives the block text.substr(start, length): lent from the shared document when the text's
  // first character is at documentOffset in it, else copied.
  void SetBlockText(CBlock& block, std::string_view text, size_t start, size_t length,
                    std::optional<long> documentOffset);
  std::shared_ptr<CBlock> MakeFoundBlock(const std::shared_ptr<CToken>& begin,
                                         std::string_view text, size_t start, size_t length,
                                         bool endMissing, std::optional<long> documentOffset);
  void AddLookedUpBlock(const std::shared_ptr<CBlock>& block);
  void OnBlockDeleted(int index);

  CDefinition* definition_ = nullptr;
  // Before the blocks, so that it outlives them.
  std::unique_ptr<LentTexts> loans_;
  CObjectCollection<CBlock> m_oBlocks;
  bool isLoading_ = false;
  bool isParsing_ = false;

  std::unique_ptr<MarkerIndex> markers_;
  std::unique_ptr<KeywordIndex> keywords_;
  // The lookup index, the Index of the block at each of its ranks, and the state of the
  // collection it answers for. A lookup's own addition and every deletion keep it in step; any
  // other change has it built again by the next lookup.
  std::unique_ptr<BlockLookupIndex> lookup_;
  std::vector<int> lookupIndexes_;
  std::shared_ptr<CBlock> LookupBlock(int rank) const {
    return m_oBlocks.Peek(lookupIndexes_[rank]);
  }
  struct LookupKey {
    uint64_t blockChanges = 0;
    int blockCount = 0;
    uint64_t signatureChanges = 0;
    uint64_t markerBuilds = 0;
    bool operator==(const LookupKey&) const = default;
  } lookupKey_;
  LookupKey CurrentLookupKey() const {
    return {blockChanges_, m_oBlocks.Count(), signatureChanges_, markerBuilds_};
  }
  std::function<void()> scheduleCleanUp_;
  uint64_t blockChanges_ = 0;  // additions, deletions and clearings of Blocks
  uint64_t markerBuilds_ = 0;
  uint64_t signatureChanges_ = 0;  // of first lines of blocks held
};
