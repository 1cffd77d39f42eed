/*
 * Dispatches a qmtool command line to one of the commands listed in QM_TOOL_COMMANDS. The macro
 * both declares each command's factory function and fills a static table of their ToolCommands.
 * RunTool matches the first argument against the names in that table and runs the command with the
 * remaining arguments. It turns a UsageError or any other exception into a message on the error
 * stream and exit status 2 or 1.
 */
#include <exception>

#include "tools/ToolCommand.h"

// Every command: one line here.
#define QM_TOOL_COMMANDS(COMMAND) \
  COMMAND(DumpCommand)            \
  COMMAND(CompileCommand)         \
  COMMAND(SettingsCommand)        \
  COMMAND(SettingsCompileCommand) \
  COMMAND(OutlineCommand)         \
  COMMAND(KeywordsCommand)        \
  COMMAND(IndentCommand)          \
  COMMAND(SnippetCommand)         \
  COMMAND(CheckCommand)           \
  COMMAND(RefsCommand)            \
  COMMAND(RenameCommand)          \
  COMMAND(LspCommand)             \
  COMMAND(ArtCommand)

#define QM_DECLARE_COMMAND(name) ToolCommand name();
QM_TOOL_COMMANDS(QM_DECLARE_COMMAND)
#define QM_LIST_COMMAND(name) name(),

namespace {

const std::vector<ToolCommand>& Commands() {
  // Built once, on first use, by calling every factory in list order; the help lists the commands
  // in this same order.
  static const std::vector<ToolCommand> commands = {QM_TOOL_COMMANDS(QM_LIST_COMMAND)};
  return commands;
}

void PrintUsage(std::ostream& out) {
  out << "Usage: qmtool COMMAND ARGUMENTS\n";
  for (const ToolCommand& command : Commands())
    out << "  qmtool " << command.name << " " << command.usage << "\n      " << command.summary
        << "\n";
}

}  // namespace

void RequireArguments(const std::vector<std::string>& arguments, size_t count) {
  if (arguments.size() != count)
    throw UsageError("expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") +
                     ", got " + std::to_string(arguments.size()));
}

int RunTool(const std::vector<std::string>& commandLine, std::ostream& out, std::ostream& err) {
  // No arguments at all is a usage error, with help on err and status 2; an explicit --help or -h
  // prints the same help on out and succeeds.
  if (commandLine.empty() || commandLine[0] == "--help" || commandLine[0] == "-h") {
    PrintUsage(commandLine.empty() ? err : out);
    return commandLine.empty() ? 2 : 0;
  }
  for (const ToolCommand& command : Commands()) {
    if (commandLine[0] != command.name) continue;
    const std::vector<std::string> arguments(commandLine.begin() + 1, commandLine.end());
    try {
      return command.run(arguments, out);
    } catch (const UsageError& error) {
      err << "qmtool " << command.name << ": " << error.what() << "\nUsage: qmtool " << command.name
          << " " << command.usage << "\n";
      return 2;
    } catch (const std::exception& error) {
      err << "qmtool " << command.name << ": " << error.what() << "\n";
      return 1;
    }
  }
  err << "qmtool: unknown command \"" << commandLine[0] << "\"\n";
  PrintUsage(err);
  return 2;
}
