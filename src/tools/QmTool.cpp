#include <iostream>

#include "tools/ToolCommand.h"

// qmtool: definitions and settings as readable text, for people who keep them under
// version control.
int main(int argc, char** argv) {
  return RunTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
