#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/ChangedStretch.h"
#include "analysis/DocumentText.h"
#include "analysis/PositionList.h"

// The quiet stretches of a script: comments, and the text that follows a text-taking command
// (definequote and the like) to the end of its line. The game reads no word in them, so no
// block marker, brace or keyword is found there.
//
// A comment runs from "//" to the end of its line (the CR or LF not included), or from "/*" to
// the next "*/" inclusive (or to the end of the text). Comments are found left to right:
// whichever of "//" and "/*" comes first outside a quiet stretch opens one.
//
// The lexer follows a document's changes: positions move with every change at once
// (Changing), and the stretch a change may have altered is lexed again at the next Sync, from
// the start of the changed line until the lexing meets the old one again.
class ScriptLexer {
 public:
  enum class Kind : uint8_t { LineComment, BlockComment, Text };
  struct Range {
    size_t start;
    size_t end;
    Kind kind;
    bool operator==(const Range&) const = default;
  };
  struct Stretch {
    size_t start = 0;
    size_t end = 0;
    bool Empty() const { return start >= end; }
  };

  // Lexes the whole text anew.
  void Lex(const DocumentText& document);
  // Before `removed` characters at `position` make way for `inserted` ones.
  void Changing(size_t position, size_t removed, size_t inserted);
  bool NeedsSync() const { return pending_.has; }
  // Lexes again what the changes since the last Lex or Sync may have altered; returns the
  // stretch of the text whose lexing changed (empty when none did).
  Stretch Sync(const DocumentText& document);

  size_t Count() const { return kinds_.size(); }
  Range At(size_t index) const {
    return {bounds_.At(2 * index), bounds_.At(2 * index + 1), kinds_[index]};
  }
  // The first range that ends after `position`: the one holding it, or the next one.
  size_t FirstEndingAfter(size_t position) const { return bounds_.FirstAfter(position) / 2; }
  bool IsQuiet(size_t position) const;
  // Whether a quiet range overlaps [start, end).
  bool AnyQuietIn(size_t start, size_t end) const;
  // The stretches of [start, end) outside every quiet range, in order: onCode(from, to).
  template <typename OnCode>
  void ForEachCodeStretch(size_t start, size_t end, OnCode onCode) const;

 private:
  // Ranges from the lexing of a stretch, and where it stopped.
  struct Lexed;
  Lexed LexFrom(const DocumentText& document, size_t restart, bool startsInBlock, size_t blockStart,
                size_t syncFrom) const;
  // Where lexing again may stop: a line start at or after `syncFrom` where the old lexing is
  // in the same state. Gives the index of the first old range to keep, or none.
  bool SyncsAt(size_t lineStart, bool inBlock, size_t& keepFrom, size_t& blockEnd) const;
  void ReplaceRanges(size_t first, size_t last, const std::vector<Range>& ranges);

  // Starts and ends, two per range, in text order; ranges never overlap.
  PositionList bounds_;
  std::vector<Kind> kinds_;
  // The changes not yet lexed again.
  ChangedStretch pending_;
};

template <typename OnCode>
void ScriptLexer::ForEachCodeStretch(size_t start, size_t end, OnCode onCode) const {
  for (size_t index = FirstEndingAfter(start); start < end; ++index) {
    const size_t quietStart = index < Count() ? At(index).start : end;
    if (quietStart > start) onCode(start, std::min(quietStart, end));
    if (index >= Count()) break;
    start = std::max(start, At(index).end);
  }
}
