#include "analysis/ScriptLexer.h"

#include <algorithm>
#include <limits>

#include "analysis/TextWindow.h"

namespace {

// Commands whose line is text after them: titles and quotes hold "//" in web addresses, and a
// cheat's letters ("definecheat 24 debug") are no command.
constexpr std::string_view kTextCommands[] = {
    "definecheat",     "definecheatdescription", "definegamefuncname", "definegametype",
    "definelevelname", "definequote",            "defineskillname",    "definevolumename",
    "qputs",           "redefinequote",          "setgamename"};

// The letters text-taking commands begin with: most words are ruled out at their first one.
bool MayBeginTextCommand(char c) {
  return c == 'd' || c == 'q' || c == 'r' || c == 's';
}

bool IsTextCommand(std::string_view word) {
  if (word.empty() || !MayBeginTextCommand(word.front())) return false;
  return std::find(std::begin(kTextCommands), std::end(kTextCommands), word) !=
         std::end(kTextCommands);
}

// A stretch is first lexed again with this much text after the change, then twice as much
// each time the lexing runs out of text before it meets the old lexing.
constexpr size_t kFirstLexReach = 4096;

constexpr size_t kNever = std::numeric_limits<size_t>::max();

}  // namespace

// The ranges found from the restart position; `keepFrom` is the first old range that stays
// (Count() when the lexing reached the text's end), `stop` where the lexing met the old one.
struct ScriptLexer::Lexed {
  std::vector<Range> ranges;
  bool needsMore = false;
  size_t stop = 0;
  size_t keepFrom = 0;
};

void ScriptLexer::Lex(const DocumentText& document) {
  bounds_.Clear();
  kinds_.clear();
  pending_ = {};
  ReplaceRanges(0, 0, LexFrom(document, 0, false, 0, kNever).ranges);
}

void ScriptLexer::Changing(size_t position, size_t removed, size_t inserted) {
  bounds_.Change(position, removed, inserted);
  pending_.Add(position, removed, inserted);
}

ScriptLexer::Stretch ScriptLexer::Sync(const DocumentText& document) {
  if (!pending_.has) return {};
  const ChangedStretch changed = pending_;
  pending_ = {};
  // Lexing starts again at the changed line's start, or at the start of a block comment
  // that runs over it: nothing before can have changed.
  const size_t restart = LineStartBefore(document, changed.from);
  bool inBlock = false;
  size_t blockStart = 0;
  // A range that begins before the line and reaches it is a block comment: no other range
  // holds a line start, nor ends at one (a range cut short by the changes may end there).
  const size_t first = bounds_.FirstAtOrAfter(restart) / 2;
  if (first < Count() && At(first).start < restart) {
    inBlock = true;
    blockStart = At(first).start;
  }
  // Lexing may meet the old lexing only past every changed or moved position.
  const Lexed lexed = LexFrom(document, restart, inBlock, blockStart, changed.toNew + 1);
  const size_t last = lexed.keepFrom;
  bool same = last - first == lexed.ranges.size();
  for (size_t i = 0; same && i < lexed.ranges.size(); ++i)
    same = At(first + i) == lexed.ranges[i];
  if (same) return {};
  ReplaceRanges(first, last, lexed.ranges);
  return {inBlock ? blockStart : restart, lexed.stop};
}

