#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "analysis/NameIndex.h"
#include "definition/CDefinition.h"

// What the checker knows of the words of the language: the definition's block markers and
// primitives, and the words that define or name states, actions, moves, ais, defines and
// gamevars.
class ScriptVocabulary {
 public:
  // The part a word plays. Markers match with their exact case.
  struct Word {
    std::string text;
    // A begin marker at a line start: of a block ending with `end`, or of a one-line structure.
    bool beginsBlock = false;
    bool beginsLine = false;
    std::string end;
    // An end marker of some block.
    bool endsBlock = false;
    // At the top level, the next word is a name of this kind.
    std::optional<NameKind> defines;
    // Inside a block, the next word names a state, action, move or ai.
    std::optional<NameKind> names;
    bool includes = false;
    // Takes any number of values over several lines (music, gamestartup).
    bool openEnded = false;
  };

  explicit ScriptVocabulary(const CDefinition& definition);
  // The lookup table views the words it holds: moving keeps them, a copy would not.
  ScriptVocabulary(const ScriptVocabulary&) = delete;
  ScriptVocabulary& operator=(const ScriptVocabulary&) = delete;
  ScriptVocabulary(ScriptVocabulary&&) = default;
  ScriptVocabulary& operator=(ScriptVocabulary&&) = default;

  // The word's part, or null for a word that plays none.
  const Word* Find(std::string_view word) const;
  // A primitive or marker of the definition (letter case ignored): a word the game knows.
  bool IsKnown(std::string_view word) const;

 private:
  Word& Add(const std::string& text);

  std::unordered_map<std::string, Word> words_;
  // Views of the keys of words_, for lookups without copying the word.
  std::unordered_map<std::string_view, const Word*> byText_;
  std::unordered_set<std::string> known_;  // in lower case
  mutable std::string lower_;
};
