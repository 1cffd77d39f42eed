#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ScriptLexer.h"
#include "analysis/TextMatcher.h"
#include "analysis/TextWindow.h"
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

  // The keyword scan: primitive names that stand as words of their own outside the quiet
  // stretches of `lexer` (which lexed the window's document), leftmost first, without
  // overlaps. Calls onKeyword(start, written, pattern) for each: `start` in the window's
  // text, `written` the name as the text has it (valid during the call), `pattern` for
  // PrimitiveOf.
  template <typename OnKeyword>
  void ForEachKeyword(const TextWindow& window, const ScriptLexer& lexer,
                      OnKeyword onKeyword) const;

 private:
  struct PrimitiveState {
    const CPrimitive* primitive;
    std::string name;
    bool operator==(const PrimitiveState&) const = default;
  };

  std::vector<PrimitiveState> indexed_;
  std::vector<std::shared_ptr<CPrimitive>> named_;
  TextMatcher names_;
};

template <typename OnKeyword>
void KeywordIndex::ForEachKeyword(const TextWindow& window, const ScriptLexer& lexer,
                                  OnKeyword onKeyword) const {
  auto isKeyword = [&](const TextMatcher::Match& match) {
    const size_t length = names_.PatternLength(match.pattern);
    const size_t start = window.base + match.start;
    return window.IsWholeWord(match.start, length) && !lexer.AnyQuietIn(start, start + length);
  };
  TextMatcher::Scanner scan(names_, window.text, 0);
  for (TextMatcher::Match found; scan.Next(found, isKeyword);)
    onKeyword(found.start, window.text.substr(found.start, names_.PatternLength(found.pattern)),
              found.pattern);
}
