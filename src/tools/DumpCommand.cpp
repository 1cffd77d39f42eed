/*
 * Implements the dump command: loads exactly one binary definition file and prints it, through
 * WriteDefinitionSource, to the output stream with status 0.
 */
#include "definition/CDefinition.h"
#include "tools/DefinitionSource.h"
#include "tools/ToolCommand.h"

namespace {

int Dump(const std::vector<std::string>& arguments, std::ostream& out) {
  RequireArguments(arguments, 1);
  CDefinition definition;
  definition.LoadBinary(arguments[0]);
  out << WriteDefinitionSource(definition);
  return 0;
}

}  // namespace

ToolCommand DumpCommand() {
  return {"dump", "FILE.qmp", "prints a definition file in its readable source form", Dump};
}
