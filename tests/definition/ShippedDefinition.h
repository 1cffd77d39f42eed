#pragma once

#include <string>

#include "definition/CDefinition.h"
#include "definition/ShippedScriptSets.h"
#include "tools/DefinitionSource.h"

// The shipped language definition source, as the repository holds it.
inline std::string ShippedDefinitionSource() {
  return ReadShippedFile(std::string(QM_SOURCE_DIR) + "/data/duke3d.toml");
}

// The shipped language definition, compiled from its source as the build does.
inline CDefinition LoadShippedDefinition() {
  CDefinition definition;
  ReadDefinitionSource(ShippedDefinitionSource(), "duke3d.toml", definition);
  return definition;
}
