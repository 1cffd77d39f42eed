#include "analysis/CParser.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "analysis/KeywordIndex.h"
#include "analysis/MarkerIndex.h"
#include "analysis/TextWindow.h"
#include "definition/FailureReport.h"

namespace {

// The number shown with a failure that ends a parse unexpectedly.
constexpr int kFailureInternal = 51;

// A stretch is first read again with this much text after the change, then twice as much each
// time the search runs out of text before its answer is sure.
constexpr size_t kFirstParseReach = size_t(1) << 14;

// Blocks found by a whole parse join the collection this many at a time.
constexpr size_t kParseBatch = 4096;

constexpr size_t kNone = static_cast<size_t>(-1);

const CDefinition& EmptyDefinition() {
  static const CDefinition empty;
  return empty;
}

// Sets flags for the length of an operation and gives them back their old values after it,
// also when it fails.
class FlagScope {
 public:
  FlagScope(bool& first, bool* second = nullptr)
      : first_(first), second_(second), oldFirst_(first), oldSecond_(second && *second) {
    first_ = true;
    if (second_) *second_ = true;
  }
  ~FlagScope() {
    first_ = oldFirst_;
    if (second_) *second_ = oldSecond_;
  }

 private:
  bool& first_;
  bool* second_;
  bool oldFirst_, oldSecond_;
};

}  // namespace

// A block found in the text: [start, end) of the document, opened by `token`.
struct CParser::Found {
  size_t start;
  size_t end;
  std::shared_ptr<CToken> token;
  bool endMissing;
};

CParser::CParser() {
  m_oBlocks.SetParent(this);
  m_oBlocks.ItemAdded.Connect([this](CBlock& block) { BlockAdded(block); });
  m_oBlocks.ItemDeleted.Connect([this](int index) { BlockDeleted(index); });
}

CParser::~CParser() {
  UnplaceAll(true);
}

void CParser::ShareDocument(const DocumentText* document) {
  UnplaceAll(false);
  m_oBlocks.Clear();
  places_.Clear();
  order_.clear();
  document_ = document ? document : &ownText_;
  lexer_.Lex(*document_);
  dirty_ = {};
}

void CParser::UnplaceAll(bool forgetParser) {
  for (const auto& block : m_oBlocks) {
    if (!block->IsPlaced()) continue;
    if (block.use_count() > 1) block->StoreText(std::string(PlacedText(*block)));
    block->rank_ = CBlock::kUnplaced;
    if (forgetParser) block->parent_ = nullptr;
  }
}

const MarkerIndex& CParser::Markers() {
  const CDefinition& vocabulary = definition_ ? *definition_ : EmptyDefinition();
  if (!markers_ || !markers_->IsCurrent(vocabulary))
    markers_ = std::make_unique<MarkerIndex>(vocabulary);
  return *markers_;
}

const KeywordIndex& CParser::Keywords() {
  const CDefinition& vocabulary = definition_ ? *definition_ : EmptyDefinition();
  if (!keywords_ || !keywords_->IsCurrent(vocabulary))
    keywords_ = std::make_unique<KeywordIndex>(vocabulary);
  return *keywords_;
}

// --- Whole parse

void CParser::Parse(std::string text) {
  ShareDocument(nullptr);
  ownText_.Text() = std::move(text);
  Parse();
}

void CParser::Parse() {
  if (isParsing_) return;
  {
    FlagScope scope(isLoading_, &isParsing_);
    try {
      UnplaceAll(false);
      m_oBlocks.Clear();
      places_.Clear();
      order_.clear();
      dirty_ = {};
      lexer_.Lex(*document_);
      const TextWindow window = ReadWindow(*document_, 0, document_->Length());
      const long length = long(window.text.size());
      ParseProgress(1, length);
      // Blocks join in batches, so that what a batch needs in passing stays small.
      std::vector<Found> found;
      auto addFound = [&] {
        SpliceBlocks(order_.size(), order_.size(), found);
        found.clear();
      };
      FindBlocks(window, 0, [&](const Found& block) {
        found.push_back(block);
        ParseProgress(long(block.end) + 1, length);
        if (found.size() == kParseBatch) addFound();
        return true;
      });
      addFound();
    } catch (const std::invalid_argument&) {
      return;
    } catch (const std::exception& failure) {
      ReportFailure(kFailureInternal, failure.what());
      return;
    }
  }
  ParseComplete();
}

