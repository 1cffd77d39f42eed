/*
 * Decides where shipped files are read and where settings are kept. CurrentProgramFolders gathers
 * writability and environment values and passes them to FindProgramFolders, which pairs
 * ShippedFolder's choice with a settings folder.
 */
#include "settings/ProgramFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "settings/SettingsDefaults.h"

namespace fs = std::filesystem;

namespace {

const char* const kSettingsFileName = "Quillmark.cfg";

// The defaults file beside the program wins. Otherwise "/usr/bin", for example, looks for
// "/usr/share/quillmark", and the program folder is used again when that is no directory.
std::string ShippedFolder(const std::string& programFolder) {
  std::error_code ignored;
  if (fs::is_regular_file(fs::path(programFolder) / kSettingsDefaultsFileName, ignored))
    return programFolder;
  const fs::path installed = fs::path(programFolder).parent_path() / "share" / "quillmark";
  if (fs::is_directory(installed, ignored)) return installed.string();
  return programFolder;
}

}  // namespace

std::string ProgramFolders::SettingsFile() const {
  return settings + "/" + kSettingsFileName;
}

std::vector<std::string> ProgramFolders::DefinitionFolders() const {
  // One folder when both coincide, so a definition is not looked for twice.
  if (settings == shipped) return {settings};
  return {settings, shipped};
}

std::string UserSettingsFolder(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome && *xdgConfigHome) return std::string(xdgConfigHome) + "/quillmark";
  return std::string(home ? home : "") + "/.config/quillmark";
}

ProgramFolders FindProgramFolders(const std::string& programFolder, bool programFolderWritable,
                                  const std::string& userSettingsFolder) {
  return {ShippedFolder(programFolder), programFolderWritable ? programFolder : userSettingsFolder};
}

ProgramFolders CurrentProgramFolders(const std::string& programFolder) {
  return FindProgramFolders(
      programFolder, access(programFolder.c_str(), W_OK) == 0,
      UserSettingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}

std::string RunningProgramFolder() {
  // Throws std::filesystem::filesystem_error when the link cannot be read.
  return fs::read_symlink("/proc/self/exe").parent_path().string();
}
