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

// A number as the game reads one: decimal, maybe negative, or hexadecimal.
bool IsValueNumber(std::string_view word) {
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) return true;
  return IsNumberWord(word);
}

// The scan's walk through the words, one word at a time.
class Scanner {
 public:
  Scanner(std::string_view text, const ScriptVocabulary& vocabulary, const ScriptLexer& lexer)
      : vocabulary_(vocabulary), lexer_(lexer), lines_(text) {}

  void Take(size_t start, std::string_view word) {
    const TextSpot spot = lines_.SpotOf(start, word.size());
    const bool atLineStart = spot.line != lastLine_;
    lastLine_ = spot.line;
    const bool afterBrace = afterBrace_;
    afterBrace_ = false;
    if (operands_ && operands_->restOfLine) {
      if (!atLineStart) return;
      operands_.reset();
    }
    if (word == "{" || word == "}") {
      FinishOperands(Quoted(word));
      ClearExpected(word, spot);
      Brace(word, spot);
      afterBrace_ = true;
      return;
    }
    std::string_view access;
    const ScriptVocabulary::Word* role = RoleOf(word, access);
    if (expected_ && !(role && (role->endsBlock || (atLineStart && IsBegin(*role))))) {
      TakeName(word, spot);
      return;
    }
    if (operands_ && (!role || TakesAliasAsValue(*role)) && TakeOperand(word, spot, atLineStart))
      return;
    // A colon may follow a case value or default on its own.
    if (word == ":" && vocabulary_.HasSyntax()) return;
    FinishOperands(Quoted(word));
    ClearExpected(word, spot);
    if (block_ && role && atLineStart && IsBegin(*role) && !role->names && !ReadsInCode(*role)) {
      scan_.faults.push_back({spot, MissingEnd(word)});
      block_.reset();
    }
    if (block_)
      InBlock(word, role, spot, atLineStart || afterBrace, atLineStart && spot.column == 1);
    else
      AtTopLevel(word, role, spot, atLineStart || afterBrace, atLineStart);
    if (role && role->syntax) StartOperands(*role, spot, start + word.size(), access);
  }

  ScriptScan Finish() {
    FinishOperands("the end of the file");
    if (block_) {
      CloseNested(block_->end);
      scan_.faults.push_back({block_->spot, "the block opened by " + Quoted(block_->begin) +
                                                " has no " + Quoted(block_->end)});
    }
    return std::move(scan_);
  }

 private:
  // A block inside code: a switch.
  struct Nested {
    std::string begin;
    std::string end;
    TextSpot spot;
    size_t braces;  // the "{" open around it
  };
  struct Block {
    std::string begin;
    std::string end;
    TextSpot spot;
    std::vector<TextSpot> braces;  // the "{" still open
    // The last use that may be a definition whose block begins there (Use::missingEnd).
    std::optional<size_t> lostBegin;
    std::vector<Nested> nested;  // the switches still open
  };
  // The operands a statement still reads.
  struct Operands {
    const ScriptVocabulary::Word* role;
    const OperandList* list;
    TextSpot spot;        // of the statement's word
    size_t next = 0;      // the next kind of the list to read
    int indexes = 0;      // second indexes of members to read first
    bool member = false;  // a member still to read after its [index]
    bool restOfLine = false;
  };

  // The word's part; EDuke32 writes struct access as one word with its command
  // ("getactor[THISACTOR].extra"), given back in `access`, and a colon after case values.
  const ScriptVocabulary::Word* RoleOf(std::string_view word, std::string_view& access) const {
    if (const ScriptVocabulary::Word* role = vocabulary_.Find(word)) return role;
    if (!vocabulary_.HasSyntax()) return nullptr;
    const size_t cut = word.find_first_of("[.");
    if (cut != std::string_view::npos && cut > 0) {
      const ScriptVocabulary::Word* role = vocabulary_.Find(word.substr(0, cut));
      if (role && !role->structure.empty()) {
        access = word.substr(cut);
        return role;
      }
    }
    if (word.size() > 1 && word.back() == ':') {
      const ScriptVocabulary::Word* role = vocabulary_.Find(word.substr(0, word.size() - 1));
      if (role && role->branches) return role;
    }
    return nullptr;
  }

