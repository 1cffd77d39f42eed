#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// One qmtool command. Each lives in its own file (a function returning its ToolCommand) and
// is registered with one line in the table of ToolCommands.cpp.
struct ToolCommand {
  const char* name;
  const char* usage;  // the arguments, as shown in the help
  const char* summary;
  // Runs with the arguments after the command's name; returns the exit status. Failures
  // (missing or damaged files, source errors) are thrown and reported by RunTool.
  int (*run)(const std::vector<std::string>& arguments, std::ostream& out);
};

// Wrong arguments for a command: RunTool shows the command's usage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Checks a fixed number of arguments.
void RequireArguments(const std::vector<std::string>& arguments, size_t count);

// Runs a whole command line (without the program name): the exit status is 0 on success,
// 1 with one line on `err` for a failure, 2 for a usage error.
int RunTool(const std::vector<std::string>& commandLine, std::ostream& out, std::ostream& err);
