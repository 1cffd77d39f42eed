#pragma once

#include <optional>
#include <string>
#include <string_view>

// Finds the file an `include` line names, as the game finds it: the name may stand in double
// quotes and use "\" between folders; it is looked up beside the including file, then in the
// main script's folder. Scripts written on Windows name files in any letter case, so when the
// exact name is missing a name that differs only in case is taken (the first in name order).
class IncludeResolver {
 public:
  // The name without quotes and with "/" between folders.
  static std::string CleanName(std::string_view written);

  // The path of the named file, or none when no folder holds it.
  static std::optional<std::string> Resolve(std::string_view written,
                                            const std::string& includingFile,
                                            const std::string& mainScript);
  // The path of `name` (clean) inside `folder`, matched case-insensitively where needed.
  static std::optional<std::string> FindIn(const std::string& folder, const std::string& name);
};