  // Older EDuke32 scripts name gamevars as later short forms were named ("string"): where a
  // variable must come, such a word is one.
  bool TakesAliasAsValue(const ScriptVocabulary::Word& role) const {
    if (!role.alias) return false;
    const Operands& operands = *operands_;
    if (operands.indexes > 0) return true;
    if (operands.member || operands.next >= operands.list->required) return false;
    const OperandKind kind = operands.list->kinds[operands.next];
    return kind == OperandKind::Variable || kind == OperandKind::Writable;
  }

  static bool ReadsInCode(const ScriptVocabulary::Word& role) {
    return role.syntax &&
           (role.syntax->role == WordRole::Both || role.syntax->role == WordRole::Command);
  }

  void StartOperands(const ScriptVocabulary::Word& role, const TextSpot& spot, size_t wordEnd,
                     std::string_view access) {
    // The game reads the line after a text-taking word as text: nothing more to read here.
    const size_t quiet = lexer_.FirstEndingAfter(wordEnd);
    if (quiet < lexer_.Count() && lexer_.At(quiet).start == wordEnd &&
        lexer_.At(quiet).kind == ScriptLexer::Kind::Text)
      return;
    const OperandList& list = block_ ? role.syntax->inCode : role.syntax->topLevel;
    Operands operands{&role, &list, spot};
    // The name after a naming word is taken as a definition or use already.
    if (expected_ && !list.kinds.empty()) operands.next = 1;
    if (operands.next >= list.kinds.size() && access.empty()) return;
    operands_ = operands;
    if (!access.empty()) TakeOperand(access, spot, false);
  }

  // Reads a word as the statement's next operand; false when the statement takes no more.
  bool TakeOperand(std::string_view word, const TextSpot& spot, bool atLineStart) {
    Operands& operands = *operands_;
    if (operands.indexes > 0) {
      --operands.indexes;
      ReadVariable(word, spot, false);
      return true;
    }
    if (operands.member) {
      operands.member = false;
      ReadMember(word, spot);
      return true;
    }
    const OperandList& list = *operands.list;
    if (operands.next >= list.kinds.size()) {
      operands_.reset();
      return false;
    }
    const OperandKind kind = list.kinds[operands.next];
    if (kind != OperandKind::Rest) ++operands.next;
    switch (kind) {
      case OperandKind::Variable:
      case OperandKind::Writable:
        ReadVariable(word, spot, kind == OperandKind::Writable);
        break;
      case OperandKind::Label:
        ReadLabel(word, spot, atLineStart);
        break;
      case OperandKind::Text:
        operands.restOfLine = operands.next == list.kinds.size();
        break;
      case OperandKind::Array:
        ReadArray(word, spot);
        break;
      case OperandKind::Member:
        ReadAccess(word, spot);
        break;
      case OperandKind::Number:
      case OperandKind::Rest:
        // A value that starts a line may be a misspelled command the game takes for a
        // label: like a statement's word, some name must define it.
        if (atLineStart && !IsValueNumber(word) && !operands.role->openEnded)
          NoteWord(word, nullptr, spot);
        break;
      case OperandKind::NewLabel:
        break;
    }
    if (operands_ && !operands_->restOfLine && !operands_->member && operands_->indexes == 0 &&
        operands_->next >= list.kinds.size())
      operands_.reset();
    return true;
  }

