/*
 * Formats a checker finding as one compiler-style line for editors and CI tools.
 */
#include "analysis/CheckFinding.h"

std::string FormatFinding(const CheckFinding& finding) {
  return finding.file + ":" + std::to_string(finding.spot.line) + ":" +
         std::to_string(finding.spot.column) + ": " + (finding.IsError() ? "error" : "warning") +
         ": " + finding.message;
}
