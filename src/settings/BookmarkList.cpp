/*
 * Keeps a document's bookmarks in the order added and shifts their positions through each text
 * change. A bookmark inside removed text is remembered for exactly one change, so that an equal
 * insertion there can restore it. MarkSaved and RevertToSaved copy positions between the current
 * and the saved text, StoredText writes the saved ones as CList text, and Merge reads such text
 * back.
 */
#include "settings/BookmarkList.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "definition/CList.h"

namespace {

// A stored position: 1 to 10 decimal digits within the 32-bit range; nothing otherwise.
std::optional<long> StoredPosition(const std::string& text) {
  // With at most 10 digits, stoll cannot overflow; "2147483648" passes the digit test but fails
  // the range test, "007" reads as 7, and "" and "-1" give nothing.
  constexpr size_t kMaxDigits = 10;
  if (text.empty() || text.size() > kMaxDigits ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const long long value = std::stoll(text);
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<long>(value);
}

// The new position of a bookmark at `bookmark` after the change.
long Moved(long bookmark, long position, long removed, long inserted) {
  // A change at 10 removing 5 and inserting 2: a bookmark at 20 moves to 17, one at 12 goes to 10,
  // and one at 8 stays.
  if (bookmark < position) return bookmark;
  if (bookmark >= position + removed) return bookmark - removed + inserted;
  return position;
}

}  // namespace

bool BookmarkList::Contains(long position) const {
  return std::any_of(items_.begin(), items_.end(),
                     [position](const Bookmark& item) { return item.position == position; });
}

void BookmarkList::Add(std::string label, long position) {
  std::replace_if(
      label.begin(), label.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  // The new bookmark's saved position is its current one, and it starts with no removal.
  items_.push_back({position, position, std::move(label), std::nullopt});
}

bool BookmarkList::Remove(long position) {
  const auto found = std::find_if(items_.begin(), items_.end(), [position](const Bookmark& item) {
    return item.position == position;
  });
  if (found == items_.end()) return false;
  items_.erase(found);
  return true;
}

bool BookmarkList::TextChanging(long position, long removed, long inserted) {
  bool moved = false;
  for (Bookmark& item : items_) {
    // The removal is taken and cleared for every bookmark, so it can only be used by the change
    // right after the one that set it.
    const std::optional<Removal> removal = std::exchange(item.removal, std::nullopt);
    long next = Moved(item.position, position, removed, inserted);
    // A bookmark at 12 put at 10 by removing 5 characters at 10 returns to 12 when the next change
    // inserts 5 characters at 10 and removes none.
    if (removal && removed == 0 && position == removal->position && inserted == removal->removed)
      next = position + removal->offset;
    else if (removed > 0 && item.position >= position && item.position < position + removed)
      item.removal = Removal{position, removed, item.position - position};
    moved = moved || next != item.position;
    item.position = next;
  }
  return moved;
}

bool BookmarkList::TextChangedMany(const std::vector<TextChange>& changes) {
  bool moved = false;
  if (items_.empty()) return moved;
  // TextChanging is called before the ||, so every change is applied even after a bookmark has
  // already moved.
  for (const TextChange& change : changes)
    moved =
        TextChanging(long(change.position), long(change.removed), long(change.inserted)) || moved;
  return moved;
}

void BookmarkList::MarkSaved() {
  for (Bookmark& item : items_)
    item.savedPosition = item.position;
}

void BookmarkList::RevertToSaved() {
  for (Bookmark& item : items_) {
    item.position = item.savedPosition;
    // The remembered removal refers to text that is no longer there, so it is dropped.
    item.removal.reset();
  }
}

std::string BookmarkList::StoredText() const {
  CList list;
  for (const Bookmark& item : items_)
    list.AddItem(std::to_string(item.savedPosition), item.label);
  return list.GenerateString();
}

int BookmarkList::Merge(const std::string& stored) {
  CList list;
  list.ProcessString(stored);
  int skipped = 0;
  for (const CList::Pointer& entry : list) {
    const std::optional<long> position = StoredPosition(entry->Label());
    // Contains sees bookmarks added earlier in this same merge, so a position repeated in the
    // stored text loads only once.
    if (!position || Contains(*position)) {
      ++skipped;
      continue;
    }
    // Add replaces the label's TAB, CR and LF with blanks and takes the stored position as both
    // the current and the saved one.
    Add(entry->Value(), *position);
  }
  return skipped;
}
