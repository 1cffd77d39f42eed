#pragma once

#include <string>
#include <vector>

// The most recently opened files, newest first. Its string form joins the entries with TAB.
class CMRUList {
 public:
  int MaxItems() const { return maxItems_; }
  // Stores the number; a positive number also resizes the list to exactly that many
  // entries (new ones empty).
  void SetMaxItems(int maxItems);

  const std::vector<std::string>& Items() const { return items_; }

  // Puts the path in front, growing up to MaxItems entries and dropping the last one
  // beyond; duplicates are not removed.
  void AddMRUItem(const std::string& path);

  std::string ToString() const;
  // The entries become the TAB-separated parts of the text (the empty text: no entries);
  // MaxItems is not applied.
  void LoadFromString(const std::string& text);

 private:
  std::vector<std::string> items_{std::string()};
  int maxItems_ = 0;
};
