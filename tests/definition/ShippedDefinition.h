#pragma once

#include <string>

#include "definition/CDefinition.h"

// The shipped language definition, as the build puts it beside the program.
inline CDefinition LoadShippedDefinition() {
  CDefinition definition;
  definition.LoadBinary(std::string(QM_BINARY_DIR) + "/bin/duke3d.qmp");
  return definition;
}
