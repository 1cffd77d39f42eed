/*
 * Builds the checker's table of words from a language definition in two stages that must run in
 * this order. The constructor first records the block markers and the defining, include and
 * open-ended words. AddSyntax then adds how each primitive is read and copies those earlier flags
 * onto aliases. Words are keyed by their exact text in words_. known_, the structure members, the
 * built-in names and the events are held in lower case and looked up through the reused lower_
 * buffer. The byText_ views are built last, once words_ takes no more entries.
 */
#include "analysis/ScriptVocabulary.h"

#include "analysis/ScriptWords.h"

namespace {

// The words that define names at the top level, and inside blocks name them.
struct DefiningWord {
  const char* text;
  NameKind kind;
  // Set when, inside a block, the word is also followed by a name of the kind, so it fills
  // Word::names as well as Word::defines; defstate, define, gamevar and gamearray only define.
  bool alsoNames;
};
constexpr DefiningWord kDefiningWords[] = {
    {"state", NameKind::State, true},     {"defstate", NameKind::State, false},
    {"action", NameKind::Action, true},   {"move", NameKind::Move, true},
    {"ai", NameKind::Ai, true},           {"define", NameKind::Define, false},
    {"gamevar", NameKind::Gamevar, false},   {"gamearray", NameKind::Gamearray, false}};

constexpr const char* kOpenEnded[] = {"music", "gamestartup"};

// True for a marker whose text starts with CR or LF, which is how a one-line structure's end is
// written; an empty text is not one.
bool IsLineBreakMarker(const std::string& text) {
  return !text.empty() && IsLineBreak(text.front());
}

}  // namespace

// Returns the entry for the text, creating it on first use. A word added again keeps its earlier
// flags, so a marker that is also a defining word (state, action) carries both.
ScriptVocabulary::Word& ScriptVocabulary::Add(const std::string& text) {
  Word& word = words_[text];
  word.text = text;
  return word;
}

ScriptVocabulary::ScriptVocabulary(const CDefinition& definition) {
  std::string lower;
  // Primitive names are known in lower case so IsKnown can ignore case; an empty name is not
  // added.
  for (const auto& primitive : definition.Primitives()) {
    AssignLowerCase(lower, primitive->PrimitiveName());
    if (!lower.empty()) known_.insert(lower);
  }
  // A structure ends with its end marker; one ending with a line break is a one-line one.
  std::unordered_map<const CStructure*, std::string> ends;
  // First pass: each structure's end-marker text, so the second pass can tell whether a begin
  // marker's structure closes with a word or with a line break.
  for (const auto& token : definition.Tokens())
    if (token->TokenType() == kTokenEnd && token->Structure())
      ends[token->Structure().get()] = token->Text();
  for (const auto& token : definition.Tokens()) {
    // Empty and line-break markers are not words a script writes.
    if (token->Text().empty() || IsLineBreakMarker(token->Text())) continue;
    AssignLowerCase(lower, token->Text());
    known_.insert(lower);
    Word& word = Add(token->Text());
    if (token->TokenType() == kTokenEnd) {
      word.endsBlock = true;
      continue;
    }
    // A marker with no structure, no end token, or an end that is a line break begins a one-line
    // structure; otherwise it begins a block closed by that end word.
    const auto end = token->Structure() ? ends.find(token->Structure().get()) : ends.end();
    if (end == ends.end() || IsLineBreakMarker(end->second)) {
      word.beginsLine = true;
    } else {
      word.beginsBlock = true;
      word.end = end->second;
    }
  }
  // Added after the markers, so state, action, move and ai keep their marker flags and gain
  // defines.
  for (const DefiningWord& naming : kDefiningWords) {
    Word& word = Add(naming.text);
    word.defines = naming.kind;
    if (naming.alsoNames) word.names = naming.kind;
  }
  Add("include").includes = true;
  for (const char* text : kOpenEnded)
    Add(text).openEnded = true;
  // Must follow the markers and defining words: AddSyntax copies their flags to aliases and checks
  // whether a closing word is a top-level end marker.
  AddSyntax(definition);
  // Only after the last Add: the keys viewed are those of words_, whose nodes stay in place when
  // the map grows or is moved.
  for (const auto& [text, word] : words_)
    byText_.emplace(std::string_view(text), &word);
}

// The words the game reads a label after, when the label is one the checker follows.
struct LabelWord {
  const char* text;
  NameKind kind;
};
constexpr LabelWord kLabelWords[] = {
    {"state", NameKind::State},        {"appendstate", NameKind::State},
    {"prependstate", NameKind::State}, {"action", NameKind::Action},
    {"ifaction", NameKind::Action},    {"move", NameKind::Move},
    {"ifmove", NameKind::Move},        {"ai", NameKind::Ai},
    {"ifai", NameKind::Ai}};

