#include "analysis/PositionList.h"

size_t PositionList::FirstAtOrAfter(size_t position) const {
  size_t low = 0, high = values_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (At(middle) < position)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

size_t PositionList::FirstAfter(size_t position) const {
  size_t low = 0, high = values_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (At(middle) <= position)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

void PositionList::Change(size_t position, size_t removed, size_t inserted) {
  const size_t first = FirstAtOrAfter(position);
  const size_t after = FirstAtOrAfter(position + removed);
  for (size_t i = first; i < after; ++i)
    Set(i, position);
  MoveFrom(after, inserted - removed);
}

void PositionList::MoveFrom(size_t index, size_t delta) {
  if (delta == 0 || index >= values_.size()) return;
  if (step_ == 0) {
    stepFrom_ = index;
  } else if (index >= stepFrom_) {
    SettleBefore(index);
  } else if (stepFrom_ - index <= values_.size() - stepFrom_) {
    // The step now starts at the new index: positions between it and the step's old start
    // give up what the step adds. A sweep of changes from the end of a text to its start (the
    // undo of a Replace All) so visits each position once.
    for (size_t i = index; i < stepFrom_; ++i)
      values_[i] -= step_;
    stepFrom_ = index;
  } else {
    SettleBefore(values_.size());
    stepFrom_ = index;
  }
  step_ += delta;
}

// Afterwards the step applies to no index before `index`; a step that applies to no index at
// all is gone.
void PositionList::SettleBefore(size_t index) {
  if (index > stepFrom_) {
    if (step_ != 0)
      for (size_t i = stepFrom_; i < index; ++i)
        values_[i] += step_;
    stepFrom_ = index;
  }
  if (stepFrom_ >= values_.size()) step_ = 0;
}

void PositionList::Replace(size_t first, size_t last, std::span<const size_t> positions) {
  SettleBefore(last);
  const auto at = values_.begin() + static_cast<std::ptrdiff_t>(first);
  values_.erase(at, values_.begin() + static_cast<std::ptrdiff_t>(last));
  values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(first), positions.begin(),
                 positions.end());
  // The step's index moves with the positions after the replaced ones.
  stepFrom_ = stepFrom_ - (last - first) + positions.size();
  if (stepFrom_ >= values_.size()) step_ = 0;
}

void PositionList::Clear() {
  values_.clear();
  stepFrom_ = 0;
  step_ = 0;
}
