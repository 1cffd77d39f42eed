#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The places Go to Definition left, newest last, for Navigate Back: a document's slot and the
// caret's position there. The oldest places fall away beyond a limit.
class NavigationHistory {
 public:
  struct Place {
    int slot = 0;
    long position = 0;
    bool operator==(const Place&) const = default;
  };

  explicit NavigationHistory(size_t limit = 100) : limit_(limit) {}

  void Push(const Place& place);
  // The newest place whose document `isOpen` says is still open; it and the newer places of
  // closed documents leave the history.
  template <typename IsOpen>
  std::optional<Place> Back(IsOpen isOpen);
  bool Empty() const { return places_.empty(); }

 private:
  size_t limit_;
  std::vector<Place> places_;
};

template <typename IsOpen>
std::optional<NavigationHistory::Place> NavigationHistory::Back(IsOpen isOpen) {
  while (!places_.empty()) {
    const Place place = places_.back();
    places_.pop_back();
    if (isOpen(place.slot)) return place;
  }
  return std::nullopt;
}
