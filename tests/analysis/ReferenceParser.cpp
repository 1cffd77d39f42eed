/*
 * A literal parser that the tests use as the oracle for CParser; it rescans the whole text for
 * every question. Lex marks line comments, block comments and the rest of the line after a few
 * text-taking commands. MarkQuiet turns those ranges into per-character flags, which Parse,
 * Problems and ParseKeyWords consult so that nothing inside them counts. Parse takes a begin
 * marker at a line start, then the first end marker of a structure with the same name, and repeats
 * from that block's end.
 */
#include "analysis/ReferenceParser.h"

#include <algorithm>

#include "core/ModString.h"

namespace {

// Only blank, tab, CR and LF separate words here.
bool IsBreak(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A match stands alone when a break or an edge of the text lies on each side, or when the match
// itself begins or ends with a break, so a marker such as " a" or "\r\n" can stand alone mid-line.
// A zero length never stands alone.
bool StandsAlone(const std::string& text, size_t start, size_t length) {
  if (length == 0) return false;
  const bool before = IsBreak(text[start]) || start == 0 || IsBreak(text[start - 1]);
  const size_t end = start + length;
  const bool after = IsBreak(text[end - 1]) || end == text.size() || IsBreak(text[end]);
  return before && after;
}


// Fails when the marker would run past the text's end; when ignoring case, characters are compared
// after UpperCase.
bool MatchesAt(const std::string& text, size_t position, const std::string& what, bool ignoreCase) {
  if (position + what.size() > text.size()) return false;
  for (size_t i = 0; i < what.size(); ++i) {
    const char a = text[position + i], b = what[i];
    if (ignoreCase ? UpperCase(a) != UpperCase(b) : a != b) return false;
  }
  return true;
}

// Gives the index of the next CR or LF at or after from, or the text size if there is none.
size_t LineEnd(const std::string& text, size_t from) {
  while (from < text.size() && text[from] != '\r' && text[from] != '\n')
    ++from;
  return from;
}

}  // namespace

std::vector<ScriptLexer::Range> ReferenceParser::Lex(const std::string& text) {
  using Kind = ScriptLexer::Kind;
  // A word must start after a break and equal one of these exactly, case included, for the rest of
  // its line to become a text range.
  static const std::string commands[] = {
      "definecheat",     "definecheatdescription", "definegamefuncname", "definegametype",
      "definelevelname", "definequote",            "defineskillname",    "definevolumename",
      "qputs",           "redefinequote",          "setgamename"};
  std::vector<ScriptLexer::Range> ranges;
  for (size_t i = 0; i < text.size();) {
    // Comment openers are checked at every index, even inside a word, so in "enda//x" the line
    // comment starts at the slashes.
    if (text.compare(i, 2, "//") == 0) {
      const size_t end = LineEnd(text, i);
      ranges.push_back({i, end, Kind::LineComment});
      i = end;
    } else if (text.compare(i, 2, "/*") == 0) {
      // An unclosed block comment runs to the end of the text.
      const size_t close = text.find("*/", i + 2);
      const size_t end = close == std::string::npos ? text.size() : close + 2;
      ranges.push_back({i, end, Kind::BlockComment});
      i = end;
    } else if ((i == 0 || IsBreak(text[i - 1])) && !IsBreak(text[i])) {
      size_t wordEnd = i;
      while (wordEnd < text.size() && !IsBreak(text[wordEnd]))
        ++wordEnd;
      const std::string word = text.substr(i, wordEnd - i);
      // A word that is not a command advances by one character only. The next index follows a
      // non-break, so it is no word start, and the rest of the word is passed over while comment
      // openers are still checked.
      if (std::find(std::begin(commands), std::end(commands), word) == std::end(commands)) {
        ++i;
        continue;
      }
      // The range starts right after the command, blank included, and ends before the line break;
      // an empty range is not recorded. "definequote 1 a//b\r\n" gives 11 to 18, and the scan
      // resumes at 18, so the slashes inside never open a comment.
      const size_t end = LineEnd(text, wordEnd);
      if (end > wordEnd) ranges.push_back({wordEnd, end, Kind::Text});
      i = end;
    } else {
      ++i;
    }
  }
  return ranges;
}

// Both flag arrays are rebuilt for the given text on each call, so every public query calls this
// first.
void ReferenceParser::MarkQuiet(const std::string& text) const {
  quiet_.assign(text.size(), false);
  blockComment_.assign(text.size(), false);
  for (const ScriptLexer::Range& range : Lex(text))
    for (size_t i = range.start; i < range.end; ++i) {
      quiet_[i] = true;
      blockComment_[i] = range.kind == ScriptLexer::Kind::BlockComment;
    }
}

// Blanks, TABs, LFs and block comments before the position, back to a CR or the text's start.
bool ReferenceParser::IsAtLineStart(const std::string& text, size_t position) const {
  // Walks back over blanks, tabs, LFs and block-comment characters. The first other character
  // decides the answer, so only a CR, or reaching the start of the text, makes a line start, and a
  // lone LF does not.
  for (size_t i = position; i-- > 0;) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || blockComment_[i]) continue;
    return c == '\r';
  }
  return true;
}

