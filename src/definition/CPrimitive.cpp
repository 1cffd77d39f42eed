/*
 * Builds a usage line: the name, then the parameters in collection order.
 */
#include "definition/CPrimitive.h"

std::string CPrimitive::Syntax() const {
  std::string syntax = name_ + " ";
  for (const auto& parameter : parameters_)
    syntax += parameter->ToString() + " ";
  return syntax;
}
