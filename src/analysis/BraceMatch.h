#pragma once

#include <cstddef>
#include <optional>

#include "analysis/CParser.h"

// The brace beside the caret and its partner, as the game reads them: braces in comments and
// quoted text do not count, and a brace pairs only within its own block (or, outside blocks,
// within the stretch between two blocks), so the search never reads more than that stretch.
struct BraceMatch {
  size_t brace = 0;
  // None for a brace without a partner.
  std::optional<size_t> partner;

  // The brace just before the caret, else the one just after it; none when neither is a brace
  // that counts.
  static std::optional<BraceMatch> AtCaret(CParser& parser, size_t caret);
};
