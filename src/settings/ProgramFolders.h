#pragma once

#include <string>
#include <vector>

// Where a run of the program finds the files it ships with and keeps the user's settings file.
struct ProgramFolders {
  std::string shipped;   // the definition, the settings defaults, the glyph font
  std::string settings;  // Quillmark.cfg; a definition of the user's is looked for here first

  // The settings file, "<settings>/Quillmark.cfg".
  std::string SettingsFile() const;
  // The folders a relative definition name is looked for in, in the order they are tried.
  std::vector<std::string> DefinitionFolders() const;
};

// "$XDG_CONFIG_HOME/quillmark", or "$HOME/.config/quillmark" when the first is unset or empty
// (either argument may be null).
std::string UserSettingsFolder(const char* xdgConfigHome, const char* home);

// A program folder the user can write keeps its settings beside the program, as a build folder
// or a portable copy always did. An installed program's folder (<prefix>/bin under /usr) is not
// writable: its settings live in `userSettingsFolder`. The shipped files are those beside the
// program when it has them, else those of <prefix>/share/quillmark.
ProgramFolders FindProgramFolders(const std::string& programFolder, bool programFolderWritable,
                                  const std::string& userSettingsFolder);

// FindProgramFolders for a program in `programFolder`, asking the file system and the
// environment.
ProgramFolders CurrentProgramFolders(const std::string& programFolder);

// The folder of the running executable.
std::string RunningProgramFolder();
