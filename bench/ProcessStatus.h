#pragma once

#include <cstring>
#include <fstream>
#include <string>

// A field of the process's own status in kilobytes ("VmRSS:", "VmHWM:"), or 0.
inline long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return 0;
}
