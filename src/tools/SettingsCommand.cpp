/*
 * Implements the settings command: reads one settings file whole, decodes it with DecodeSettings
 * (the path is passed along) and prints its readable source form.
 */
#include "definition/BinaryFile.h"
#include "settings/SettingsFile.h"
#include "tools/SettingsSource.h"
#include "tools/ToolCommand.h"

namespace {

int Settings(const std::vector<std::string>& arguments, std::ostream& out) {
  RequireArguments(arguments, 1);
  out << WriteSettingsSource(DecodeSettings(ReadWholeFile(arguments[0]), arguments[0]));
  return 0;
}

}  // namespace

ToolCommand SettingsCommand() {
  return {"settings", "FILE.cfg",
          "prints a settings file: every setting, then every bookmark entry", Settings};
}
