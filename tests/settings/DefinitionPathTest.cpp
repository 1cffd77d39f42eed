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
    EXPECT_EQ(DefinitionPath(c.setting, folder), c.path) << c.setting;
}

}  // namespace
