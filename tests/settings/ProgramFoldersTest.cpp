// Where the program finds its shipped files and keeps the settings file.
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "definition/TempFolder.h"

namespace {

// The first argument is the XDG_CONFIG_HOME value; when it is null or empty, home + "/.config" is
// used, and "quillmark" is appended either way.
TEST(ProgramFolders, TheUsersSettingsFolderFollowsXdgConfigHome) {
  EXPECT_EQ(UserSettingsFolder("/x/config", "/home/u"), "/x/config/quillmark");
  EXPECT_EQ(UserSettingsFolder("", "/home/u"), "/home/u/.config/quillmark");
  EXPECT_EQ(UserSettingsFolder(nullptr, "/home/u"), "/home/u/.config/quillmark");
}

// A build folder or portable copy (the shipped files beside the program), an installed prefix
// (bin/ and share/quillmark/), writable or not.
TEST(ProgramFolders, SettingsStayBesideAWritableProgramShippedFilesAreFoundWhereTheyAre) {
  // "portable" holds settings-defaults.cfg beside the program, "usr/bin" has a sibling
  // share/quillmark, and "bare" has neither.
  TempFolder root;
  namespace fs = std::filesystem;
  fs::create_directories(root.Path() / "portable");
  root.Write("portable/settings-defaults.cfg", "");
  fs::create_directories(root.Path() / "usr/bin");
  fs::create_directories(root.Path() / "usr/share/quillmark");
  fs::create_directories(root.Path() / "bare");
  const std::string portable = root.File("portable"), bin = root.File("usr/bin"),
                    share = (root.Path() / "usr/bin/../share/quillmark").string(),
                    bare = root.File("bare"), user = "/home/u/.config/quillmark";

  struct Case {
    std::string program;
    bool writable;
    std::string shipped, settings;
  };
  // Settings stay in the program folder only when it is writable; otherwise they go to the user
  // folder passed in. Shipped files are the program folder for portable and bare layouts, and
  // share/quillmark for bin.
  const std::vector<Case> cases = {
      {portable, true, portable, portable},
      {portable, false, portable, user},
      {bin, true, share, bin},
      {bin, false, share, user},
      {bare, true, bare, bare},
  };
  for (const Case& c : cases) {
    const ProgramFolders folders = FindProgramFolders(c.program, c.writable, user);
    // Normalised because the shipped path may come back with "bin/.." in it.
    EXPECT_EQ(fs::path(folders.shipped).lexically_normal(), fs::path(c.shipped).lexically_normal())
        << c.program << " " << c.writable;
    EXPECT_EQ(folders.settings, c.settings) << c.program << " " << c.writable;
    EXPECT_EQ(folders.SettingsFile(), c.settings + "/Quillmark.cfg");
  }
}

// The settings folder is listed first so that a user's definition wins, and identical folders are
// listed once.
TEST(ProgramFolders, DefinitionsAreLookedForInTheSettingsFolderThenAmongTheShippedFiles) {
  EXPECT_EQ(
      (ProgramFolders{"/usr/share/quillmark", "/home/u/.config/quillmark"}).DefinitionFolders(),
      (std::vector<std::string>{"/home/u/.config/quillmark", "/usr/share/quillmark"}));
  EXPECT_EQ((ProgramFolders{"/opt/qm", "/opt/qm"}).DefinitionFolders(),
            std::vector<std::string>{"/opt/qm"});
}

}  // namespace
