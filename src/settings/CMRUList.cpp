/*
 * Keeps recently used paths newest first, capped by AddMRUItem at maxItems_, and converts them to
 * and from one TAB-joined string.
 */
#include "settings/CMRUList.h"

#include "core/ModString.h"

void CMRUList::SetMaxItems(int maxItems) {
  maxItems_ = maxItems;
  if (maxItems > 0) items_.resize(maxItems);
}

void CMRUList::AddMRUItem(const std::string& path) {
  if (items_.size() == 1 && items_[0].empty()) {
    items_[0] = path;
    return;
  }
  // With limit 3, ["a","b"] gains a blank slot, loses it to pop_back, then becomes ["p","a","b"].
  if (static_cast<long>(items_.size()) < maxItems_) items_.emplace_back();
  if (items_.empty()) return;
  items_.pop_back();
  items_.insert(items_.begin(), path);
}

std::string CMRUList::ToString() const {
  std::string text;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) text += '\t';
    text += items_[i];
  }
  return text;
}

void CMRUList::LoadFromString(const std::string& text) {
  items_.clear();
  if (text.empty()) return;
  items_ = SplitText(text, '\t');
}
