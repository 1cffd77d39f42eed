#include "app/NavigationHistory.h"

void NavigationHistory::Push(const Place& place) {
  // The same place twice in a row (a name looked up again) is one step back.
  if (!places_.empty() && places_.back() == place) return;
  if (places_.size() == limit_) places_.erase(places_.begin());
  places_.push_back(place);
}
