#pragma once

#include <memory>
#include <string>
#include <vector>

#include "definition/CDefinition.h"

// Small builders of definitions for the parser's tests, benchmarks and fuzzer.
std::shared_ptr<CPrimitive> AddPrimitive(CDefinition& definition, const std::string& name,
                                         const std::vector<std::string>& parameters = {});
std::shared_ptr<CStructure> AddStructure(CDefinition& definition, const std::string& name,
                                         std::shared_ptr<CPrimitive> primitive = nullptr);
std::shared_ptr<CToken> AddToken(CDefinition& definition, const std::string& text, int tokenType,
                                 std::shared_ptr<CStructure> structure, bool caseSensitive = true,
                                 bool beginsOnNewLine = true);

// The primitive names of the command tables of a language reference in Markdown: the first
// back-quoted word of every table row.
std::vector<std::string> ReadPrimitiveNames(const std::string& languageFile);

// The CON structures: Actor (actor ... enda), User Actor (useractor ... enda), State (state
// ... ends), Event (onevent ... endevent) and Define (define to the line's CR LF), with case
// sensitive markers that start a line, plus every primitive of the language reference.
std::unique_ptr<CDefinition> MakeConDefinition(const std::string& languageFile);

std::string ReadFileBytes(const std::string& path);
