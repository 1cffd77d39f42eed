/*
 * Compiles a definition source in the form "dump" prints into a binary definition file. It takes
 * exactly two arguments: the source is read whole, loaded into a CDefinition and saved to the
 * second path.
 */
#include "definition/BinaryFile.h"
#include "definition/CDefinition.h"
#include "tools/DefinitionSource.h"
#include "tools/ToolCommand.h"

namespace {

int Compile(const std::vector<std::string>& arguments, std::ostream&) {
  RequireArguments(arguments, 2);
  CDefinition definition;
  ReadDefinitionSource(ReadWholeFile(arguments[0]), arguments[0], definition);
  definition.SaveBinary(arguments[1]);
  return 0;
}

}  // namespace

ToolCommand CompileCommand() {
  return {"compile", "SOURCE OUT.qmp",
          "writes the definition file of a source in the form \"dump\" prints", Compile};
}
