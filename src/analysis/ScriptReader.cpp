#include "analysis/ScriptReader.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "core/LineBreaks.h"
#include "definition/BinaryFile.h"

std::optional<std::string> ReadScriptFromDisk(const std::string& path) {
  try {
    return WithCrLf(ReadWholeFile(path));
  } catch (const FileError&) {
    return std::nullopt;
  }
}

namespace {

std::string CanonicalFileKey(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path key = std::filesystem::weakly_canonical(path, error);
  if (!error) return key.string();
  return path.lexically_normal().string();
}

}  // namespace

// Finding the canonical path asks the file system about every folder of the path; the
// checker, the main-script search and the language server ask for the same few paths
// millions of times in a large mod, so each answer is kept.
std::string ScriptFileKey(const std::string& path) {
  static std::mutex guard;
  static std::unordered_map<std::string, std::string> keys;
  const std::string absolute = std::filesystem::absolute(path).string();
  const std::lock_guard<std::mutex> lock(guard);
  const auto found = keys.find(absolute);
  if (found != keys.end()) return found->second;
  return keys.emplace(absolute, CanonicalFileKey(absolute)).first->second;
}