// True if any character in the half-open range is quiet, so a marker touching a comment by one
// character is rejected.
bool ReferenceParser::IsQuiet(size_t start, size_t end) const {
  for (size_t i = start; i < end; ++i)
    if (quiet_[i]) return true;
  return false;
}

template <typename Takes>
bool ReferenceParser::FindMarker(const std::string& text, size_t start, Takes takes,
                                 bool atLineStart, Marker& found) const {
  // Positions are scanned in order and, at each, tokens in definition order, so the earliest
  // position wins and ties go to the token defined first.
  for (size_t position = start; position < text.size(); ++position)
    for (const auto& token : definition_.Tokens()) {
      const std::string& marker = token->Text();
      if (marker.empty() || !token->Structure() || !takes(*token)) continue;
      if (!MatchesAt(text, position, marker, !token->IsCaseSensitive())) continue;
      if (!StandsAlone(text, position, marker.size())) continue;
      if (IsQuiet(position, position + marker.size())) continue;
      if (atLineStart && !IsAtLineStart(text, position)) continue;
      found = {token, position};
      return true;
    }
  return false;
}

std::vector<ReferenceParser::Block> ReferenceParser::Parse(const std::string& text) const {
  MarkQuiet(text);
  std::vector<Block> blocks;
  for (size_t position = 0;;) {
    Marker begin;
    // Only begin tokens flagged to begin on a new line open a block, and their position must also
    // pass IsAtLineStart.
    auto opens = [](const CToken& token) {
      return token.TokenType() == kTokenBegin && token.BeginsOnNewLine();
    };
    if (!FindMarker(text, position, opens, true, begin)) return blocks;
    const std::string& name = begin.token->Structure()->StructureName();
    // Ends are matched by structure name, not by object, so an end token of another structure with
    // the same name closes the block.
    auto closes = [&](const CToken& token) {
      return token.TokenType() == kTokenEnd && token.Structure()->StructureName() == name;
    };
    Marker end;
    // The search for the end starts right after the begin marker and does not nest, so begin
    // markers inside the block are ignored.
    const bool ended =
        FindMarker(text, begin.position + begin.token->Text().size(), closes, false, end);
    // With no end marker, the block runs to the end of the text and is flagged as missing its end.
    const size_t blockEnd = ended ? end.position + end.token->Text().size() : text.size();
    blocks.push_back({begin.position, blockEnd, begin.token->Structure(), !ended});
    // The next search starts at this block's end, so blocks never overlap and text between blocks
    // belongs to none.
    position = blockEnd;
  }
}

// Counts braces that are not quiet inside the block, '{' as +1 and '}' as -1. The result is "1"
// for a missing end, then "3" if opening braces outnumber closing ones or "2" if closing ones do,
// joined by ", ". A closed and balanced block gives an empty string.
std::string ReferenceParser::Problems(const std::string& text, const Block& block) const {
  MarkQuiet(text);
  long unbalanced = 0;
  for (size_t i = block.start; i < block.end; ++i)
    if (!IsQuiet(i, i + 1)) unbalanced += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
  std::string problems = block.endMissing ? "1" : "";
  if (unbalanced != 0)
    problems += std::string(problems.empty() ? "" : ", ") + (unbalanced > 0 ? "3" : "2");
  return problems;
}

// At each position the first primitive in definition order that matches ignoring case, stands
// alone and is not quiet is taken, and the scan jumps past it; otherwise the scan moves on by one.
// Unlike blocks, keywords need no line start.
CObjectCollection<CKeyWord> ReferenceParser::ParseKeyWords(const std::string& text) const {
  MarkQuiet(text);
  CObjectCollection<CKeyWord> keywords;
  for (size_t position = 0; position < text.size();) {
    std::shared_ptr<CPrimitive> found;
    for (const auto& primitive : definition_.Primitives()) {
      const std::string& name = primitive->PrimitiveName();
      if (!name.empty() && MatchesAt(text, position, name, true) &&
          StandsAlone(text, position, name.size()) && !IsQuiet(position, position + name.size())) {
        found = primitive;
        break;
      }
    }
    if (!found) {
      ++position;
      continue;
    }
    auto keyword = std::make_shared<CKeyWord>();
    keyword->SetText(text.substr(position, found->PrimitiveName().size()));
    keyword->SetPrimitive(found);
    keyword->SetBeginPosition(long(position) + 3);
    keywords.Add(keyword);
    position += found->PrimitiveName().size();
  }
  return keywords;
}
