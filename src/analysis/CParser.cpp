#include "analysis/CParser.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "analysis/BlockLookupIndex.h"
#include "analysis/DistinctTexts.h"
#include "analysis/KeywordIndex.h"
#include "analysis/LentTexts.h"
#include "analysis/LineStart.h"
#include "analysis/MarkerIndex.h"
#include "analysis/SignatureFinder.h"
#include "definition/FailureReport.h"

namespace {

// The number shown with a failure that ends a parse unexpectedly.
constexpr int kFailureInternal = 51;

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

// The text preceded by CR LF, so that its first line follows a line break too, as searched
// with a matcher. When no pattern can begin inside that CR LF, the text itself gives the same
// matches two positions on (the line start test holds at its start as after the CR LF), and
// a multi-megabyte copy is saved.
class AfterLineBreak {
 public:
  AfterLineBreak(std::string_view text, const TextMatcher& matcher) : view_(text), offset_(2) {
    const std::string head = "\r\n" + std::string(text.substr(0, matcher.MaxLength()));
    bool beginsInBreak = false;
    for (size_t start : {0, 1})
      matcher.ForEachMatchAt(head, start, [&](int) { beginsInBreak = true; });
    if (!beginsInBreak) return;
    copy_.reserve(text.size() + 2);
    copy_ += "\r\n";
    copy_ += text;
    view_ = copy_;
    offset_ = 0;
  }
  std::string_view Text() const { return view_; }
  // 1-based position in the text preceded by CR LF.
  long PositionOf(size_t at) const { return static_cast<long>(at + offset_) + 1; }
  // Position in the text of Text()[0] (-2 when that is the CR LF put before it).
  long Offset() const { return static_cast<long>(offset_) - 2; }

