#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where a word stands in a script: its byte offset and length, and its 1-based line and
// 1-based byte column (the editor marks the word, the command line prints line and column).
struct TextSpot {
  size_t offset = 0;
  size_t length = 0;
  int line = 1;
  int column = 1;
};

// One thing the checker says about a script.
struct CheckFinding {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  std::string file;  // the path the checker read the script by
  TextSpot spot;
  std::string message;

  bool IsError() const { return severity == Severity::Error; }
};

// "file:line:column: error: message", as compilers print it for editors and CI.
std::string FormatFinding(const CheckFinding& finding);

// A word in single quotes, as messages show the script's words.
inline std::string Quoted(std::string_view word) {
  std::string quoted;
  quoted.reserve(word.size() + 2);
  quoted += '\'';
  quoted.append(word);
  quoted += '\'';
  return quoted;
}
