#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One local change of a text: `removed` bytes at `position` make way for `inserted`.
// Commands that change many places at once (Replace All, re-indenting) describe their work as a
// list of such edits, in ascending order of position and not overlapping, all positions counted
// in the text before any of them: each place is changed on its own, and the text around it, with
// whatever is anchored there, stays as it was.
struct TextEdit {
  size_t position = 0;
  size_t removed = 0;
  std::string inserted;

  bool operator==(const TextEdit&) const = default;
};

// A change by its extent alone: `removed` bytes at `position` made way for `inserted` ones. In a
// list of changes made one after another, each position is counted in the text as the changes
// before it left it.
struct TextChange {
  size_t position = 0;
  size_t removed = 0;
  size_t inserted = 0;

  bool operator==(const TextChange&) const = default;
};

// The text with the edits made.
std::string WithEdits(std::string_view text, const std::vector<TextEdit>& edits);
// How much longer (or, negative, shorter) the edits make a text.
long LengthChange(const std::vector<TextEdit>& edits);
