#pragma once

#include <string>
#include <vector>

// The text the script filter builds: a summary comment naming the script and counting the
// chosen blocks of every structure kind, then the chosen blocks' texts, each followed by an
// empty line.
//
//   /* Filter Results for "level.con"
//   /* A: 2
//   /* B: 0
//   */
//   (empty line, then each block's text and an empty line)

// One structure kind with the texts of its chosen blocks, in document order.
struct FilterSection {
  std::string structureName;
  std::vector<std::string> blockTexts;
};

// The kinds come in the definition's order; every kind gets its count line, also with 0. A
// "*/" in the file or structure name would end the comment early: it is written "* /".
std::string FilterResults(const std::string& fileName, const std::vector<FilterSection>& sections);
