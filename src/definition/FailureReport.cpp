/*
 * Holds one handler for the whole process and sends every reported failure to it, or prints the
 * number and description on stderr when none is installed.
 */
#include "definition/FailureReport.h"

#include <iostream>

namespace {

FailureHandler& InstalledHandler() {
  static FailureHandler handler;
  return handler;
}

}  // namespace

void SetFailureHandler(FailureHandler handler) {
  InstalledHandler() = std::move(handler);
}

void ReportFailure(int number, const std::string& description) {
  const FailureHandler& handler = InstalledHandler();
  if (handler) {
    handler(number, description);
    return;
  }
  std::cerr << "Failure " << number << ": " << description << '\n';
}
