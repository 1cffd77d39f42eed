#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/TextMatcher.h"
#include "definition/CDefinition.h"

// The definition's markers, indexed for the parser's searches. A token takes part in no
// search when its text is empty or it belongs to no structure (such a token can neither
// begin nor end a block). Tokens of structures with equal names form one group, as the
// structure comparison goes by name.
class MarkerIndex {
 public:
  explicit MarkerIndex(const CDefinition& definition);

  // True while the definition's tokens, their settings and their structures' names are
  // those that were indexed.
  bool IsCurrent(const CDefinition& definition) const;

  // Begin markers that must start a line (the only ones that start a block in a search).
  const TextMatcher& LineBegins() const { return lineBegins_.matcher; }
  const std::shared_ptr<CToken>& LineBeginToken(int pattern) const {
    return lineBegins_.tokens[pattern];
  }
  // The group of the structure that a line-start begin marker opens.
  int LineBeginGroup(int pattern) const { return lineBeginGroups_[pattern]; }

  // The group of a structure name, or -1 when no token belongs to such a structure.
  int GroupOf(const std::string& structureName) const;
  // The begin (type 0) or end (type 1) markers of a group.
  const TextMatcher& GroupMarkers(int group, int tokenType) const {
    return groups_[group].byType[tokenType].matcher;
  }
  const std::shared_ptr<CToken>& GroupToken(int group, int tokenType, int pattern) const {
    return groups_[group].byType[tokenType].tokens[pattern];
  }
  int GroupCount() const { return static_cast<int>(groups_.size()); }

  // Every marker of every group in one automaton, for a single pass over a whole text.
  struct MarkerKind {
    int group;
    int tokenType;
    int pattern;  // within GroupMarkers(group, tokenType)
  };
  const TextMatcher& AllMarkers() const { return allMarkers_; }
  const MarkerKind& KindOf(int pattern) const { return kinds_[pattern]; }

 private:
  // A matcher whose pattern numbers are the tokens' positions in this list.
  struct TokenSet {
    std::vector<std::shared_ptr<CToken>> tokens;
    TextMatcher matcher;
    void Build();
  };
  struct Group {
    std::string structureName;
    TokenSet byType[2];
  };
  // What a token looked like when indexed.
  struct TokenState {
    const CToken* token;
    std::string text;
    int tokenType;
    bool isCaseSensitive;
    bool beginsOnNewLine;
    const CStructure* structure;
    std::string structureName;
    bool operator==(const TokenState&) const = default;
  };
  static TokenState StateOf(const CToken& token);

  std::vector<TokenState> indexed_;
  TokenSet lineBegins_;
  std::vector<int> lineBeginGroups_;
  std::vector<Group> groups_;
  TextMatcher allMarkers_;
  std::vector<MarkerKind> kinds_;
};
