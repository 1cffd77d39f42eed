#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The game reads a script as words separated by white space: blanks, TABs, CRs and LFs.
inline bool IsWordBreak(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

inline bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

// Names compare ignoring the case of ASCII letters: `out` becomes the text in lower case
// (reusing its storage).
inline void AssignLowerCase(std::string& out, std::string_view text) {
  out.assign(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
}

// A decimal number, maybe negative: scripts accept one wherever a name is taken.
inline bool IsNumberWord(std::string_view word) {
  if (!word.empty() && word.front() == '-') word.remove_prefix(1);
  if (word.empty()) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}
