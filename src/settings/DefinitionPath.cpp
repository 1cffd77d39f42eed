#include "settings/DefinitionPath.h"

#include <filesystem>

#include "core/ModMain.h"

std::vector<std::string> DefinitionFolders(const std::string& applicationFolder) {
  return {applicationFolder};
}

std::string DefinitionPath(const std::string& setting, const std::string& applicationFolder) {
  if (std::filesystem::path(setting).is_absolute()) return setting;
  for (const std::string& folder : DefinitionFolders(applicationFolder)) {
    const std::string candidate = folder + "/" + setting;
    if (FileExists(candidate)) return candidate;
  }
  return applicationFolder + "/" + setting;
}
