#include "analysis/ScriptVocabulary.h"

#include "analysis/ScriptWords.h"

namespace {

// The words that define names at the top level, and inside blocks name them.
struct DefiningWord {
  const char* text;
  NameKind kind;
  bool alsoNames;
};
constexpr DefiningWord kDefiningWords[] = {
    {"state", NameKind::State, true},     {"defstate", NameKind::State, false},
    {"action", NameKind::Action, true},   {"move", NameKind::Move, true},
    {"ai", NameKind::Ai, true},           {"define", NameKind::Define, false},
    {"gamevar", NameKind::Gamevar, false}};

constexpr const char* kOpenEnded[] = {"music", "gamestartup"};

bool IsLineBreakMarker(const std::string& text) {
  return !text.empty() && IsLineBreak(text.front());
}

}  // namespace

ScriptVocabulary::Word& ScriptVocabulary::Add(const std::string& text) {
  Word& word = words_[text];
  word.text = text;
  return word;
}

ScriptVocabulary::ScriptVocabulary(const CDefinition& definition) {
  std::string lower;
  for (const auto& primitive : definition.Primitives()) {
    AssignLowerCase(lower, primitive->PrimitiveName());
    if (!lower.empty()) known_.insert(lower);
  }
  // A structure ends with its end marker; one ending with a line break is a one-line one.
  std::unordered_map<const CStructure*, std::string> ends;
  for (const auto& token : definition.Tokens())
    if (token->TokenType() == kTokenEnd && token->Structure())
      ends[token->Structure().get()] = token->Text();
  for (const auto& token : definition.Tokens()) {
    if (token->Text().empty() || IsLineBreakMarker(token->Text())) continue;
    AssignLowerCase(lower, token->Text());
    known_.insert(lower);
    Word& word = Add(token->Text());
    if (token->TokenType() == kTokenEnd) {
      word.endsBlock = true;
      continue;
    }
    const auto end = token->Structure() ? ends.find(token->Structure().get()) : ends.end();
    if (end == ends.end() || IsLineBreakMarker(end->second)) {
      word.beginsLine = true;
    } else {
      word.beginsBlock = true;
      word.end = end->second;
    }
  }
  for (const DefiningWord& naming : kDefiningWords) {
    Word& word = Add(naming.text);
    word.defines = naming.kind;
    if (naming.alsoNames) word.names = naming.kind;
  }
  Add("include").includes = true;
  for (const char* text : kOpenEnded)
    Add(text).openEnded = true;
  for (const auto& [text, word] : words_)
    byText_.emplace(std::string_view(text), &word);
}

const ScriptVocabulary::Word* ScriptVocabulary::Find(std::string_view word) const {
  const auto found = byText_.find(word);
  return found == byText_.end() ? nullptr : found->second;
}

bool ScriptVocabulary::IsKnown(std::string_view word) const {
  AssignLowerCase(lower_, word);
  return known_.contains(lower_);
}
