#pragma once

#include <string>
#include <vector>

class CParser;

// The names of a document's actors: the ToString of every block of the structure "Actor" of
// the parser's definition, in text order. None without a definition or without that
// structure. What the actor builder offers.
std::vector<std::string> ActorNames(const CParser& parser);