// Begin markers are searched from `from` (in the window) on; each block's end marker after its
// begin marker. A marker whose judgement needs text beyond the window leaves the answer open.
bool CParser::FindBlocks(const TextWindow& window, size_t from,
                         const std::function<bool(const Found&)>& onBlock) {
  const MarkerIndex& markers = Markers();
  const std::string_view text = window.text;
  const bool lineStartAtBase = IsAtLineStart(*document_, window.base);
  size_t unsure = kNone;  // the first match whose judgement needs more text
  auto judged = [&](const TextMatcher::Match& match, size_t length, bool atLineStart) {
    if (window.NeedsByteAfter(match.start, length)) {
      unsure = std::min(unsure, match.start);
      return false;
    }
    const size_t start = window.base + match.start;
    return window.IsWholeWord(match.start, length) && !lexer_.AnyQuietIn(start, start + length) &&
           (!atLineStart || IsAtLineStart(window, match.start, lineStartAtBase) ||
            IsAtLineStartPastComments(*document_, lexer_, start));
  };
  // The answer of a scan is sure when no unsure match comes before it.
  auto sure = [&](bool found, const TextMatcher::Match& match) {
    return unsure == kNone || (found && match.start < unsure);
  };

  TextMatcher::Scanner beginScan(markers.LineBegins(), text, from);
  std::vector<std::optional<TextMatcher::Scanner>> endScans(markers.GroupCount());
  for (size_t position = from;;) {
    unsure = kNone;
    beginScan.Restart(position);
    TextMatcher::Match begin;
    const bool beginFound = beginScan.Next(begin, [&](const TextMatcher::Match& match) {
      return judged(match, markers.LineBegins().PatternLength(match.pattern), true);
    });
    if (!sure(beginFound, begin)) return false;
    if (!beginFound) return window.atEnd;

    const std::shared_ptr<CToken>& token = markers.LineBeginToken(begin.pattern);
    const int group = markers.LineBeginGroup(begin.pattern);
    const TextMatcher& ends = markers.GroupMarkers(group, kTokenEnd);
    std::optional<TextMatcher::Scanner>& endScan = endScans[group];
    if (!endScan) endScan.emplace(ends, text, 0);
    endScan->Restart(begin.start + token->Text().size());
    unsure = kNone;
    TextMatcher::Match end;
    const bool endFound = endScan->Next(end, [&](const TextMatcher::Match& match) {
      return judged(match, ends.PatternLength(match.pattern), false);
    });
    if (!sure(endFound, end) || (!endFound && !window.atEnd)) return false;
    const size_t blockEnd = endFound ? end.start + ends.PatternLength(end.pattern) : text.size();
    if (!onBlock(Found{window.base + begin.start, window.base + blockEnd, token, !endFound}))
      return true;
    position = blockEnd;
  }
}

// --- Following the document

void CParser::DocumentChanging(size_t position, size_t removed, size_t inserted) {
  places_.Change(position, removed, inserted);
  lexer_.Changing(position, removed, inserted);
  dirty_.Add(position, removed, inserted);
}

void CParser::DocumentChangedMany(const std::vector<TextChange>& changes) {
  ChangedStretch stretch;
  for (const TextChange& change : changes) {
    places_.Change(change.position, change.removed, change.inserted);
    stretch.Add(change.position, change.removed, change.inserted);
  }
  if (!stretch.has) return;
  const size_t removed = stretch.toOld - stretch.from;
  const size_t inserted = stretch.toNew - stretch.from;
  lexer_.Changing(stretch.from, removed, inserted);
  dirty_.Add(stretch.from, removed, inserted);
}

bool CParser::NeedsCleanUp() const {
  return dirty_.has || lexer_.NeedsSync();
}

const ScriptLexer& CParser::Lexer() {
  SyncLexer();
  return lexer_;
}

void CParser::SyncLexer() {
  const ScriptLexer::Stretch changed = lexer_.Sync(*document_);
  if (changed.Empty()) return;
  const size_t length = changed.end - changed.start;
  dirty_.Add(changed.start, length, length);
  RegionChanged(changed.start, changed.end);
}

