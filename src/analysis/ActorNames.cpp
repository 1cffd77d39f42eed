/*
 * Collects the ToString of each block whose structure is the definition's "Actor" structure, in
 * the parser's block order. The result is empty without a definition or without that structure.
 */
#include "analysis/ActorNames.h"

#include "analysis/CBlock.h"
#include "analysis/CParser.h"
#include "definition/CDefinition.h"

std::vector<std::string> ActorNames(const CParser& parser) {
  std::vector<std::string> names;
  const CDefinition* definition = parser.Definition();
  const auto actor = definition ? definition->Structures().FindItem("Actor") : nullptr;
  if (!actor) return names;
  for (const auto& block : parser.Blocks())
    if (block->Structure() == actor) names.push_back(block->ToString());
  return names;
}
