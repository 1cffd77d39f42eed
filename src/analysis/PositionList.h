#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Positions in a document, in ascending order, that follow the document's changes: a change
// moves the positions after it. Scintilla keeps its line starts the same way: the move that a
// change gives every position from some index on is kept as one pending step, which the next
// change carries from that index to its own, so that typing at one place moves no position
// per key. Reading a position adds the step when it applies.
class PositionList {
 public:
  size_t Size() const { return values_.size(); }
  bool Empty() const { return values_.empty(); }
  size_t At(size_t index) const {
    return index < stepFrom_ ? values_[index] : values_[index] + step_;
  }

  // The first index whose position is at or after / after `position` (Size() when none).
  size_t FirstAtOrAfter(size_t position) const;
  size_t FirstAfter(size_t position) const;

  // `removed` characters at `position` made way for `inserted` ones: positions inside the
  // removed stretch move to its start, positions at or after its end move by the difference
  // (so a position where text is inserted moves behind it).
  void Change(size_t position, size_t removed, size_t inserted);

  // Replaces the positions [first, last) by `positions`, which must keep the order.
  void Replace(size_t first, size_t last, std::span<const size_t> positions);
  void Clear();

 private:
  // Positions from `index` on move by `delta` (modular arithmetic: a move back is a large
  // unsigned number).
  void MoveFrom(size_t index, size_t delta);
  // The step applies to no index before `index` any more.
  void SettleBefore(size_t index);
  void Set(size_t index, size_t position) {
    values_[index] = index < stepFrom_ ? position : position - step_;
  }

  std::vector<size_t> values_;
  size_t stepFrom_ = 0;  // values_[i] for i >= stepFrom_ lack the step
  size_t step_ = 0;
};
