#include "analysis/ScriptScan.h"

#include <cstring>
#include <optional>

#include "analysis/DocumentText.h"
#include "analysis/ScriptLexer.h"
#include "analysis/ScriptWords.h"

namespace {

// Lines and columns of positions met in increasing order, counted once over the text.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}

  TextSpot SpotOf(size_t offset, size_t length) {
    while (counted_ < offset) {
      const void* found = std::memchr(text_.data() + counted_, '\n', offset - counted_);
      if (!found) {
        counted_ = offset;
        break;
      }
      counted_ = size_t(static_cast<const char*>(found) - text_.data()) + 1;
      ++line_;
      lineStart_ = counted_;
    }
    return {offset, length, line_, int(offset - lineStart_) + 1};
  }

 private:
  std::string_view text_;
  size_t counted_ = 0;
  size_t lineStart_ = 0;
  int line_ = 1;
};

// The words of the text outside quiet stretches, in order: onWord(start, word).
template <typename OnWord>
void ForEachWord(std::string_view text, const ScriptLexer& lexer, OnWord onWord) {
  lexer.ForEachCodeStretch(0, text.size(), [&](size_t from, size_t to) {
    size_t i = from;
    while (i < to) {
      while (i < to && IsWordBreak(text[i]))
        ++i;
      const size_t start = i;
      while (i < to && !IsWordBreak(text[i]))
        ++i;
      if (i > start) onWord(start, text.substr(start, i - start));
    }
  });
}

// The scan's walk through the words, one word at a time.
class Scanner {
 public:
  Scanner(std::string_view text, const ScriptVocabulary& vocabulary)
      : vocabulary_(vocabulary), lines_(text) {}

  void Take(size_t start, std::string_view word) {
    const TextSpot spot = lines_.SpotOf(start, word.size());
    const bool atLineStart = spot.line != lastLine_;
    lastLine_ = spot.line;
    const bool afterBrace = afterBrace_;
    afterBrace_ = false;
    if (word == "{" || word == "}") {
      ClearExpected(word, spot);
      Brace(word, spot);
      afterBrace_ = true;
      return;
    }
    const ScriptVocabulary::Word* role = vocabulary_.Find(word);
    if (expected_ && !(role && (role->endsBlock || (atLineStart && IsBegin(*role))))) {
      TakeName(word, spot);
      return;
    }
    ClearExpected(word, spot);
    if (block_ && role && atLineStart && IsBegin(*role) && !role->names) {
      scan_.faults.push_back({spot, MissingEnd(word)});
      block_.reset();
    }
    if (block_)
      InBlock(word, role, spot, atLineStart || afterBrace, atLineStart && spot.column == 1);
    else
      AtTopLevel(word, role, spot, atLineStart || afterBrace, atLineStart);
  }

  ScriptScan Finish() {
    if (block_)
      scan_.faults.push_back({block_->spot, "the block opened by " + Quoted(block_->begin) +
                                                " has no " + Quoted(block_->end)});
    return std::move(scan_);
  }

 private:
  struct Block {
    std::string begin;
    std::string end;
    TextSpot spot;
    std::vector<TextSpot> braces;  // the "{" still open
    // The last use that may be a definition whose block begins there (Use::missingEnd).
    std::optional<size_t> lostBegin;
  };
  // The name a naming word waits for.
  struct Expected {
    enum class What { Definition, Use, Include } what;
    NameKind kind;
    std::string word;
    bool mayBegin = false;  // a block begin marker at a line's first column, outside braces
    TextSpot spot;
  };

  std::string MissingEnd(std::string_view before) const {
    return Quoted(block_->end) + " missing before " + Quoted(before) + ": the block opened by " +
           Quoted(block_->begin) + " at line " + std::to_string(block_->spot.line) +
           " is still open";
  }

  static bool IsBegin(const ScriptVocabulary::Word& role) {
    return role.beginsBlock || role.beginsLine;
  }

  void TakeName(std::string_view word, const TextSpot& spot) {
    const Expected expected = *expected_;
    expected_.reset();
    switch (expected.what) {
      case Expected::What::Definition:
        scan_.definitions.push_back({expected.kind, std::string(word), spot});
        break;
      case Expected::What::Use:
        if (IsNumberWord(word)) break;
        scan_.uses.push_back({expected.kind, std::string(word), spot, {}, {}});
        if (expected.mayBegin && block_) {
          scan_.uses.back().missingEnd = MissingEnd(expected.word);
          scan_.uses.back().begin = expected.spot;
          block_->lostBegin = scan_.uses.size() - 1;
        }
        break;
      case Expected::What::Include:
        scan_.includes.push_back({std::string(word), spot});
        break;
    }
  }

  // A word that cannot be a name came where a name was due.
  void ClearExpected(std::string_view word, const TextSpot& spot) {
    if (!expected_) return;
    scan_.faults.push_back(
        {spot, Quoted(expected_->word) + " needs a name before " + Quoted(word)});
    expected_.reset();
  }

  void Brace(std::string_view brace, const TextSpot& spot) {
    if (!block_) {
      scan_.faults.push_back({spot, Quoted(brace) + " outside any block"});
      return;
    }
    if (brace == "{") {
      block_->braces.push_back(spot);
    } else if (block_->braces.empty()) {
      scan_.faults.push_back({spot, "'}' without a matching '{'"});
    } else {
      block_->braces.pop_back();
    }
  }