ScriptLexer::Lexed ScriptLexer::LexFrom(const DocumentText& document, size_t restart,
                                        bool startsInBlock, size_t blockStart,
                                        size_t syncFrom) const {
  for (size_t reach = syncFrom == kNever ? document.Length() : syncFrom - restart + kFirstLexReach;;
       reach *= 2) {
    const TextWindow window = ReadWindow(document, restart, reach);
    Lexed lexed;
    const std::string_view text = window.text;
    const size_t n = text.size();
    size_t i = 0;
    bool afterBreak = window.BreakBefore(0);
    bool inBlock = startsInBlock;
    size_t open = blockStart;  // where the block comment being read began
    // A line start where the old lexing is in the same state ends the lexing.
    auto meets = [&](size_t at, bool insideBlock) {
      const size_t position = window.base + at;
      if (position < syncFrom) return false;
      size_t blockEnd = 0;
      if (!SyncsAt(position, insideBlock, lexed.keepFrom, blockEnd)) return false;
      if (insideBlock) lexed.ranges.push_back({open, blockEnd, Kind::BlockComment});
      lexed.stop = position;
      return true;
    };
    auto reachEnd = [&] {
      lexed.stop = window.End();
      lexed.keepFrom = Count();
    };
    auto runsOut = [&] {
      lexed.needsMore = !window.atEnd;
      return lexed.needsMore;
    };
    while (true) {
      if (inBlock) {
        const size_t close = text.find("*/", i);
        const size_t limit = std::min(close, n);
        // Only line starts from syncFrom on can meet the old lexing.
        const size_t firstLook = syncFrom <= window.base + i + 1 ? i : syncFrom - window.base - 1;
        for (size_t at = firstLook; at < limit; ++at)
          if (IsLineBreak(text[at]) && meets(at + 1, true)) return lexed;
        if (close == std::string_view::npos) {
          if (runsOut()) break;
          lexed.ranges.push_back({open, window.End(), Kind::BlockComment});
          reachEnd();
          return lexed;
        }
        lexed.ranges.push_back({open, window.base + close + 2, Kind::BlockComment});
        i = close + 2;
        afterBreak = false;
        inBlock = false;
        continue;
      }
      if (i >= n) {
        if (runsOut()) break;
        reachEnd();
        return lexed;
      }
      const char c = text[i];
      if (c == '/' && i + 1 >= n && !window.atEnd) {
        lexed.needsMore = true;
        break;
      }
      if (c == '/' && i + 1 < n && (text[i + 1] == '/' || text[i + 1] == '*')) {
        if (text[i + 1] == '*') {
          open = window.base + i;
          inBlock = true;
          i += 2;
          continue;
        }
        const auto lineEnd = std::find_if(text.begin() + i, text.end(), IsLineBreak);
        if (lineEnd == text.end() && runsOut()) break;
        const size_t end = size_t(lineEnd - text.begin());
        lexed.ranges.push_back({window.base + i, window.base + end, Kind::LineComment});
        i = end;
        continue;
      }
      if (afterBreak && MayBeginTextCommand(c)) {
        const auto wordEnd = std::find_if(text.begin() + i, text.end(), IsWordBreak);
        if (wordEnd == text.end() && runsOut()) break;
        const size_t end = size_t(wordEnd - text.begin());
        if (IsTextCommand(text.substr(i, end - i))) {
          const auto lineEnd = std::find_if(wordEnd, text.end(), IsLineBreak);
          if (lineEnd == text.end() && runsOut()) break;
          const size_t textEnd = size_t(lineEnd - text.begin());
          if (textEnd > end)
            lexed.ranges.push_back({window.base + end, window.base + textEnd, Kind::Text});
          i = textEnd;
          continue;
        }
      }
      afterBreak = IsWordBreak(c);
      ++i;
      if (IsLineBreak(c) && meets(i, false)) return lexed;
    }
  }
}

bool ScriptLexer::SyncsAt(size_t lineStart, bool inBlock, size_t& keepFrom,
                          size_t& blockEnd) const {
  const size_t holder = FirstEndingAfter(lineStart);
  const bool oldInBlock = holder < Count() && At(holder).start < lineStart;
  if (oldInBlock != inBlock) return false;
  // Only a block comment holds a line start.
  keepFrom = inBlock ? holder + 1 : holder;
  if (inBlock) blockEnd = At(holder).end;
  return true;
}

void ScriptLexer::ReplaceRanges(size_t first, size_t last, const std::vector<Range>& ranges) {
  std::vector<size_t> bounds;
  bounds.reserve(2 * ranges.size());
  for (const Range& range : ranges) {
    bounds.push_back(range.start);
    bounds.push_back(range.end);
  }
  bounds_.Replace(2 * first, 2 * last, bounds);
  std::vector<Kind> kinds;
  kinds.reserve(ranges.size());
  for (const Range& range : ranges)
    kinds.push_back(range.kind);
  kinds_.erase(kinds_.begin() + std::ptrdiff_t(first), kinds_.begin() + std::ptrdiff_t(last));
  kinds_.insert(kinds_.begin() + std::ptrdiff_t(first), kinds.begin(), kinds.end());
}

bool ScriptLexer::IsQuiet(size_t position) const {
  return AnyQuietIn(position, position + 1);
}

bool ScriptLexer::AnyQuietIn(size_t start, size_t end) const {
  const size_t index = FirstEndingAfter(start);
  return index < Count() && At(index).start < end;
}