void ScriptVocabulary::AddSyntax(const CDefinition& definition) {
  std::string lower;
  // On a duplicate name, emplace keeps the first primitive.
  std::unordered_map<std::string, const CPrimitive*> byName;
  for (const auto& primitive : definition.Primitives())
    byName.emplace(primitive->PrimitiveName(), primitive.get());
  for (const auto& primitive : definition.Primitives()) {
    if (primitive->Role() == WordRole::None) continue;
    hasSyntax_ = true;
    // An alias plays the part of the word it stands for.
    const auto target = byName.find(primitive->AliasOf());
    // A primitive whose AliasOf names no primitive stands for itself.
    const CPrimitive& word = target == byName.end() ? *primitive : *target->second;
    std::string unknown;
    // An alias may leave out values its word needs (addlog).
    const std::string& operands =
        primitive->Operands().empty() ? word.Operands() : primitive->Operands();
    // A primitive whose operands do not parse gets no entry from here.
    std::optional<WordSyntax> syntax = ParseWordSyntax(word.Role(), operands, unknown);
    if (!syntax) continue;
    Word& entry = Add(primitive->PrimitiveName());
    entry.syntax = std::move(syntax);
    entry.alias = &word != primitive.get();
    if (entry.alias) {
      // What the checker knows of the word holds for its alias too ("#include", "var").
      const auto known = words_.find(word.PrimitiveName());
      // Only fields set before AddSyntax are copied, so it does not matter whether the alias comes
      // before its target in the list.
      if (known != words_.end()) {
        const Word& same = known->second;
        entry.beginsLine = entry.beginsLine || same.beginsLine;
        entry.includes = same.includes;
        entry.defines = same.defines;
        entry.names = same.names;
        entry.openEnded = same.openEnded;
      }
    }
    const std::string& name = word.PrimitiveName();
    // Only a block opener the markers do not already cover: if its closing word is a top-level end
    // marker it opens a top-level block, otherwise a block inside code.
    if (word.Role() == WordRole::BlockOpen && !entry.beginsBlock && !entry.beginsLine) {
      // Opened inside code (switch), or at the top level like the blocks of the markers.
      const auto end = words_.find(word.ClosedBy());
      const bool topLevelEnd = end != words_.end() && end->second.endsBlock;
      if (topLevelEnd) {
        entry.beginsBlock = true;
        entry.end = word.ClosedBy();
      } else {
        entry.nestedEnd = word.ClosedBy();
      }
    }
    if (word.Role() == WordRole::BlockClose && !entry.endsBlock) entry.endsNested = true;
    // Tested on the target's name, so an alias of case, state or a struct word plays the same
    // part.
    entry.branches = name == "case" || name == "default";
    for (const LabelWord& label : kLabelWords)
      if (name == label.text) entry.labelNames = label.kind;
    entry.labelIsEvent = name == "onevent" || name == "appendevent";
    entry.headerLabels = name == "actor" || name == "useractor" || name == "ai";
    // A struct operand reaches the structure named after the first three letters: getactor reaches
    // "actor", setplayer reaches "player" and writes it. Names shorter than four letters leave no
    // structure name and are skipped.
    for (OperandKind kind : entry.syntax->inCode.kinds) {
      if (kind != OperandKind::Member || name.size() < 4) continue;
      entry.structure = name.substr(3);
      entry.writes = name.starts_with("set");
    }
  }
  // After the '.' is added, lower holds the key's "structure." part, and the member name is
  // appended to a copy.
  for (const StructureMember& member : definition.Language().members) {
    AssignLowerCase(lower, member.structure);
    structures_.insert(lower);
    lower += '.';
    std::string memberName;
    AssignLowerCase(memberName, member.name);
    members_.emplace(lower + memberName, member);
  }
  auto lowerSet = [&](const std::vector<std::string>& names, std::unordered_set<std::string>& set) {
    for (const std::string& name : names) {
      AssignLowerCase(lower, name);
      set.insert(lower);
    }
  };
  lowerSet(definition.Language().gamevars, variables_);
  lowerSet(definition.Language().constants, constants_);
  lowerSet(definition.Language().events, events_);
}

bool ScriptVocabulary::HoldsLowerCase(const std::unordered_set<std::string>& names,
                                      std::string_view name) const {
  // Every set was filled in lower case, so the name is lowered into the reused buffer before the
  // lookup.
  AssignLowerCase(lower_, name);
  return names.contains(lower_);
}

bool ScriptVocabulary::HasStructure(std::string_view structure) const {
  return HoldsLowerCase(structures_, structure);
}

const StructureMember* ScriptVocabulary::Member(std::string_view structure,
                                                std::string_view member) const {
  // lower_ is reused for both parts, so the structure part is copied into key before the member
  // overwrites it: ("Player", "X") gives "player.x".
  AssignLowerCase(lower_, structure);
  std::string key = lower_ + '.';
  AssignLowerCase(lower_, member);
  key += lower_;
  const auto found = members_.find(key);
  return found == members_.end() ? nullptr : &found->second;
}

bool ScriptVocabulary::IsBuiltInVariable(std::string_view name) const {
  return HoldsLowerCase(variables_, name);
}

bool ScriptVocabulary::IsBuiltInConstant(std::string_view name) const {
  return HoldsLowerCase(constants_, name);
}

bool ScriptVocabulary::IsEvent(std::string_view name) const {
  // With no events listed, every name counts as an event.
  return events_.empty() || HoldsLowerCase(events_, name);
}

const ScriptVocabulary::Word* ScriptVocabulary::Find(std::string_view word) const {
  // Exact case: the keys are the definition's own text.
  const auto found = byText_.find(word);
  return found == byText_.end() ? nullptr : found->second;
}

bool ScriptVocabulary::IsKnown(std::string_view word) const {
  // Unlike Find, letter case is ignored here.
  AssignLowerCase(lower_, word);
  return known_.contains(lower_);
}
