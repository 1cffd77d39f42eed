/*
 * Keeps label/value pairs as shared items in a vector and converts them to and from a
 * TAB-separated text. Lookups scan from the start and return the first match. Positions that
 * callers see are 1-based. Move swaps item contents instead of pointers, so a held Pointer stays
 * in place but sees its neighbour's label and value.
 */
#include "definition/CList.h"

#include <algorithm>
#include <utility>

#include "core/ModString.h"

void CList::AddItem(std::string label, std::string value) {
  items_.push_back(std::make_shared<CListItem>(std::move(label), std::move(value)));
}

std::vector<CList::Pointer>::const_iterator CList::FindLabel(const std::string& label) const {
  return std::find_if(items_.begin(), items_.end(),
                      [&](const Pointer& item) { return item->Label() == label; });
}

CList::Pointer CList::Item(const std::string& label) const {
  auto found = FindLabel(label);
  return found == items_.end() ? nullptr : *found;
}

CList::Pointer CList::FindValue(const std::string& value) const {
  auto found = std::find_if(items_.begin(), items_.end(),
                            [&](const Pointer& item) { return item->Value() == value; });
  return found == items_.end() ? nullptr : *found;
}

CList::Pointer CList::GetItemAtIndex(int position) const {
  // Position 0 or Count()+1 gives nullptr, and position 1 gives items_[0].
  if (position < 1 || position > Count()) return nullptr;
  return items_[position - 1];
}

void CList::Delete(const std::string& label) {
  auto found = FindLabel(label);
  if (found != items_.end()) items_.erase(found);
}

bool CList::Move(const std::string& label, bool towardsStart) {
  // With fewer than two items there is nothing to swap with.
  if (items_.size() < 2) return false;
  auto found = FindLabel(label);
  if (found == items_.end()) return false;
  const size_t position = found - items_.begin();
  // The first item cannot move towards the start, and the last cannot move towards the end.
  if (towardsStart ? position == 0 : position + 1 == items_.size()) return false;
  CListItem& item = *items_[position];
  CListItem& neighbour = *items_[towardsStart ? position - 1 : position + 1];
  std::swap(item, neighbour);
  return true;
}

std::string CList::GenerateString() const {
  std::string text;
  for (const Pointer& item : items_) {
    text += item->Label();
    text += '\t';
    text += item->Value();
    text += '\t';
  }
  return text;
}

void CList::ProcessString(const std::string& text) {
  items_.clear();
  // An empty text gives no items. Because the loop is a do-while, a single part "a" (last 0) still
  // gives one item with an empty value.
  if (text.empty()) return;
  const std::vector<std::string> parts = SplitText(text, '\t');
  // Pairs (part i, part i + 1) while i + 1 is below the last part's number: the part after
  // the final TAB is never a value.
  const size_t last = parts.size() - 1;
  size_t i = 0;
  do {
    // When the split of "a\tA\tb\tB\t" gives five parts ending in an empty one, last is 4: i=0
    // pairs a/A, i=2 pairs b/B, then i=4 stops. Without the final TAB, last is 3, so b gets an
    // empty value.
    AddItem(parts[i], i + 1 < last ? parts[i + 1] : std::string());
    i += 2;
  } while (i < last);
}
