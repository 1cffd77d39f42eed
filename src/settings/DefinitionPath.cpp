/*
 * Resolves the definition setting to a file path, trying each definition folder in order.
 */
#include "settings/DefinitionPath.h"

#include <filesystem>

#include "core/ModMain.h"

std::string DefinitionPath(const std::string& setting, const ProgramFolders& folders) {
  if (std::filesystem::path(setting).is_absolute()) return setting;
  const std::vector<std::string> searched = folders.DefinitionFolders();
  for (const std::string& folder : searched) {
    const std::string candidate = folder + "/" + setting;
    if (FileExists(candidate)) return candidate;
  }
  // DefinitionFolders always yields at least one folder, so front() exists.
  return searched.front() + "/" + setting;
}
