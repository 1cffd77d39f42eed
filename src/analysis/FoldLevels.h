#pragma once

#include <cstddef>
#include <optional>

#include "analysis/CParser.h"
#include "analysis/FoldLevel.h"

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

  // Levels of lines from `end` on are not read: they may belong to an older text.
  static constexpr size_t kAllLines = static_cast<size_t>(-1);

  FoldLevels(CParser& parser, FoldLines& lines);
  // Every line anew.
  void ComputeAll() { Compute(0, kAllLines); }
  // The lines [first, end) anew; the depth at the start of `first` follows from the level
  // kept for the line before it.
  void Compute(size_t first, size_t end);
  // After [from, to) of the current text changed or was read anew: from the line of `from` on,
  // until past `to` a line's depth agrees with the one kept for it, never from `end` on.
  void Update(size_t from, size_t to, size_t end = kAllLines);
  // The line after the fold that holds the start of `line` (a line of the text): after the end
  // of its block, or, outside blocks, the next line.
  size_t FoldEnd(size_t line);

 private:
  // Sets the levels from `line` on, whose start lies `depth` deep, up to `end`; stops at a
  // line that starts after `settledAfter` with the depth kept for it.
  void Scan(size_t line, int depth, size_t settledAfter, size_t end);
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