  void InBlock(std::string_view word, const ScriptVocabulary::Word* role, const TextSpot& spot,
               bool startsStatement, bool atFirstColumn) {
    if (role && role->endsBlock) {
      EndBlock(word, spot);
      return;
    }
    if (role && role->names) {
      const bool mayBegin = role->beginsBlock && atFirstColumn && block_->braces.empty();
      expected_ = Expected{Expected::What::Use, *role->names, role->text, mayBegin, spot};
      return;
    }
    if (startsStatement) NoteWord(word, role, spot);
  }

  void EndBlock(std::string_view word, const TextSpot& spot) {
    if (word != block_->end && EndsLostBegin(word)) {
      block_.reset();
      return;
    }
    if (word != block_->end) {
      scan_.faults.push_back({spot, Quoted(word) + " cannot end the block opened by " +
                                        Quoted(block_->begin) + " at line " +
                                        std::to_string(block_->spot.line) + ": expected " +
                                        Quoted(block_->end)});
    } else if (!block_->braces.empty()) {
      const size_t open = block_->braces.size();
      scan_.faults.push_back(
          {spot, "missing '}' before " + Quoted(word) + ": " + std::to_string(open) +
                     (open == 1 ? " '{' is" : " '{' are") + " still open (the last at line " +
                     std::to_string(block_->braces.back().line) + ")"});
    }
    block_.reset();
  }

  // An end marker of another block after a use that may begin such a block: the block began
  // there and the open one lost its end marker before it.
  bool EndsLostBegin(std::string_view end) {
    if (!block_->lostBegin) return false;
    ScriptScan::Use& use = scan_.uses[*block_->lostBegin];
    const ScriptVocabulary::Word* begin = vocabulary_.Find(NameKindWord(use.kind));
    if (!begin || begin->end != end) return false;
    scan_.faults.push_back({use.begin, std::move(use.missingEnd)});
    scan_.definitions.push_back({use.kind, std::move(use.name), use.spot});
    scan_.uses.erase(scan_.uses.begin() + std::ptrdiff_t(*block_->lostBegin));
    return true;
  }

  void AtTopLevel(std::string_view word, const ScriptVocabulary::Word* role, const TextSpot& spot,
                  bool startsStatement, bool atLineStart) {
    if (role && role->endsBlock) {
      scan_.faults.push_back({spot, Quoted(word) + " outside any block"});
      return;
    }
    if (role && atLineStart && IsBegin(*role)) {
      openEnded_ = role->openEnded;
      if (role->beginsBlock) block_ = Block{role->text, role->end, spot, {}, {}};
      if (role->includes)
        expected_ = Expected{Expected::What::Include, NameKind::Define, role->text, false, spot};
      else if (role->defines)
        expected_ = Expected{Expected::What::Definition, *role->defines, role->text, false, spot};
      return;
    }
    if (startsStatement && !openEnded_) NoteWord(word, role, spot);
  }

  // A word that starts a statement: the language or the script's names should know it.
  // EDuke32 writes a member access as one word with its command: "getactor[THISACTOR].extra".
  void NoteWord(std::string_view word, const ScriptVocabulary::Word* role, const TextSpot& spot) {
    const std::string_view command = word.substr(0, word.find('['));
    if (role || command.empty() || IsNumberWord(command) || vocabulary_.IsKnown(command)) return;
    scan_.unknownWords.push_back({std::string(word), spot});
  }

  const ScriptVocabulary& vocabulary_;
  LineCounter lines_;
  ScriptScan scan_;
  std::optional<Block> block_;
  std::optional<Expected> expected_;
  int lastLine_ = 0;
  bool afterBrace_ = false;
  // The top-level statement takes values over several lines: its words are no statements.
  bool openEnded_ = false;
};

}  // namespace

ScriptScan ScanScript(std::string_view text, const ScriptVocabulary& vocabulary) {
  const ViewText document(text);
  ScriptLexer lexer;
  lexer.Lex(document);
  Scanner scanner(text, vocabulary);
  ForEachWord(text, lexer, [&](size_t start, std::string_view word) { scanner.Take(start, word); });
  return scanner.Finish();
}

std::vector<ScriptScan::Include> ScanIncludes(std::string_view text) {
  constexpr std::string_view kInclude = "include";
  const ViewText document(text);
  ScriptLexer lexer;
  lexer.Lex(document);
  std::vector<ScriptScan::Include> includes;
  LineCounter lines(text);
  for (size_t at = text.find(kInclude); at != std::string_view::npos;
       at = text.find(kInclude, at + 1)) {
    const size_t after = at + kInclude.size();
    if (after >= text.size() || !IsWordBreak(text[after]) || lexer.IsQuiet(at)) continue;
    size_t before = at;
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t'))
      --before;
    if (before > 0 && !IsLineBreak(text[before - 1])) continue;
    size_t start = after;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
      ++start;
    size_t end = start;
    while (end < text.size() && !IsWordBreak(text[end]))
      ++end;
    if (end > start && !lexer.IsQuiet(start))
      includes.push_back(
          {std::string(text.substr(start, end - start)), lines.SpotOf(start, end - start)});
  }
  return includes;
}
