#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "core/TextEdit.h"

// Many edits inside lines (no line break removed or added) made as one replacement of the
// stretch they span: every line stays where it was. The splice that takes the text back shares
// the edits.
class LineSplice {
 public:
  LineSplice() = default;
  // Edits as a list of edits holds them: ascending, not overlapping, counted in the text before.
  explicit LineSplice(std::vector<TextEdit> edits);

  // The edits, in the text before them.
  const std::vector<TextEdit>& Edits() const { return *edits_; }
  // Whether the edits leave every line where it is.
  static bool KeepsLines(std::string_view text, const std::vector<TextEdit>& edits);

  // The stretch replaced: where it starts, and where it ends before and after the changes.
  size_t Start() const;
  size_t OldEnd() const;
  size_t NewEnd() const;
  // The changes as made one after another, each counted in the text the ones before it left,
  // added to `made`.
  void AppendInOrder(std::vector<TextChange>& made) const;
  // The splice that takes the changed text back to what it was.
  LineSplice Reversed() const;
  // Where places of the text before the changes (in ascending order) are after them: a place
  // inside a removed stretch moves to its start.
  std::vector<size_t> Moved(const std::vector<size_t>& ascending) const;

 private:
  // A change as the splice's direction has it, counted in the text before any of its changes.
  struct Change {
    size_t position;
    size_t removed;
    size_t inserted;
  };
  template <typename OnChange>
  void ForEachChange(OnChange onChange) const;

  std::shared_ptr<const std::vector<TextEdit>> edits_;
  bool reversed_ = false;
};
