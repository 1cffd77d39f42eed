#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/CKeyWord.h"
#include "analysis/ScriptLexer.h"
#include "definition/CDefinition.h"
#include "definition/CObjectCollection.h"

// The parser's rules as literally as they read, one position and one token at a time: quiet
// stretches (comments, the text after a text-taking command) found by walking the text byte by
// byte; block markers that count only as words of their own outside them, begin markers only
// at a line start (block comments before them on their line passed over); keywords the same way. Slow on purpose: the differential tests hold the
// fast CParser, its lexer and its clean-up after edits against it.
class ReferenceParser {
 public:
  explicit ReferenceParser(const CDefinition& definition) : definition_(definition) {}

  struct Block {
    size_t start;
    size_t end;
    std::shared_ptr<CStructure> structure;
    bool endMissing;
  };

  static std::vector<ScriptLexer::Range> Lex(const std::string& text);
  std::vector<Block> Parse(const std::string& text) const;
  CObjectCollection<CKeyWord> ParseKeyWords(const std::string& text) const;
  // The problem codes of a block of the text, as ErrorString gives them.
  std::string Problems(const std::string& text, const Block& block) const;

 private:
  struct Marker {
    std::shared_ptr<CToken> token;
    size_t position;
  };
  // The first marker from `start` on among the tokens `takes` accepts, by position and then
  // token order.
  template <typename Takes>
  bool FindMarker(const std::string& text, size_t start, Takes takes, bool atLineStart,
                  Marker& found) const;
  // Lexes the text and marks every byte of its quiet ranges.
  void MarkQuiet(const std::string& text) const;
  bool IsQuiet(size_t start, size_t end) const;
  bool IsAtLineStart(const std::string& text, size_t position) const;

  const CDefinition& definition_;
  mutable std::vector<bool> quiet_;
  mutable std::vector<bool> blockComment_;
};
