#pragma once

#include <cstddef>
#include <optional>

#include "analysis/CParser.h"

// The fold level of a line: how deep its start lies, and whether a fold opens on it (the line
// after it lies deeper).
struct FoldLevel {
  int depth = 0;
  bool header = false;
  bool operator==(const FoldLevel&) const = default;
};

// The lines of a view and the fold levels it keeps for them. The view moves its levels with
// the lines when text is inserted or removed, so the levels of lines after a change still
// belong to their text.
class FoldLines {
 public:
  virtual ~FoldLines() = default;
  virtual size_t LineCount() const = 0;
  virtual size_t LineOf(size_t position) const = 0;
  virtual size_t LineStart(size_t line) const = 0;
  virtual FoldLevel Level(size_t line) const = 0;
  virtual void SetLevel(size_t line, FoldLevel level) = 0;
};

// Works out the fold levels of a script's lines from its parser: every block folds from its
// first line to its end marker, and so does every pair of braces inside a block. Depths start
// again at 0 with every block, so braces left open in one block reach no further; a stray
// closing brace never takes a line out of its block. Braces in comments and quoted text do not
// count, nor braces outside blocks.
class FoldLevels {
 public:
  // Nesting deeper than this is folded as this deep.
  static constexpr int kMaxDepth = 1000;

  FoldLevels(CParser& parser, FoldLines& lines);
  // Every line anew.
  void ComputeAll();
  // After [from, to) of the current text changed or was read anew: from the line of `from` on,
  // until past `to` a line's depth agrees with the one kept for it.
  void Update(size_t from, size_t to);

 private:
  // Sets the levels from `line` on, whose start lies `depth` deep; stops at a line that starts
  // after `settledAfter` with the depth kept for it.
  void Scan(size_t line, int depth, size_t settledAfter);
  // The depth at the start of the next line, from a line [start, next) whose start lies
  // `depth` deep.
  int DepthAfterLine(size_t start, size_t next, int depth);
  int CountBraces(size_t from, size_t to, int depth) const;

  CParser& parser_;
  const ScriptLexer& lexer_;
  FoldLines& lines_;
  // The first block ending after the line being read.
  std::optional<CParser::Place> block_;
};
