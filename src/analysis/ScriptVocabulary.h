#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "analysis/NameIndex.h"
#include "definition/CDefinition.h"
#include "definition/WordSyntax.h"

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

    // How the game reads the word, when the definition says; an alias reads as its word.
    std::optional<WordSyntax> syntax;
    bool alias = false;
    // A block inside code: switch opens one that `nestedEnd` closes; endswitch closes it.
    std::string nestedEnd;
    bool endsNested = false;
    // case and default: a branch of the switch around them.
    bool branches = false;
    // The structure its struct operand reaches ("actor", "player", "actorvar" ...) and
    // whether the word writes the member.
    std::string structure;
    bool writes = false;
    // What its label operand names, when that is checked: a state ... or an event; the
    // labels of an actor or ai header name an action, then a move.
    std::optional<NameKind> labelNames;
    bool headerLabels = false;
    bool labelIsEvent = false;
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

  // Whether the definition says how the game reads its words (older definitions do not).
  bool HasSyntax() const { return hasSyntax_; }
  bool HasStructure(std::string_view structure) const;
  // A member of a structure (letter case ignored), or null.
  const StructureMember* Member(std::string_view structure, std::string_view member) const;
  // Whether the definition lists the names the game defines itself: without them no gamevar
  // can be told undeclared.
  bool KnowsBuiltInNames() const { return !variables_.empty(); }
  // Names the game defines itself (letter case ignored).
  bool IsBuiltInVariable(std::string_view name) const;
  bool IsBuiltInConstant(std::string_view name) const;
  // Whether onevent takes the name; any name when the definition lists no events.
  bool IsEvent(std::string_view name) const;

 private:
  Word& Add(const std::string& text);
  void AddSyntax(const CDefinition& definition);
  bool HoldsLowerCase(const std::unordered_set<std::string>& names, std::string_view name) const;

  std::unordered_map<std::string, Word> words_;
  // Views of the keys of words_, for lookups without copying the word.
  std::unordered_map<std::string_view, const Word*> byText_;
  std::unordered_set<std::string> known_;  // in lower case
  bool hasSyntax_ = false;
  // Members by "structure.member" in lower case.
  std::unordered_map<std::string, StructureMember> members_;
  std::unordered_set<std::string> structures_;
  std::unordered_set<std::string> variables_, constants_, events_;  // in lower case
  mutable std::string lower_;
};
