#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/CBlock.h"
#include "analysis/CKeyWord.h"
#include "analysis/DocumentText.h"
#include "analysis/ReferenceParser.h"
#include "analysis/ScriptLexer.h"
#include "definition/CDefinition.h"
#include "definition/CObjectCollection.h"

class CParser;

// What the differential tests and the fuzzer compare: every property of a block or keyword
// in a printable form, in collection order. Blocks are told by place, text, structure, values
// and problems (key numbers differ between parsers).
std::string Describe(const CParser& parser);
std::string Describe(const ReferenceParser& reference, const std::string& text);
std::string Describe(const CObjectCollection<CKeyWord>& keywords);
std::string Describe(const std::vector<ScriptLexer::Range>& ranges);
// The lexer's ranges, as Describe of a vector gives them.
std::string Describe(const ScriptLexer& lexer);

// Random material over a small vocabulary of markers, braces, comments, line breaks and
// noise, so that markers meet in every way: in mid-line, overlapping, in other case.
class RandomScripts {
 public:
  explicit RandomScripts(uint32_t seed) : random_(seed) {}

  // Structures (some sharing a name), tokens of every kind (some without structure or text)
  // and primitives (some sharing beginnings, one without name).
  std::unique_ptr<CDefinition> Definition();
  std::string Text(int maxPieces);
  // One edit of a text: `removed` characters at `position` give way to `inserted`.
  struct Edit {
    size_t position;
    size_t removed;
    std::string inserted;
    void ApplyTo(std::string& text) const { text.replace(position, removed, inserted); }
  };
  // A piece inserted or a stretch deleted (sometimes both).
  Edit EditOf(const std::string& text);
  long Position(const std::string& text);

 private:
  const std::string& Piece();
  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

  std::mt19937 random_;
};

// A parser over a document held in a string, changed edit by edit as an editor changes its
// text: the parser hears of each change before it happens.
class EditedDocument {
 public:
  explicit EditedDocument(CDefinition& definition, std::string text);
  void Apply(const RandomScripts::Edit& edit);
  // Edits made one after another and told to the parser as one group afterwards.
  void ApplyGroup(const std::vector<RandomScripts::Edit>& edits);
  const std::string& Text() { return document_.Text(); }
  CParser& Parser() { return *parser_; }

 private:
  StringText document_;
  std::unique_ptr<CParser> parser_;
};
