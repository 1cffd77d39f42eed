#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Characters as assistive tools count them: in a UTF-8 text every character counts once, however
// many bytes it takes; in a Windows-1252 text every byte is a character. CR and LF count one
// each, as the bytes of the text do.
size_t CountCharacters(std::string_view bytes, bool utf8);
// How many bytes the first `characters` characters of the bytes take (all of them when there are
// fewer characters).
size_t BytesOfCharacters(std::string_view bytes, size_t characters, bool utf8);

// The characters of each line of a text, held in a Fenwick tree: the characters before a line and
// the line of a character offset are found in logarithmic time, and a line's count changes in
// logarithmic time too.
//
// The counts may be known for the first lines only: an edit that adds or removes lines inside a
// run of edits forgets the counts from its line on (Forget), and whoever reads them appends the
// lines again as far as it needs (Append). A run of thousands of such edits then costs one pass
// over the text instead of a shift of every later line per edit.
class LineCharacterCounts {
 public:
  // Lines whose counts are known: lines 0 to Known() - 1.
  size_t Known() const { return counts_.size(); }
  size_t CountOf(size_t line) const { return counts_[line]; }
  void Clear();
  void Append(size_t count);
  // Forgets the counts of `line` and of every line after it.
  void Forget(size_t line);
  // Line `line` (a known one) gains `delta` characters (negative: loses).
  void Add(size_t line, long delta);
  // Replaces the counts of `removed` known lines from `first` on by `counts`.
  void Replace(size_t first, size_t removed, const std::vector<size_t>& counts);
  // The characters of the lines before `line` (at most Known()).
  size_t CharactersBefore(size_t line) const;
  // The characters of the known lines.
  size_t KnownCharacters() const { return CharactersBefore(Known()); }
  // The known line that holds the character offset: the last line whose first character is at
  // or before it. Known() when the offset is at or beyond the known lines' end.
  size_t LineOfCharacter(size_t offset) const;

 private:
  // The tree's node for lines [first, line] where first drops the lowest bit of line + 1, built
  // for lines below builtLines_ and built further when read.
  void BuildUpTo(size_t lines) const;

  std::vector<size_t> counts_;
  mutable std::vector<size_t> nodes_;
  mutable size_t builtLines_ = 0;
};
