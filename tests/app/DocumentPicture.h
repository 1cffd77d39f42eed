#pragma once

#include <string>

class CONEditor;
class CONTree;

// Where the editor's parser and its tree differ from a fresh parse of the editor's text: the
// blocks (structures, texts, order) and, per folder, the tree's nodes with their names. Empty
// when they agree.
std::string DifferenceFromAFreshParse(CONEditor& editor, const CONTree& tree);
