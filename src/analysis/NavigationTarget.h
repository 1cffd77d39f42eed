#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/NameIndex.h"

// What the caret stands on for going to a definition: a name (with the kind the word before it
// gives it, if any) or the file of an `include` line.
struct NavigationTarget {
  enum class What { Nothing, Name, Include };
  What what = What::Nothing;
  // The name, or the include's file as written (quotes and all).
  std::string word;
  // None when the word before does not say (a label after `ifpdistl`, an actor's tile).
  std::optional<NameKind> kind;
};

// What the word at (or just before) a position of a text names. Only the position's line is
// read; a line comment ends it.
NavigationTarget NavigationTargetAt(std::string_view text, size_t position);
