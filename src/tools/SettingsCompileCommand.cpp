/*
 * Implements settings-compile, the reverse of settings: parses the first argument's readable
 * source into a SettingsRecord and encodes it. The bytes are written to the second argument
 * through ReplaceFile, and nothing is printed.
 */
#include "definition/BinaryFile.h"
#include "settings/SettingsFile.h"
#include "tools/SettingsSource.h"
#include "tools/ToolCommand.h"

namespace {

int SettingsCompile(const std::vector<std::string>& arguments, std::ostream&) {
  RequireArguments(arguments, 2);
  const SettingsRecord record = ReadSettingsSource(ReadWholeFile(arguments[0]), arguments[0]);
  ReplaceFile(arguments[1], EncodeSettings(record));
  return 0;
}

}  // namespace

ToolCommand SettingsCompileCommand() {
  return {"settings-compile", "SOURCE OUT.cfg",
          "writes the settings file of a source in the form \"settings\" prints", SettingsCompile};
}