  // A statement came before the current one read all it needs; `before` says what came.
  void FinishOperands(const std::string& before) {
    if (!operands_) return;
    const Operands operands = *operands_;
    operands_.reset();
    const OperandList& list = *operands.list;
    std::string_view missing;
    if (operands.indexes > 0)
      missing = "the second index of its member";
    else if (operands.member)
      missing = "a member";
    else if (operands.next < list.required && list.kinds[operands.next] != OperandKind::Text)
      missing = OperandKindName(list.kinds[operands.next]);
    if (missing.empty()) return;
    scan_.faults.push_back({operands.spot, Quoted(operands.role->text) + " is missing " +
                                               std::string(missing) + " before " + before});
  }

  void AddUse(NameKind kind, std::string_view name, const TextSpot& spot, bool writes) {
    scan_.uses.push_back({kind, std::string(name), spot, {}, {}, writes});
  }

  // A value read or written: a number, a gamevar, a define, an array element, a member of a
  // game structure ("sprite[THISACTOR].extra"), maybe negated.
  void ReadVariable(std::string_view word, const TextSpot& spot, bool writes) {
    if (!word.empty() && word.front() == '-') word.remove_prefix(1);
    if (word.empty()) return;
    if (IsValueNumber(word)) {
      if (writes && vocabulary_.KnowsBuiltInNames())
        scan_.faults.push_back({spot, "cannot write to the number " + Quoted(word)});
      return;
    }
    const size_t cut = word.find_first_of("[.");
    if (cut == std::string_view::npos || cut == 0) {
      AddUse(NameKind::Gamevar, word, spot, writes);
      return;
    }
    const std::string_view name = word.substr(0, cut);
    const std::string_view structure = name == "sprite" ? std::string_view("actor") : name;
    if (vocabulary_.HasStructure(structure) || structure == "actorvar" ||
        structure == "playervar") {
      QuickAccess(structure, word.substr(cut), spot, writes);
      return;
    }
    if (word[cut] == '[') {
      AddUse(NameKind::Gamearray, name, spot, false);
      ReadIndex(word.substr(cut), spot);
      return;
    }
    AddUse(NameKind::Gamevar, word, spot, writes);
  }

  // "[index]" at the start of the text: the index is read; gives the text after its "]".
  std::string_view ReadIndex(std::string_view text, const TextSpot& spot) {
    if (text.empty() || text.front() != '[') return text;
    // An index may hold another access: "[sprite[THISACTOR].yvel]".
    size_t close = 1;
    for (int depth = 1; close < text.size(); ++close) {
      if (text[close] == '[') ++depth;
      if (text[close] == ']' && --depth == 0) break;
    }
    if (close == text.size()) close = std::string_view::npos;
    ReadVariable(text.substr(1, (close == std::string_view::npos ? text.size() : close) - 1),
                 spot, false);
    return close == std::string_view::npos ? std::string_view() : text.substr(close + 1);
  }

  void QuickAccess(std::string_view structure, std::string_view access, const TextSpot& spot,
                   bool writes) {
    const std::string_view rest = ReadIndex(access, spot);
    if (rest.size() < 2 || rest.front() != '.') return;
    CheckMember(structure, rest.substr(1), spot, writes);
  }

  // The struct operand: "[index].member", "[index]" with ".member" in the next word, or
  // ".member" alone (userdef).
  void ReadAccess(std::string_view word, const TextSpot& spot) {
    const std::string_view rest = ReadIndex(word, spot);
    if (rest.empty()) {
      operands_->member = true;
      return;
    }
    ReadMember(rest, spot);
  }

  void ReadMember(std::string_view word, const TextSpot& spot) {
    if (!word.empty() && word.front() == '.') word.remove_prefix(1);
    const size_t index = word.find('[');
    const std::string_view member = word.substr(0, index);
    const StructureMember* known = CheckMember(operands_->role->structure, member, spot,
                                               operands_->role->writes);
    if (index != std::string_view::npos)
      ReadIndex(word.substr(index), spot);
    else if (known && known->indexed)
      ++operands_->indexes;
  }

