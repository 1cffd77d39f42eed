/*
 * Applies a list of edits to a text in one left-to-right pass and sums how much they change its
 * length.
 */
#include "core/TextEdit.h"

std::string WithEdits(std::string_view text, const std::vector<TextEdit>& edits) {
  std::string result;
  result.reserve(size_t(long(text.size()) + LengthChange(edits)));
  size_t from = 0;
  for (const TextEdit& edit : edits) {
    // Copies the unchanged bytes between the previous edit's end and this edit. This relies on
    // ascending, non-overlapping positions counted in the original text.
    result.append(text.substr(from, edit.position - from));
    result.append(edit.inserted);
    from = edit.position + edit.removed;
  }
  // std::min keeps substr from throwing when the last removed span reaches the end of the text.
  result.append(text.substr(std::min(from, text.size())));
  return result;
}

long LengthChange(const std::vector<TextEdit>& edits) {
  long change = 0;
  for (const TextEdit& edit : edits)
    change += long(edit.inserted.size()) - long(edit.removed);
  return change;
}
