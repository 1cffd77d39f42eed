// Finding the definition file that "Path_PrimitivesDef" names.
#include "settings/DefinitionPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "definition/TempFolder.h"

namespace {

TEST(DefinitionPath, RelativeNamesAreFoundInTheApplicationFolderAbsoluteOnesAreKept) {
  TempFolder application;
  const std::string folder = application.Path().string();
  application.Write("duke3d.qmp", "definition");
  std::filesystem::create_directory(application.Path() / "defs");
  application.Write("defs/mine.qmp", "definition");
  std::filesystem::create_directory(application.Path() / "folder.qmp");

  struct Case {
    std::string setting, path;
  };
  const std::vector<Case> cases = {
      {"duke3d.qmp", folder + "/duke3d.qmp"},
      {"defs/mine.qmp", folder + "/defs/mine.qmp"},
      {"missing.qmp", folder + "/missing.qmp"},
      {"folder.qmp", folder + "/folder.qmp"},
      {"/elsewhere/duke3d.qmp", "/elsewhere/duke3d.qmp"},
      {folder + "/duke3d.qmp", folder + "/duke3d.qmp"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefinitionPath(c.setting, ProgramFolders{folder, folder}), c.path) << c.setting;
}

// An installed program: the user's own definition in the settings folder wins over the
// shipped one of the same name; other names come from the shipped files.
TEST(DefinitionPath, TheUsersSettingsFolderIsSearchedBeforeTheShippedFiles) {
  TempFolder shipped, user;
  shipped.Write("duke3d.qmp", "shipped");
  shipped.Write("other.qmp", "shipped");
  user.Write("duke3d.qmp", "the user's");
  const ProgramFolders folders{shipped.Path().string(), user.Path().string()};

  struct Case {
    std::string setting, path;
  };
  const std::vector<Case> cases = {
      {"duke3d.qmp", user.File("duke3d.qmp")},
      {"other.qmp", shipped.File("other.qmp")},
      {"missing.qmp", user.File("missing.qmp")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefinitionPath(c.setting, folders), c.path) << c.setting;
}

}  // namespace
