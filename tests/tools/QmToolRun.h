#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/ToolCommand.h"

// A qmtool command run in-process: its exit status and what it printed.
struct QmToolRun {
  int status;
  std::string out, err;
};

inline QmToolRun RunQmTool(const std::vector<std::string>& commandLine) {
  std::ostringstream out, err;
  const int status = RunTool(commandLine, out, err);
  return {status, out.str(), err.str()};
}
