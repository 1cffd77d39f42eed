#include "analysis/BulkIndenter.h"

#include <algorithm>
#include <string>

#include "analysis/DocumentText.h"
#include "analysis/ScriptLexer.h"
#include "analysis/ScriptWords.h"

namespace {

constexpr std::string_view kBeginMarkers[] = {"actor",    "useractor", "eventloadactor", "state",
                                              "defstate", "onevent",   "appendevent"};
constexpr std::string_view kEndMarkers[] = {"enda", "ends", "endevent"};
constexpr std::string_view kCaseWords[] = {"case", "default"};

template <size_t N>
bool IsOneOf(std::string_view word, const std::string_view (&words)[N]) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// "case" and "default" may be written with a colon after them.
bool IsCaseWord(std::string_view word) {
  if (!word.empty() && word.back() == ':') word.remove_suffix(1);
  return IsOneOf(word, kCaseWords);
}

bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

// Walks the script's lines in order with the lexer's quiet ranges beside them.
class Indenter {
 public:
  Indenter(std::string_view text, const ScriptLexer& lexer) : text_(text), lexer_(lexer) {}

  std::vector<TextEdit> Run() {
    // At most one edit per line.
    edits_.reserve(size_t(std::count(text_.begin(), text_.end(), '\n')) + 1);
    for (size_t lineStart = 0; lineStart <= text_.size();) {
      const size_t lineEnd = LineEnd(lineStart);
      IndentLine(lineStart, lineEnd);
      if (lineEnd == text_.size()) break;
      lineStart = lineEnd + (text_.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1);
    }
    return std::move(edits_);
  }

 private:
  size_t LineEnd(size_t from) const {
    while (from < text_.size() && !IsLineBreak(text_[from]))
      ++from;
    return from;
  }

  void IndentLine(size_t lineStart, size_t lineEnd) {
    size_t first = lineStart;
    while (first < lineEnd && IsBlankOrTab(text_[first]))
      ++first;
    if (first == lineEnd) {
      Replace(lineStart, first, 0);
      return;
    }
    bool firstWord = true;
    int lineLevel = levelBefore_;
    ForEachCodeWord(first, lineEnd, [&](size_t start, std::string_view word) {
      if (firstWord && start == first) lineLevel = LevelOfLineStartingWith(word);
      firstWord = false;
      Count(word);
    });
    Replace(lineStart, first, lineLevel);
    levelBefore_ = level_;
  }

  // A line stands at the level open before it, one less when its first word closes a level;
  // a switch's case and default one level inside it, its endswitch at its level.
  int LevelOfLineStartingWith(std::string_view word) const {
    if (word.front() == '}') return std::max(levelBefore_, 1) - 1;
    if (IsOneOf(word, kEndMarkers)) return std::max(OutsideSwitches(levelBefore_), 1) - 1;
    if (!switches_.empty() && IsCaseWord(word)) return switches_.back() + 1;
    if (!switches_.empty() && word == "endswitch") return switches_.back();
    return levelBefore_;
  }

  // The words of the code in [start, end): runs of characters between white space and quiet
  // stretches.
  template <typename OnWord>
  void ForEachCodeWord(size_t start, size_t end, OnWord onWord) {
    while (start < end) {
      while (quiet_ < lexer_.Count() && lexer_.At(quiet_).end <= start)
        ++quiet_;
      const size_t quietStart = quiet_ < lexer_.Count() ? lexer_.At(quiet_).start : end;
      const size_t codeEnd = std::min(quietStart, end);
      for (size_t at = start; at < codeEnd;) {
        while (at < codeEnd && IsWordBreak(text_[at]))
          ++at;
        const size_t wordStart = at;
        while (at < codeEnd && !IsWordBreak(text_[at]))
          ++at;
        if (at > wordStart) onWord(wordStart, text_.substr(wordStart, at - wordStart));
      }
      if (codeEnd == end) return;
      start = std::min(end, lexer_.At(quiet_).end);
    }
  }

  void Count(std::string_view word) {
    const bool hasBraces = word.find_first_of("{}") != std::string_view::npos;
    if (hasBraces) {
      for (char c : word) {
        if (c == '{') ++level_;
        if (c == '}') level_ = std::max(level_, 1) - 1;
      }
    } else if (level_ == 0 && IsOneOf(word, kBeginMarkers)) {
      level_ = 1;
    } else if (IsOneOf(word, kEndMarkers)) {
      level_ = std::max(OutsideSwitches(level_), 1) - 1;
    } else if (word == "switch") {
      switches_.push_back(level_);
      ++level_;
    } else if (!switches_.empty() && IsCaseWord(word)) {
      // The statements after a case (and after the cases that share them) lie a level deeper.
      level_ = switches_.back() + 2;
    } else if (!switches_.empty() && word == "endswitch") {
      level_ = switches_.back();
    }
    // A switch ends with its endswitch, or unfinished with the block around it.
    while (!switches_.empty() && switches_.back() >= level_)
      switches_.pop_back();
  }

  // An end marker closes the switches left open in its block too.
  int OutsideSwitches(int level) const { return switches_.empty() ? level : switches_.front(); }

  void Replace(size_t lineStart, size_t first, int tabs) {
    const std::string_view old = text_.substr(lineStart, first - lineStart);
    if (long(old.size()) == tabs && old.find(' ') == std::string_view::npos) return;
    edits_.push_back({lineStart, old.size(), std::string(size_t(tabs), '\t')});
  }

  std::string_view text_;
  const ScriptLexer& lexer_;
  size_t quiet_ = 0;
  int level_ = 0;        // open levels after the words read so far
  int levelBefore_ = 0;  // open levels before the current line
  std::vector<int> switches_;  // the level each open switch stands at, innermost last
  std::vector<TextEdit> edits_;
};

}  // namespace

std::vector<TextEdit> BulkIndentEdits(std::string_view text) {
  ScriptLexer lexer;
  lexer.Lex(ViewText(text));
  return BulkIndentEdits(text, lexer);
}

std::vector<TextEdit> BulkIndentEdits(std::string_view text, const ScriptLexer& lexer) {
  return Indenter(text, lexer).Run();
}

size_t NewLineTabs(std::string_view previousLine) {
  const size_t tabs = std::min(previousLine.find_first_not_of('\t'), previousLine.size());
  std::string_view code = previousLine.substr(tabs);
  code.remove_prefix(std::min(code.find_first_not_of(" \t"), code.size()));
  size_t wordEnd = 0;
  while (wordEnd < code.size() && !IsWordBreak(code[wordEnd]))
    ++wordEnd;
  const std::string_view first = code.substr(0, wordEnd);
  const bool opens = (!previousLine.empty() && previousLine.back() == '{') || first == "switch" ||
                     IsCaseWord(first);
  return tabs + (opens ? 1 : 0);
}
