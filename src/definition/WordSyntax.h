#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the game's compiler reads a word: the part it plays and the kinds of the operands it
// takes, in order. A definition without this knowledge (an older file) has the role None.

enum class WordRole { None, Command, TopLevel, Both, BlockOpen, BlockClose, Alias };

// The kinds of operands, as the compiler reads them.
enum class OperandKind {
  Number,    // num: a number or a defined name
  Variable,  // var: a gamevar, a number or a define, read
  Writable,  // wvar: a gamevar written
  Label,     // label: a state, action, move, ai or event name
  NewLabel,  // newlabel: the name being defined
  Text,      // string: a file name or text
  Array,     // arr: a gamearray name
  Member,    // struct: [index].member of a game structure
  Rest,      // varargs: values until the next word of the language
};

// The operands of one reading of a word; the first `required` must be there, the rest may be
// left out; `block` says a statement or { } follows (if...).
struct OperandList {
  std::vector<OperandKind> kinds;
  size_t required = 0;
  bool block = false;
};

// A word's role and operands. A `both` word reads `topLevel` outside blocks and `inCode`
// inside; every other word reads the same operands wherever it stands.
struct WordSyntax {
  WordRole role = WordRole::None;
  OperandList topLevel;
  OperandList inCode;
};

// The name of a role in sources ("command", "toplevel", "both", "block-open", "block-close",
// "alias"); None has the empty name.
std::string_view WordRoleName(WordRole role);
std::optional<WordRole> ParseWordRole(std::string_view name);

std::string_view OperandKindName(OperandKind kind);

// Reads an operand text ("newlabel varargs || label"): kinds separated by blanks, a trailing
// "block", and for a `both` word "||" between the top-level and the in-code reading. A kind
// marked "?" ("num?") and every kind after it may be left out, as may "varargs". Gives the
// first word it does not know in `unknown` and nothing else when there is one.
std::optional<WordSyntax> ParseWordSyntax(WordRole role, std::string_view operands,
                                          std::string& unknown);
