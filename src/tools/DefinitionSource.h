#pragma once

#include <string>

#include "definition/CDefinition.h"

// The readable source form of a definition (TOML): author, comments, then every primitive
// with its parameters, every structure and every token, in collection order.

std::string WriteDefinitionSource(const CDefinition& definition);

// Replaces the definition's contents by the source's. Errors (syntax, unknown keys or codes,
// a reference to a missing primitive or structure, a duplicate name, an unnamed parameter,
// a character without a Windows-1252 byte) throw SourceError with the source line.
void ReadDefinitionSource(const std::string& text, const std::string& sourceName,
                          CDefinition& definition);
