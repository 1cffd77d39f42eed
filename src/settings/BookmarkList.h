#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/TextEdit.h"

// One document's bookmarks: labelled character positions (0-based, CR LF counting two) that
// follow the edits of the text, so that each keeps pointing at the same text.
//
// Every bookmark has two positions: in the text as it is now, and in the text as last saved.
// The stored form holds the saved ones, so that a document closed without saving leaves
// positions that fit its file. The stored form is the CList text form: for each bookmark its
// position in decimal, TAB, its label, TAB.
class BookmarkList {
 public:
  // A bookmark inside removed text: where that text was and the bookmark's offset in it.
  struct Removal {
    long position;
    long removed;
    long offset;
  };
  struct Bookmark {
    long position;
    long savedPosition;
    std::string label;
    // Set from the removal of its text until the next change.
    std::optional<Removal> removal;
  };

  const std::vector<Bookmark>& Items() const { return items_; }
  bool Contains(long position) const;
  // Appends a bookmark; its position is taken as its saved one too. TAB, CR and LF in the
  // label become blanks: the stored form is TAB-separated.
  void Add(std::string label, long position);
  // Removes the first bookmark at this position; false when there is none.
  bool Remove(long position);
  void Clear() { items_.clear(); }

  // Before `removed` characters at `position` make way for `inserted` ones. A bookmark before
  // the change stays; one at or after its end moves by the difference; one inside the removed
  // text goes to the change's position, and comes back to its place in the text when the
  // next change puts the same number of characters there (an undo). True when any moved.
  bool TextChanging(long position, long removed, long inserted);
  // The same for changes made one after another; true when any bookmark moved.
  bool TextChangedMany(const std::vector<TextChange>& changes);
  // The text as it is now is the saved one.
  void MarkSaved();
  // The text is the saved one again (read anew from its file): back to the saved positions.
  void RevertToSaved();

  // The stored form of the saved positions.
  std::string StoredText() const;
  // Appends the bookmarks of a stored form. An entry whose position is not a whole decimal
  // number within 0..2147483647 is skipped, as is one at a position held already; the rest
  // load. Returns the number skipped.
  int Merge(const std::string& stored);

 private:
  std::vector<Bookmark> items_;
};
