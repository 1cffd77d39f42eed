#pragma once

#include <functional>
#include <string>

// The model's one way to tell the user about a failure it has handled itself (a list of the
// definition file that could not be loaded, a collection that ran out of key numbers). The
// program installs a handler that shows the message box; without one the text goes to stderr.
using FailureHandler = std::function<void(int number, const std::string& description)>;

// Installs the handler; an empty handler restores the stderr default.
void SetFailureHandler(FailureHandler handler);

void ReportFailure(int number, const std::string& description);

// Failure numbers the model reports (the program shows them above the description).
enum FailureNumber : int {
  kFailureOverflow = 6,
  kFailureInvalidData = 13,
  kFailureDamagedList = 62,
  kFailureFileAccess = 75,  // a file that cannot be read or written
};
