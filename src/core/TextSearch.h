#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Finding a text in a script, as the Find and Replace commands do. Texts are bytes in the
// document's encoding: Windows-1252, or UTF-8.
//
// Without match case, letters compare ignoring their case: every letter of Windows-1252, and
// in UTF-8 the ASCII and Latin-1 letters (the characters of the scripts' languages that have
// two cases in both encodings). A whole-word match begins and ends at a word's edge, words being
// runs of letters, digits and "_".
struct SearchOptions {
  bool matchCase = false;
  bool wholeWord = false;
  bool utf8 = false;
};

class TextSearch {
 public:
  TextSearch(std::string_view what, SearchOptions options);

  // The first match that starts at or after `from`, or npos. An empty search text matches
  // nothing.
  size_t FindFrom(std::string_view text, size_t from) const;
  // Every match, left to right, none overlapping the one before.
  std::vector<size_t> FindAll(std::string_view text) const;
  // Whether the two texts are equal as a search compares them (case aside, not words).
  bool SameText(std::string_view a) const;

 private:
  bool MatchesAt(std::string_view text, size_t at) const;
  bool IsWholeWordAt(std::string_view text, size_t at) const;
  unsigned char Fold(std::string_view text, size_t at) const;

  std::string what_;
  SearchOptions options_;
};

// Letters, digits, "_" and, in UTF-8, every byte of a character beyond ASCII.
bool IsSearchWordByte(unsigned char c, bool utf8);
