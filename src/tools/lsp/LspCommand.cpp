// qmtool lsp: the language server, for editors that speak the Language Server Protocol.
#include <unistd.h>

#include <iostream>

#include "tools/ScriptCommand.h"
#include "tools/ToolCommand.h"
#include "tools/lsp/LspServer.h"

namespace {

int Serve(const std::vector<std::string>& arguments, std::ostream& out) {
  std::string definitionPath;
  if (!arguments.empty()) {
    if (arguments[0] != "--definition" || arguments.size() != 2)
      throw UsageError("expected nothing or --definition FILE.qmp");
    definitionPath = arguments[1];
  }
  CDefinition definition;
  LoadDefinitionOrProgramDefault(definitionPath, definition);
  LspServer server(definition, out);
  // Without a named definition, each main script is checked in the dialect found from it.
  if (definitionPath.empty())
    server.SetDialectChooser([](const std::string& main, const ScriptReader& reader) {
      return ShippedDialectDefinition(DetectShippedDialect(main, reader));
    });
  FrameReader input(STDIN_FILENO, [](std::string_view why) {
    std::cerr << "qmtool lsp: skipped a broken frame (" << why << ")\n";
  });
  return server.Run(input);
}

}  // namespace

ToolCommand LspCommand() {
  return {"lsp", "[--definition FILE.qmp]",
          "serves the Language Server Protocol on standard input and output: the checker's "
          "findings, the outline, completion, signature help, hover, go to definition and "
          "workspace symbols",
          Serve};
}