  const StructureMember* CheckMember(std::string_view structure, std::string_view member,
                                     const TextSpot& spot, bool writes) {
    if (structure == "actorvar" || structure == "playervar") {
      AddUse(NameKind::Gamevar, member, spot, writes);
      return nullptr;
    }
    if (!vocabulary_.HasStructure(structure)) return nullptr;
    const StructureMember* known = vocabulary_.Member(structure, member);
    if (!known)
      scan_.faults.push_back({spot, "unknown member " + Quoted(member) + " of " +
                                        Quoted(structure)});
    else if (known->readOnly && writes)
      scan_.faults.push_back({spot, "the member " + Quoted(member) + " of " + Quoted(structure) +
                                        " is read-only"});
    return known;
  }

  void ReadArray(std::string_view word, const TextSpot& spot) {
    const size_t open = word.find('[');
    AddUse(NameKind::Gamearray, word.substr(0, open), spot, false);
    if (open == std::string_view::npos) return;
    ReadIndex(word.substr(open), spot);
    // The index written with the array is the index operand that follows in the list.
    Operands& operands = *operands_;
    if (operands.next < operands.list->kinds.size() &&
        operands.list->kinds[operands.next] == OperandKind::Variable)
      ++operands.next;
  }

  void ReadLabel(std::string_view word, const TextSpot& spot, bool atLineStart) {
    const ScriptVocabulary::Word& role = *operands_->role;
    if (IsValueNumber(word)) return;
    // The action and move of a header are not followed: a move flag may stand there.
    if (role.headerLabels) {
      if (atLineStart) NoteWord(word, nullptr, spot);
      return;
    }
    if (role.labelNames)
      AddUse(*role.labelNames, word, spot, false);
    if (role.labelIsEvent && !vocabulary_.IsEvent(word))
      scan_.faults.push_back({spot, "unknown event " + Quoted(word), true});
  }

  // The switches of the block that `end` finds still open lost their end marker.
  void CloseNested(std::string_view end) {
    for (const Nested& nested : block_->nested)
      scan_.faults.push_back({nested.spot, Quoted(nested.begin) + " has no " +
                                               Quoted(nested.end) + " before " + Quoted(end)});
    block_->nested.clear();
  }

  void Nest(std::string_view word, const ScriptVocabulary::Word& role, const TextSpot& spot) {
    std::vector<Nested>& nested = block_->nested;
    if (!role.nestedEnd.empty()) {
      nested.push_back({role.text, role.nestedEnd, spot, block_->braces.size()});
    } else if (role.endsNested) {
      if (nested.empty() || nested.back().end != word)
        scan_.faults.push_back({spot, Quoted(word) + " without an open block it ends"});
      else
        nested.pop_back();
    } else if (role.branches && nested.empty()) {
      scan_.faults.push_back({spot, Quoted(role.text) + " outside a switch"});
    }
  }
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
      // A switch opened inside the braces lost its end marker.
      std::vector<Nested>& nested = block_->nested;
      while (!nested.empty() && nested.back().braces > block_->braces.size()) {
        scan_.faults.push_back({nested.back().spot, Quoted(nested.back().begin) + " has no " +
                                                        Quoted(nested.back().end) + " before '}'"});
        nested.pop_back();
      }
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
    if (role) Nest(word, *role, spot);
    if (startsStatement) NoteWord(word, role, spot);
  }

  void EndBlock(std::string_view word, const TextSpot& spot) {
    CloseNested(word);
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
    if (role && (role->endsBlock || role->endsNested || role->branches)) {
      scan_.faults.push_back({spot, Quoted(role->branches ? role->text : std::string(word)) +
                                        (role->branches ? " outside a switch" : " outside any block")});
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
  const ScriptLexer& lexer_;
  LineCounter lines_;
  ScriptScan scan_;
  std::optional<Block> block_;
  std::optional<Expected> expected_;
  std::optional<Operands> operands_;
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
  Scanner scanner(text, vocabulary, lexer);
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