 private:
  std::string copy_;
  std::string_view view_;
  size_t offset_;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// The first marker at or after a position among occurrences sorted by (start, pattern).
struct Occurrence {
  size_t start;
  int pattern;
  bool operator<(const Occurrence& other) const {
    return start != other.start ? start < other.start : pattern < other.pattern;
  }
};

const Occurrence* FirstFrom(const std::vector<Occurrence>& sorted, size_t position) {
  const auto found = std::lower_bound(sorted.begin(), sorted.end(), Occurrence{position, -1});
  return found == sorted.end() ? nullptr : &*found;
}

// The latest line-start begin marker that ends within the text and passes the line start
// test: only the heads of lines (the character after a CR and the blanks that follow) pass
// it, so the lines are visited from the last one backwards and the first hit is the answer.
bool FindLastBlockBegin(const MarkerIndex& markers, std::string_view text,
                        TextMatcher::Match& found) {
  for (size_t searchEnd = text.size();;) {
    const void* cr = searchEnd == 0 ? nullptr : memrchr(text.data(), '\r', searchEnd);
    const size_t lineStart = cr ? static_cast<const char*>(cr) - text.data() + 1 : 0;
    size_t headEnd = lineStart;
    while (headEnd < text.size() && IsBlank(text[headEnd]))
      ++headEnd;
    for (size_t position = std::min(headEnd + 1, text.size()); position-- > lineStart;) {
      int best = -1;
      markers.LineBegins().ForEachMatchAt(text, position, [&](int pattern) {
        if (best < 0 || pattern < best) best = pattern;
      });
      if (best >= 0) {
        found = {position, best};
        return true;
      }
    }
    if (!cr) return false;
    searchEnd = lineStart - 1;
  }
}

}  // namespace

CParser::CParser() {
  m_oBlocks.SetParent(this);
  m_oBlocks.ItemAdded.Connect([this](CBlock& block) {
    ++blockChanges_;
    if (!isParsing_) BlockAdded(block);
  });
  m_oBlocks.ItemDeleted.Connect([this](int index) {
    OnBlockDeleted(index);
    BlockDeleted(index);
  });
}

CParser::~CParser() = default;

void CParser::ShareDocument(const DocumentText* document) {
  loans_.reset();
  if (document) loans_ = std::make_unique<LentTexts>(*document);
}

void CParser::DocumentChanging(size_t position, size_t removed, size_t inserted) {
  if (loans_) loans_->DocumentChanging(position, removed, inserted);
}

bool CParser::IsSharedDocument(std::string_view text) const {
  if (!loans_ || text.empty()) return false;
  // Where the document's first byte is: an empty range, so that nothing is copied even when
  // the text is not the document's.
  const DocumentText& document = loans_->Document();
  return text.size() == document.Length() && document.Range(0, 0).data() == text.data();
}

void CParser::SetBlockText(CBlock& block, std::string_view text, size_t start, size_t length,
                           std::optional<long> documentOffset) {
  const long documentStart = documentOffset.value_or(0) + static_cast<long>(start);
  if (documentOffset && documentStart >= 0 && loans_->CanLend(documentStart, length))
    block.LendText(*loans_, documentStart, length);
  else
    block.SetText(std::string(text.substr(start, length)));
}

const MarkerIndex& CParser::Markers() {
  const CDefinition& vocabulary = definition_ ? *definition_ : EmptyDefinition();
  if (!markers_ || !markers_->IsCurrent(vocabulary)) {
    markers_ = std::make_unique<MarkerIndex>(vocabulary);
    ++markerBuilds_;
  }
  return *markers_;
}

const KeywordIndex& CParser::Keywords() {
  const CDefinition& vocabulary = definition_ ? *definition_ : EmptyDefinition();
  if (!keywords_ || !keywords_->IsCurrent(vocabulary))
    keywords_ = std::make_unique<KeywordIndex>(vocabulary);
  return *keywords_;
}

void CParser::Parse(std::string_view text, bool addToExisting) {
  if (isParsing_) return;
  {
    FlagScope scope(isLoading_, &isParsing_);
    try {
      if (!addToExisting) {
        m_oBlocks.Clear();
        ++blockChanges_;
      }
      FindBlocks(text);
    } catch (const std::invalid_argument&) {
      return;
    } catch (const std::exception& failure) {
      ReportFailure(kFailureInternal, failure.what());
      return;
    }
  }
  ParseComplete();
}

void CParser::FindBlocks(std::string_view text) {
  const MarkerIndex& markers = Markers();
  const AfterLineBreak searched(text, markers.LineBegins());
  const std::string_view all = searched.Text();
  const long length = static_cast<long>(text.size());
  const std::optional<long> documentOffset =
      IsSharedDocument(text) ? std::optional<long>(searched.Offset()) : std::nullopt;
  TextMatcher::Scanner beginScan(markers.LineBegins(), all, 0);
  LineStartTracker lineStart(all, 0, markers.LineBegins().MaxLength());
  std::vector<TextMatcher::Scanner> endScans;
  for (int group = 0; group < markers.GroupCount(); ++group)
    endScans.emplace_back(markers.GroupMarkers(group, kTokenEnd), all, 0);
  ParseProgress(1, length);
  for (size_t position = 0;;) {
    beginScan.Restart(position);
    lineStart.Restart(position);
    TextMatcher::Match begin;
    if (!beginScan.Next(begin, lineStart)) return;

    const std::shared_ptr<CToken>& token = markers.LineBeginToken(begin.pattern);
    const int group = markers.LineBeginGroup(begin.pattern);
    TextMatcher::Scanner& endScan = endScans[group];
    endScan.Restart(begin.start + token->Text().size());
    TextMatcher::Match end;
    const bool endFound = endScan.Next(end);
    const size_t blockEnd =
        endFound ? end.start + markers.GroupMarkers(group, kTokenEnd).PatternLength(end.pattern)
                 : all.size();
    auto block =
        MakeFoundBlock(token, all, begin.start, blockEnd - begin.start, !endFound, documentOffset);
    if (m_oBlocks.Add(block) != 0) BlockAdded(*block);
    position = blockEnd;
    ParseProgress(searched.PositionOf(position), length);
  }
}

std::shared_ptr<CBlock> CParser::MakeFoundBlock(const std::shared_ptr<CToken>& begin,
                                                std::string_view text, size_t start, size_t length,
                                                bool endMissing,
                                                std::optional<long> documentOffset) {
  auto block = std::make_shared<CBlock>();
  block->SetStructure(begin->Structure());
  SetBlockText(*block, text, start, length, documentOffset);
  if (endMissing) block->AddError(kProblemNoEndMarker);
  return block;
}

void CParser::CleanUpBlocks(std::string_view text) {
  const MarkerIndex& markers = Markers();
  const std::optional<long> documentOffset =
      IsSharedDocument(text) ? std::optional<long>(0) : std::nullopt;
  const std::vector<std::shared_ptr<CBlock>> blocks = m_oBlocks.Snapshot();

  // Where each block's first line first occurs, letter case ignored.
  std::vector<std::string_view> signatures;
  signatures.reserve(blocks.size());
  for (const auto& block : blocks)
    signatures.push_back(block->BeginSignature());
  DistinctTexts numbered = NumberDistinctTexts(signatures);
  std::vector<size_t> firstAt(numbered.texts.size(), std::string::npos);
  SignatureFinder(std::move(numbered.texts), true)
      .ForEachOccurrence(text,
                         [&](int id, size_t start) { firstAt[id] = std::min(firstAt[id], start); });

  // Every marker of every structure, in one pass.
  std::vector<std::vector<Occurrence>> occurrences(2 * markers.GroupCount());
  markers.AllMarkers().ForEachMatch(text, [&](const TextMatcher::Match& m) {
    const MarkerIndex::MarkerKind& kind = markers.KindOf(m.pattern);
    occurrences[2 * kind.group + kind.tokenType].push_back({m.start, kind.pattern});
  });
  // Reported by end position, so nearly always sorted by start already.
  for (auto& list : occurrences)
    if (!std::is_sorted(list.begin(), list.end())) std::sort(list.begin(), list.end());

  for (size_t k = 0; k < blocks.size(); ++k) {
    CBlock& block = *blocks[k];
    if (!m_oBlocks.Contains(block.Index())) continue;  // a handler deleted it meanwhile
    const size_t signatureAt = firstAt[numbered.numberOf[k]];
    if (signatureAt == std::string::npos) {
      m_oBlocks.Delete(block.Index());
      continue;
    }
    const int group = block.Structure() ? markers.GroupOf(block.Structure()->StructureName()) : -1;
    const Occurrence* begin =
        group < 0 ? nullptr : FirstFrom(occurrences[2 * group + kTokenBegin], signatureAt);
    if (!begin || (markers.GroupToken(group, kTokenBegin, begin->pattern)->BeginsOnNewLine() &&
                   !IsAtLineStart(text, begin->start))) {
      m_oBlocks.Delete(block.Index());
      return;
    }
    const Occurrence* end = FirstFrom(occurrences[2 * group + kTokenEnd], begin->start);
    const size_t blockEnd =
        end ? end->start + markers.GroupMarkers(group, kTokenEnd).PatternLength(end->pattern)
            : text.size();
    SetBlockText(block, text, begin->start, blockEnd - begin->start, documentOffset);
  }
}

CObjectCollection<CKeyWord> CParser::ParseKeyWords(std::string_view text) {
  FlagScope scope(isLoading_, &isParsing_);
  CObjectCollection<CKeyWord> keywords;
  const KeywordIndex& index = Keywords();
  index.ForEachKeyword(text, [&](long start, std::string_view written, int pattern) {
    auto keyword = std::make_shared<CKeyWord>();
    keyword->SetText(std::string(written));
    keyword->SetPrimitive(index.PrimitiveOf(pattern));
    keyword->SetBeginPosition(start + 3);  // 1-based, after the CR LF put before the text
    keywords.Add(std::move(keyword));
  });
  return keywords;
}

const BlockLookupIndex& CParser::Lookup() {
  const MarkerIndex& markers = Markers();
  if (!lookup_ || !(CurrentLookupKey() == lookupKey_)) {
    lookupIndexes_.clear();
    for (const auto& block : m_oBlocks)
      lookupIndexes_.push_back(block->Index());
    lookup_ = std::make_unique<BlockLookupIndex>(
        static_cast<int>(lookupIndexes_.size()),
        [this](int rank) { return LookupBlock(rank)->BeginSignature(); }, markers);
    lookupKey_ = CurrentLookupKey();
  }
  return *lookup_;
}

// A lookup's new block: when its addition alone changed the collection since the index was
// checked, the index takes it in.
void CParser::AddLookedUpBlock(const std::shared_ptr<CBlock>& block) {
  LookupKey expected = lookupKey_;
  ++expected.blockChanges;
  ++expected.blockCount;
  m_oBlocks.Add(block);
  if (!(CurrentLookupKey() == expected)) return;
  lookupIndexes_.push_back(block->Index());
  lookup_->Append(block->BeginSignature());
  lookupKey_ = expected;
}

void CParser::OnBlockDeleted(int index) {
  LookupKey before = CurrentLookupKey();
  ++before.blockCount;  // the collection has counted the deletion already
  ++blockChanges_;
  if (!lookup_ || !(before == lookupKey_)) return;
  const auto found = std::lower_bound(lookupIndexes_.begin(), lookupIndexes_.end(), index);
  if (found == lookupIndexes_.end() || *found != index) return;
  const int rank = static_cast<int>(found - lookupIndexes_.begin());
  lookup_->Remove(rank);
  lookupKey_ = CurrentLookupKey();
}

std::shared_ptr<CBlock> CParser::GetObjectAtPos(std::string_view text, long position) {
  FlagScope scope(isLoading_);
  if (position < 1 || position > static_cast<long>(text.size())) return nullptr;

  // The window: up to kLookupReach characters ending with the one at the position, then up
  // to kLookupReach after it. Only its first part is searched for the begin marker.
  const size_t reach = kLookupReach;
  const size_t firstEnd = static_cast<size_t>(position);
  const size_t windowStart = firstEnd > reach ? firstEnd - reach : 0;
  const std::string_view window = text.substr(windowStart, firstEnd - windowStart + reach);
  const size_t caret = firstEnd - windowStart;  // length of the first part

  const MarkerIndex& markers = Markers();
  TextMatcher::Match begin;
  if (!FindLastBlockBegin(markers, window.substr(0, caret), begin)) return nullptr;
  const std::shared_ptr<CToken>& token = markers.LineBeginToken(begin.pattern);
  const int group = markers.LineBeginGroup(begin.pattern);
  const TextMatcher& ends = markers.GroupMarkers(group, kTokenEnd);
  TextMatcher::Scanner endScan(ends, window, begin.start + token->Text().size());
  TextMatcher::Match end;
  const bool endFound = endScan.Next(end);
  const size_t spanEnd = endFound ? end.start + ends.PatternLength(end.pattern) : window.size();
  if (caret > spanEnd) return nullptr;

  const std::string_view blockText = window.substr(begin.start, spanEnd - begin.start);
  const size_t crlf = blockText.find("\r\n");
  const std::string_view firstLine =
      crlf == std::string_view::npos ? blockText : blockText.substr(0, crlf + 1);
  const int rank = Lookup().FirstMatch(firstLine, token->Text().size());
  if (rank >= 0) return LookupBlock(rank);

  std::shared_ptr<CBlock> block =
      MakeFoundBlock(token, window, begin.start, spanEnd - begin.start, !endFound, std::nullopt);
  AddLookedUpBlock(block);
  if (scheduleCleanUp_)
    scheduleCleanUp_();
  else
    CleanUpBlocks(text);
  return block;
}
