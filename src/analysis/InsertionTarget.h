#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where the code of an insertion window goes: the selection of a document as it was when the
// window opened, with the whole lines around it as they read then. The window stays open
// while the user goes on editing, so the target follows the edits made before it, and
// writing is refused once its lines no longer read as they did.
class InsertionTarget {
 public:
  // The selection [start, start + length) of `text`. A replaced line is the selection of one
  // whole line: the code then takes its place between the line's indentation and its line
  // break.
  InsertionTarget(std::string_view text, size_t start, size_t length, bool replacesLine);

  size_t Start() const { return start_; }
  size_t Length() const { return length_; }

  // Follows a change of the document: `removed` characters at `position` made way for
  // `inserted` ones. A change before the lines moves them; a change inside them (or joined to
  // a last line without line break) makes the target lost.
  void FollowEdit(size_t position, size_t removed, size_t inserted);
  // The lines still read in `text` as they did when the target was taken.
  bool StillHolds(std::string_view text) const;

  // The text that replaces the selection for this code.
  std::string TextFor(std::string_view code) const;

 private:
  size_t LinesEnd() const { return linesStart_ + lines_.size(); }

  size_t linesStart_ = 0;
  std::string lines_;  // the whole lines that hold the selection, with their final line break
  size_t start_ = 0;
  size_t length_ = 0;
  bool replacesLine_ = false;
  bool lost_ = false;
};