// The blocks that end before the changed stretch are as they were, and so is the search that
// follows the last of them until it reaches a changed place. From there the blocks are found
// again, until a block found past the changed stretch starts where an old block starts: from
// there on the text and its lexing are the old ones, and so are the blocks.
// A block's end marker was chosen by reading up to a longest marker past its start, and one
// byte more for the whole-word test: a block ending closer than that to the change may end
// elsewhere now.
void CParser::CleanUpBlocks() {
  SyncLexer();
  if (!dirty_.has) return;
  const ChangedStretch changed = dirty_;
  dirty_ = {};
  const size_t lookAhead = Markers().AllMarkers().MaxLength();
  const size_t firstUnsure = changed.from + 1 > lookAhead ? changed.from + 1 - lookAhead : 0;
  const size_t first = places_.FirstAtOrAfter(firstUnsure) / 2;
  const size_t from = first > 0 ? places_.At(2 * first - 1) : 0;
  // Positions up to toNew may belong to text that changed or was removed.
  const size_t syncFrom = changed.toNew + 1;
  std::vector<Found> found;
  size_t last = order_.size();
  for (size_t reach = changed.toNew - from + kFirstParseReach;; reach *= 2) {
    found.clear();
    last = order_.size();
    const TextWindow window = ReadWindow(*document_, from, reach);
    const bool done = FindBlocks(window, 0, [&](const Found& block) {
      // A marker of blanks could let later line start tests look back past it.
      if (block.start >= syncFrom && !IsWordBreak(block.token->Text().front())) {
        const size_t old = BlockStartingAt(block.start);
        if (old != kNone) {
          last = old;
          return false;
        }
      }
      found.push_back(block);
      return true;
    });
    if (done) break;
  }
  const size_t regionEnd = last < order_.size() ? places_.At(2 * last) : document_->Length();
  SpliceBlocks(first, last, found);
  RegionChanged(from, regionEnd);
}

size_t CParser::BlockStartingAt(size_t position) const {
  size_t at = places_.FirstAtOrAfter(position);
  if (at % 2 == 1 && at < places_.Size() && places_.At(at) == position) ++at;  // an end there
  if (at % 2 == 1 || at >= places_.Size() || places_.At(at) != position) return kNone;
  return at / 2;
}

// Old blocks keep their identity where a found block has their structure and start.
void CParser::SpliceBlocks(size_t first, size_t last, const std::vector<Found>& found) {
  std::vector<CBlock*> region(found.size(), nullptr);
  std::vector<bool> kept(last - first, false);
  for (size_t i = first, k = 0; i < last && k < found.size();) {
    const size_t start = places_.At(2 * i);
    if (start < found[k].start) {
      ++i;
    } else if (start > found[k].start) {
      ++k;
    } else {
      if (order_[i]->Structure() == found[k].token->Structure()) {
        region[k] = order_[i];
        kept[i - first] = true;
      }
      ++i;
      ++k;
    }
  }

  // Blocks that go keep what their text has become, for whoever holds them.
  std::vector<int> gone;
  for (size_t i = first; i < last; ++i) {
    if (kept[i - first]) continue;
    CBlock& block = *order_[i];
    const std::shared_ptr<CBlock> held = m_oBlocks.Peek(block.Index());
    if (held && held.use_count() > 2) block.StoreText(std::string(PlacedText(block)));
    block.rank_ = CBlock::kUnplaced;
    gone.push_back(block.Index());
  }

  std::vector<std::shared_ptr<CBlock>> made;
  std::vector<size_t> bounds;
  bounds.reserve(2 * found.size());
  std::vector<bool> isNew(found.size(), false);
  for (size_t k = 0; k < found.size(); ++k) {
    if (!region[k]) {
      made.push_back(MakeBlock(found[k]));
      region[k] = made.back().get();
      isNew[k] = true;
    }
    bounds.push_back(found[k].start);
    bounds.push_back(found[k].end);
  }
  places_.Replace(2 * first, 2 * last, bounds);
  order_.erase(order_.begin() + std::ptrdiff_t(first), order_.begin() + std::ptrdiff_t(last));
  order_.insert(order_.begin() + std::ptrdiff_t(first), region.begin(), region.end());
  const size_t renumberTo = found.size() == last - first ? first + found.size() : order_.size();
  for (size_t rank = first; rank < renumberTo; ++rank)
    order_[rank]->rank_ = rank;

  for (size_t k = 0; k < found.size(); ++k) {
    CBlock& block = *region[k];
    block.problems_ = 0;
    CountBraces(block);
    if (found[k].endMissing) block.AddError(kProblemNoEndMarker);
    if (!isNew[k]) block.ReadValuesAgain();
  }

  for (int index : gone)
    m_oBlocks.Delete(index);
  // Each new block goes before the next block in text order that the collection holds.
  std::vector<CObjectCollection<CBlock>::Insertion> insertions;
  const size_t after = first + found.size();
  int beforeKey = after < order_.size() ? order_[after]->Index() : 0;
  for (size_t k = found.size(); k-- > 0;) {
    if (!isNew[k]) {
      beforeKey = region[k]->Index();
      continue;
    }
    insertions.push_back({beforeKey, std::move(made.back())});
    made.pop_back();
  }
  std::reverse(insertions.begin(), insertions.end());
  m_oBlocks.Insert(std::move(insertions));

  for (size_t k = 0; k < found.size(); ++k)
    if (!isNew[k]) BlockChanged(*region[k]);
}

