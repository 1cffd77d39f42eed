#pragma once

#include <cstddef>
#include <string_view>

// The game reads a script as words separated by white space: blanks, TABs, CRs and LFs.
inline bool IsWordBreak(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

inline bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}
