/*
 * Finds the partner of a brace at the caret or just before it. AtCaret prefers the character
 * before the caret and accepts only braces the lexer does not mark quiet. It hands the position to
 * BraceSearch, which counts depth over code stretches only, within the parser's stretch around the
 * brace. The search runs forwards from '{' and backwards from '}', reading the text in pieces of
 * kPiece.
 */
#include "analysis/BraceMatch.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The text is read in pieces of this size, so that a long stretch is not moved as a whole.
constexpr size_t kPiece = size_t(1) << 16;

class BraceSearch {
 public:
  BraceSearch(CParser& parser, size_t brace)
      : text_(parser.Document()),
        lexer_(parser.Lexer()),
        stretch_(parser.StretchAround(brace)),
        brace_(brace) {}

  std::optional<size_t> Partner() const {
    // AtCaret has already checked that brace_ holds a brace, so anything but '{' is '}'.
    return text_.Range(brace_, 1).front() == '{' ? Forward() : Backward();
  }

 private:
  // The code stretches of [from, to), in order.
  std::vector<std::pair<size_t, size_t>> CodeIn(size_t from, size_t to) const {
    std::vector<std::pair<size_t, size_t>> code;
    lexer_.ForEachCodeStretch(from, to, [&](size_t a, size_t b) { code.emplace_back(a, b); });
    return code;
  }

  std::optional<size_t> Forward() const {
    // Depth starts at 1 for the opening brace, and the partner is where it first returns to 0. For
    // "{a{b}c}" from the first brace, depth is 2 at the inner '{', 1 at its '}', and 0 at the last
    // '}'.
    int depth = 1;
    for (size_t from = brace_ + 1; from < stretch_.end; from += kPiece) {
      const size_t to = std::min(from + kPiece, stretch_.end);
      const std::string_view text = text_.Range(from, to - from);
      // CodeIn gives document positions, so characters are indexed relative to the piece's start;
      // braces outside code stretches are never counted.
      for (const auto& [a, b] : CodeIn(from, to))
        for (size_t i = a; i < b; ++i)
          if ((depth += Step(text[i - from])) == 0) return i;
    }
    return std::nullopt;
  }

  std::optional<size_t> Backward() const {
    // Going backwards, '}' counts -1 and '{' +1, so from -1 the partner is the '{' that brings the
    // depth back to 0.
    int depth = -1;
    for (size_t to = brace_; to > stretch_.start;) {
      const size_t from = to - std::min(kPiece, to - stretch_.start);
      const std::string_view text = text_.Range(from, to - from);
      const auto code = CodeIn(from, to);
      // Stretches and their characters are walked last to first, so the scan moves strictly
      // leftwards.
      for (auto stretch = code.rbegin(); stretch != code.rend(); ++stretch)
        for (size_t i = stretch->second; i-- > stretch->first;)
          if ((depth += Step(text[i - from])) == 0) return i;
      to = from;
    }
    return std::nullopt;
  }

  static int Step(char c) { return c == '{' ? 1 : c == '}' ? -1 : 0; }

  const DocumentText& text_;
  const ScriptLexer& lexer_;
  CParser::Place stretch_;
  size_t brace_;
};

bool IsBraceInCode(CParser& parser, size_t position) {
  const std::string_view at = parser.Document().Range(position, 1);
  return !at.empty() && (at.front() == '{' || at.front() == '}') &&
         !parser.Lexer().IsQuiet(position);
}

}  // namespace

std::optional<BraceMatch> BraceMatch::AtCaret(CParser& parser, size_t caret) {
  std::optional<size_t> brace;
  // When braces lie on both sides of the caret, the one before it wins.
  if (caret > 0 && IsBraceInCode(parser, caret - 1))
    brace = caret - 1;
  else if (IsBraceInCode(parser, caret))
    brace = caret;
  if (!brace) return std::nullopt;
  // A brace whose partner is not found within the stretch still gives a match, with an empty
  // partner.
  return BraceMatch{*brace, BraceSearch(parser, *brace).Partner()};
}
