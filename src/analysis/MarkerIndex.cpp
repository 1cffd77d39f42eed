/*
 * Builds the marker index in one pass over the definition's tokens. Every token's state is
 * recorded for IsCurrent. Each begin or end token of a structure gets a group (looked up by
 * structure name, new names appended), a slot in its group's per-type list and a pattern in the
 * all-markers matcher. Matchers are built only after every list is complete, because pattern
 * numbers are list positions.
 */
#include "analysis/MarkerIndex.h"

MarkerIndex::MarkerIndex(const CDefinition& definition) {
  std::vector<TextMatcher::Pattern> all;
  for (const auto& token : definition.Tokens()) {
    // Recorded before the skips, so IsCurrent also notices changes to tokens that take part in no
    // search.
    indexed_.push_back(StateOf(*token));
    if (token->Text().empty() || !token->Structure()) continue;
    const int type = token->TokenType();
    if (type != kTokenBegin && type != kTokenEnd) continue;
    const std::string& name = token->Structure()->StructureName();
    int group = GroupOf(name);
    if (group < 0) {
      group = static_cast<int>(groups_.size());
      groups_.push_back(Group{name, {}});
    }
    if (type == kTokenBegin && token->BeginsOnNewLine()) {
      lineBegins_.tokens.push_back(token);
      lineBeginGroups_.push_back(group);
    }
    std::vector<std::shared_ptr<CToken>>& set = groups_[group].byType[type].tokens;
    // `kinds_` and `all` grow together, so pattern i of allMarkers_ maps to kinds_[i]; the slot is
    // the set's size before this token is pushed.
    kinds_.push_back({group, type, static_cast<int>(set.size())});
    all.push_back({token->Text(), !token->IsCaseSensitive()});
    set.push_back(token);
  }
  allMarkers_ = TextMatcher(std::move(all));
  lineBegins_.Build();
  for (Group& group : groups_)
    for (TokenSet& set : group.byType)
      set.Build();
}

void MarkerIndex::TokenSet::Build() {
  std::vector<TextMatcher::Pattern> patterns;
  for (const auto& token : tokens)
    patterns.push_back({token->Text(), !token->IsCaseSensitive()});
  matcher = TextMatcher(std::move(patterns));
}

MarkerIndex::TokenState MarkerIndex::StateOf(const CToken& token) {
  const CStructure* structure = token.Structure().get();
  return TokenState{&token,
                    token.Text(),
                    token.TokenType(),
                    token.IsCaseSensitive(),
                    token.BeginsOnNewLine(),
                    structure,
                    structure ? structure->StructureName() : std::string()};
}

bool MarkerIndex::IsCurrent(const CDefinition& definition) const {
  // The count check comes first, so the walk below never reads past `indexed_`.
  if (static_cast<size_t>(definition.Tokens().Count()) != indexed_.size()) return false;
  size_t i = 0;
  for (const auto& token : definition.Tokens())
    if (!(StateOf(*token) == indexed_[i++])) return false;
  return true;
}

// A linear scan. Names are unique in `groups_` because the constructor adds a group only when this
// returns -1.
int MarkerIndex::GroupOf(const std::string& structureName) const {
  for (size_t g = 0; g < groups_.size(); ++g)
    if (groups_[g].structureName == structureName) return static_cast<int>(g);
  return -1;
}