std::shared_ptr<CBlock> CParser::MakeBlock(const Found& found) {
  auto block = std::make_shared<CBlock>();
  block->SetParent(this);  // before the collection takes it: the block reads its text here
  block->SetStructure(found.token->Structure());
  return block;
}

void CParser::CountBraces(CBlock& block) const {
  const Place place = PlaceOf(block);
  const std::string_view text = document_->Range(place.start, place.end - place.start);
  long unbalanced = 0;
  lexer_.ForEachCodeStretch(place.start, place.end, [&](size_t from, size_t to) {
    for (size_t i = from - place.start; i < to - place.start; ++i)
      unbalanced += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
  });
  block.NoteBraces(unbalanced);
}

// --- Places

std::string_view CParser::PlacedText(const CBlock& block) const {
  const Place place = PlaceOf(block);
  return document_->Range(place.start, place.end - place.start);
}

CParser::Place CParser::PlaceOf(const CBlock& block) const {
  if (!block.IsPlaced() || block.parent_ != this) return {};
  return {places_.At(2 * block.rank_), places_.At(2 * block.rank_ + 1)};
}

std::shared_ptr<CBlock> CParser::GetObjectAtPos(long position) const {
  if (position < 1) return nullptr;
  const size_t at = places_.FirstAfter(size_t(position - 1));
  if (at % 2 == 0) return nullptr;  // between blocks
  return m_oBlocks.Peek(order_[at / 2]->Index());
}

void CParser::ForEachBlockIn(size_t start, size_t end,
                             const std::function<void(const CBlock&, Place)>& onBlock) const {
  for (size_t rank = places_.FirstAfter(start) / 2; rank < order_.size(); ++rank) {
    const Place place{places_.At(2 * rank), places_.At(2 * rank + 1)};
    if (place.start >= end) break;
    if (place.end > place.start) onBlock(*order_[rank], place);
  }
}

std::optional<CParser::Place> CParser::PlaceAfter(size_t position) const {
  const size_t rank = places_.FirstAfter(position) / 2;
  if (rank >= order_.size()) return std::nullopt;
  return Place{places_.At(2 * rank), places_.At(2 * rank + 1)};
}

CParser::Place CParser::StretchAround(size_t position) const {
  const size_t at = places_.FirstAfter(position);
  if (at % 2 == 1) return {places_.At(at - 1), places_.At(at)};
  return {at > 0 ? places_.At(at - 1) : 0,
          at < places_.Size() ? places_.At(at) : document_->Length()};
}

// --- Keywords

CObjectCollection<CKeyWord> CParser::ParseKeyWords(std::string_view text) {
  FlagScope scope(isLoading_, &isParsing_);
  CObjectCollection<CKeyWord> keywords;
  const KeywordIndex& index = Keywords();
  const ViewText document(text);
  ScriptLexer lexer;
  lexer.Lex(document);
  index.ForEachKeyword(ReadWindow(document, 0, text.size()), lexer,
                       [&](size_t start, std::string_view written, int pattern) {
                         auto keyword = std::make_shared<CKeyWord>();
                         keyword->SetText(std::string(written));
                         keyword->SetPrimitive(index.PrimitiveOf(pattern));
                         // 1-based, after the CR LF put before the text
                         keyword->SetBeginPosition(long(start) + 3);
                         keywords.Add(std::move(keyword));
                       });
  return keywords;
}

void CParser::ForEachKeyword(
    size_t start, size_t end,
    const std::function<void(size_t, size_t, const std::shared_ptr<CPrimitive>&)>& onKeyword) {
  const ScriptLexer& lexer = Lexer();
  const KeywordIndex& index = Keywords();
  // A keyword that reaches into the stretch begins at most its length before it.
  const size_t margin = index.Names().MaxLength() + 1;
  const size_t from = start > margin ? start - margin : 0;
  const TextWindow window = ReadWindow(*document_, from, end + margin - from);
  index.ForEachKeyword(window, lexer, [&](size_t at, std::string_view written, int pattern) {
    const size_t position = window.base + at;
    if (position + written.size() > start && position < end)
      onKeyword(position, written.size(), index.PrimitiveOf(pattern));
  });
}
