/*
 * Turns an include's written name into a file path. Resolve cleans the name, then asks FindIn for
 * the includer's folder and then the main script's. FindIn tries the exact path first and then
 * walks the name part by part, taking the exact entry or else one whose name differs only in case.
 * Every part but the last must be a folder and the last a file.
 */
#include "analysis/IncludeResolver.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "analysis/ScriptWords.h"

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The entry of `folder` whose name equals `name` ignoring case, the first in name order.
std::optional<fs::path> EntryIgnoringCase(const fs::path& folder, const std::string& name) {
  // `wanted` is lowered once; `lower` is reused for each entry.
  std::string wanted, lower;
  AssignLowerCase(wanted, name);
  std::optional<fs::path> best;
  std::error_code error;
  // An error stops the listing, keeping the best match found before it.
  for (fs::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    const std::string entryName = entries->path().filename().string();
    AssignLowerCase(lower, entryName);
    // Example: "Defs.con" and "DEFS.CON" both match "defs.con"; "DEFS.CON" sorts first because 'E'
    // comes before 'e', so it is taken.
    if (lower == wanted && (!best || entryName < best->filename().string())) best = entries->path();
  }
  return best;
}

}  // namespace

std::string IncludeResolver::CleanName(std::string_view written) {
  // A lone opening quote is dropped as well, so "defs.con without its closing quote still names
  // defs.con.
  if (written.size() >= 2 && written.front() == '"' && written.back() == '"')
    written = written.substr(1, written.size() - 2);
  else if (!written.empty() && written.front() == '"')
    written.remove_prefix(1);
  std::string name(written);
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

std::optional<std::string> IncludeResolver::FindIn(const std::string& folder,
                                                   const std::string& name) {
  if (name.empty()) return std::nullopt;
  // An empty folder means the current directory, but the returned path stays relative and has no
  // "./" prefix.
  const fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
  if (IsFile(base / name)) return (fs::path(folder) / name).string();
  // Folder by folder, each part as written or else in another case.
  fs::path found = folder.empty() ? fs::path() : fs::path(folder);
  const fs::path parts(name);
  for (auto part = parts.begin(); part != parts.end(); ++part) {
    const bool last = std::next(part) == parts.end();
    const fs::path exact = found / *part;
    // `look` adds "." only for the file system check; `exact` keeps the returned path as written.
    const fs::path look = found.empty() ? fs::path(".") / *part : exact;
    if (last ? IsFile(look) : IsFolder(look)) {
      found = exact;
      continue;
    }
    const auto other = EntryIgnoringCase(found.empty() ? fs::path(".") : found, part->string());
    if (!other || (last ? !IsFile(*other) : !IsFolder(*other))) return std::nullopt;
    found = found / other->filename();
  }
  return found.string();
}

std::optional<std::string> IncludeResolver::Resolve(std::string_view written,
                                                    const std::string& includingFile,
                                                    const std::string& mainScript) {
  const std::string name = CleanName(written);
  const std::string besideIncluder = fs::path(includingFile).parent_path().string();
  if (auto found = FindIn(besideIncluder, name)) return found;
  const std::string mainFolder = fs::path(mainScript).parent_path().string();
  // When both folders are the same, the second search is skipped.
  if (mainFolder != besideIncluder) return FindIn(mainFolder, name);
  return std::nullopt;
}
