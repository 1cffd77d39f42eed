#include "analysis/ScriptReader.h"

#include <filesystem>
#include <system_error>

#include "core/LineBreaks.h"
#include "definition/BinaryFile.h"

std::optional<std::string> ReadScriptFromDisk(const std::string& path) {
  try {
    return WithCrLf(ReadWholeFile(path));
  } catch (const FileError&) {
    return std::nullopt;
  }
}

std::string ScriptFileKey(const std::string& path) {
  std::error_code error;
  const std::filesystem::path key = std::filesystem::weakly_canonical(path, error);
  if (!error) return key.string();
  return std::filesystem::absolute(path).lexically_normal().string();
}
