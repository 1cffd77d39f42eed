#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/TextMatcher.h"
#include "definition/CDefinition.h"

// The definition's primitive names, indexed for the keyword scan (letter case ignored).
// Primitives with an empty name take part in no search.
class KeywordIndex {
 public:
  explicit KeywordIndex(const CDefinition& definition);

  // True while the definition holds the same primitives with the same names.
  bool IsCurrent(const CDefinition& definition) const;

  const TextMatcher& Names() const { return names_; }
  const std::shared_ptr<CPrimitive>& PrimitiveOf(int pattern) const { return named_[pattern]; }

  // The keyword scan: successive leftmost primitive names that do not overlap, in the text
  // preceded by CR LF (so that its first line follows a line break too). Calls
  // onKeyword(start, written, pattern) for each: `start` 0-based in the text (-2 or -1 for a
  // name that begins in that CR LF), `written` the name as the text has it (valid during the
  // call), `pattern` for PrimitiveOf.
  template <typename OnKeyword>
  void ForEachKeyword(std::string_view text, OnKeyword onKeyword) const;

 private:
  struct PrimitiveState {
    const CPrimitive* primitive;
    std::string name;
    bool operator==(const PrimitiveState&) const = default;
  };

  bool BeginsInLineBreak(std::string_view text) const;

  std::vector<PrimitiveState> indexed_;
  std::vector<std::shared_ptr<CPrimitive>> named_;
  TextMatcher names_;
  // Some name begins with CR or LF: it may begin in the line break put before a text.
  bool nameBeginsWithBreak_ = false;
};

template <typename OnKeyword>
void KeywordIndex::ForEachKeyword(std::string_view text, OnKeyword onKeyword) const {
  // Without a name that begins in the CR LF the text itself gives the same matches, two
  // positions on, and no copy of a long text is made.
  std::string copy;
  long offset = 0;
  if (nameBeginsWithBreak_ && BeginsInLineBreak(text)) {
    copy.reserve(text.size() + 2);
    copy.append("\r\n").append(text);
    text = copy;
    offset = -2;
  }
  TextMatcher::Scanner scan(names_, text, 0);
  for (TextMatcher::Match found; scan.Next(found);)
    onKeyword(long(found.start) + offset,
              text.substr(found.start, names_.PatternLength(found.pattern)), found.pattern);
}
