/*
 * Converts roles and operand kinds to their source names by indexing tables in enum order, and
 * back by searching them; ParseWordSyntax splits an operand text into words and fills one or two
 * OperandLists.
 */
#include "definition/WordSyntax.h"

#include <array>

namespace {

// The order must follow WordRole, so None at index 0 takes the empty name.
constexpr std::array<std::string_view, 7> kRoleNames = {
    "", "command", "toplevel", "both", "block-open", "block-close", "alias"};

constexpr std::array<std::string_view, 9> kOperandKindNames = {
    "num", "var", "wvar", "label", "newlabel", "string", "arr", "struct", "varargs"};

// Runs of spaces and TABs count as one separator, and leading or trailing blanks give no empty
// word.
std::vector<std::string_view> SplitOperandWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
      ++at;
    const size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t')
      ++at;
    if (at > start) words.push_back(text.substr(start, at - start));
  }
  return words;
}

}  // namespace

std::string_view WordRoleName(WordRole role) {
  return kRoleNames[size_t(role)];
}

std::optional<WordRole> ParseWordRole(std::string_view name) {
  for (size_t i = 0; i < kRoleNames.size(); ++i)
    if (kRoleNames[i] == name) return WordRole(i);
  return std::nullopt;
}

std::string_view OperandKindName(OperandKind kind) {
  return kOperandKindNames[size_t(kind)];
}

std::optional<WordSyntax> ParseWordSyntax(WordRole role, std::string_view operands,
                                          std::string& unknown) {
  WordSyntax syntax;
  syntax.role = role;
  OperandList* reading = &syntax.topLevel;
  bool split = false;
  for (std::string_view word : SplitOperandWords(operands)) {
    // Only the first "||" switches readings; a second one is looked up as a kind and reported as
    // unknown, as is a second "block".
    if (word == "||" && !split) {
      split = true;
      reading = &syntax.inCode;
      continue;
    }
    if (word == "block" && !reading->block) {
      reading->block = true;
      continue;
    }
    const bool optional = word.ends_with('?');
    if (optional) word.remove_suffix(1);
    size_t kind = 0;
    while (kind < kOperandKindNames.size() && kOperandKindNames[kind] != word)
      ++kind;
    // A kind after "block" would never be read: the block ends the statement.
    if (kind == kOperandKindNames.size() || reading->block) {
      unknown = std::string(word);
      return std::nullopt;
    }
    reading->kinds.push_back(OperandKind(kind));
    const bool mayBeLeftOut = optional || OperandKind(kind) == OperandKind::Rest;
    // A kind counts as required only while all the kinds before it did: in "num num? var",
    // required stays 1, since var's index 2 no longer equals it.
    if (!mayBeLeftOut && reading->required + 1 == reading->kinds.size()) ++reading->required;
  }
  if (!split) syntax.inCode = syntax.topLevel;
  return syntax;
}
