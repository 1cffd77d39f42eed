#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CBlock.h"
#include "analysis/CKeyWord.h"
#include "analysis/ChangedStretch.h"
#include "analysis/DocumentText.h"
#include "analysis/PositionList.h"
#include "analysis/ScriptLexer.h"
#include "core/TextEdit.h"
#include "definition/CDefinition.h"
#include "definition/CObjectCollection.h"
#include "definition/Event.h"

class MarkerIndex;
class KeywordIndex;
struct TextWindow;

// A document's script knowledge: the blocks its text holds by the definition's structures,
// the quiet stretches (comments, text) that hold no words of the language, and the keywords.
//
// Every block knows its place in the document. Blocks follow the document's changes at once
// (DocumentChanging moves them with the text); CleanUpBlocks then reads again only what the
// changes can have altered, so that the blocks are always those a fresh Parse of the whole
// text would give, in text order, and blocks that did not change keep their identity.
//
// Positions are 0-based byte positions; the text has CR LF line breaks. A block's begin marker
// counts only where it stands as a word of its own at a line start outside quiet stretches;
// its end marker only as a word outside quiet stretches.
class CParser {
 public:
  CParser();
  ~CParser();
  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;

  // The vocabulary, not owned: it must outlive the parser or be replaced before.
  CDefinition* Definition() const { return definition_; }
  void SetDefinition(CDefinition* definition) { definition_ = definition; }

  // The blocks, in text order. They change only with the text: a block is added or removed by
  // inserting or deleting its text.
  const CObjectCollection<CBlock>& Blocks() const { return m_oBlocks; }

  // Set while Parse or ParseKeyWords runs.
  bool IsLoading() const { return isLoading_; }
  bool IsParsing() const { return isParsing_; }

  // The document whose text the parser reads, not owned (nullptr: the parser's own text).
  // The document must report each change before it happens (DocumentChanging).
  void ShareDocument(const DocumentText* document);
  const DocumentText& Document() const { return *document_; }

  // Finds the blocks of the whole document anew. Failures are reported (ReportFailure) and
  // end the parse without ParseComplete.
  void Parse();
  // Takes the text as the parser's own document (no document is shared then) and parses it.
  void Parse(std::string text);

  // Before `removed` characters at `position` make way for `inserted` ones: the blocks and
  // quiet stretches move with the text at once; what the change can have altered is read
  // again by CleanUpBlocks.
  void DocumentChanging(size_t position, size_t removed, size_t inserted);
  // After a group of changes made at once (a Replace All, a re-indentation, their undo): the
  // blocks move with each change; the lexing and the clean-up take the group as one stretch,
  // which they would read again anyway.
  void DocumentChangedMany(const std::vector<TextChange>& changes);
  bool NeedsCleanUp() const;
  // Brings the blocks in line with the current text, reading again only what changed since
  // the last Parse or clean-up. Blocks that go raise BlockDeleted, new ones BlockAdded, kept
  // ones whose text may have changed BlockChanged.
  void CleanUpBlocks();

  // Every primitive name in a text of its own (lexed by itself), in text order.
  CObjectCollection<CKeyWord> ParseKeyWords(std::string_view text);
  // The keywords of the document that lie in [start, end): onKeyword(start, length, primitive).
  void ForEachKeyword(
      size_t start, size_t end,
      const std::function<void(size_t, size_t, const std::shared_ptr<CPrimitive>&)>& onKeyword);

  // The block that holds the 1-based position's character (the editor passes its caret
  // position plus 1, so the block of the character after the caret), or null.
  std::shared_ptr<CBlock> GetObjectAtPos(long position) const;

  // Where a block of this parser lies in the document: [start, end). Between a change and
  // the clean-up after it a place may be off by what the change did.
  struct Place {
    size_t start = 0;
    size_t end = 0;
  };
  Place PlaceOf(const CBlock& block) const;
  // The blocks that overlap [start, end), in text order: onBlock(block, place).
  void ForEachBlockIn(size_t start, size_t end,
                      const std::function<void(const CBlock&, Place)>& onBlock) const;
  // The quiet stretches, lexed up to the document's current text.
  const ScriptLexer& Lexer();

  // --- Places for folding and brace matching
  // The first block that ends after `position` (the one holding it, or the next), or none.
  std::optional<Place> PlaceAfter(size_t position) const;
  // The stretch around `position` that crosses no block boundary: the place of the block that
  // holds it, else the gap between the blocks before and after it.
  Place StretchAround(size_t position) const;
  // --- End of places for folding and brace matching

  // Raised by Parse before each search for the next block: the search start and the text's
  // length.
  Event<long, long> ParseProgress;
  Event<> ParseComplete;
  Event<CBlock&> BlockAdded;
  // The deleted block's Index.
  Event<int> BlockDeleted;
  // A block kept by a clean-up whose text (and so its name or problems) may have changed.
  Event<CBlock&> BlockChanged;
  // What the parser says about [start, end) of the text changed: its blocks or quiet stretches.
  Event<size_t, size_t> RegionChanged;

 private:
  friend class CBlock;
  struct Found;

  const MarkerIndex& Markers();
  const KeywordIndex& Keywords();
  // The text of a placed block: valid until the document changes or is read again.
  std::string_view PlacedText(const CBlock& block) const;
  void SyncLexer();
  // The blocks of the window's text from `from` on, each handed to onBlock until it returns
  // false; false when the window ran out of text before an answer was sure.
  bool FindBlocks(const TextWindow& window, size_t from,
                  const std::function<bool(const Found&)>& onBlock);
  void CountBraces(CBlock& block) const;
  // The blocks [first, last) of the text order give way to the found ones (in text order);
  // a found block with the structure and start of an old one keeps the old block.
  void SpliceBlocks(size_t first, size_t last, const std::vector<Found>& found);
  std::shared_ptr<CBlock> MakeBlock(const Found& found);
  // The rank of the block that starts at `position`, or none.
  size_t BlockStartingAt(size_t position) const;
  // Every block leaves its place; blocks that someone still holds keep a copy of their text.
  void UnplaceAll(bool forgetParser);

  CDefinition* definition_ = nullptr;
  StringText ownText_;
  const DocumentText* document_ = &ownText_;
  CObjectCollection<CBlock> m_oBlocks;
  bool isLoading_ = false;
  bool isParsing_ = false;

  ScriptLexer lexer_;
  // Two positions per block (start, end), and the blocks, in text order.
  PositionList places_;
  std::vector<CBlock*> order_;
  // What changed since the blocks were last read.
  ChangedStretch dirty_;

  std::unique_ptr<MarkerIndex> markers_;
  std::unique_ptr<KeywordIndex> keywords_;
};
