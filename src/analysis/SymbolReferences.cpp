/*
 * Finds where a name is written as a whole word across scripts, skipping places the lexer marks
 * quiet, and uses this to check and apply a rename. FindSymbolReferences reads each path through
 * the reader and collects references file by file, in rising offset within each file.
 * RenameRefusal turns down a new name that is not one word, is a number, is a language word, or is
 * already written somewhere. RenamedText then rewrites one file's text from that file's
 * references.
 */
#include "analysis/SymbolReferences.h"

#include <algorithm>

#include "analysis/DocumentText.h"
#include "analysis/ScriptLexer.h"
#include "analysis/ScriptWords.h"

namespace {

// White space and the bracket, dot and comma of array and struct access end a word, so "a.foo[1]"
// holds "foo".
bool EndsSymbolWord(char c) {
  return IsWordBreak(c) || c == '[' || c == ']' || c == '.' || c == ',';
}

// The whole-word places of the name in the text, before comments are considered.
std::vector<size_t> WordPlaces(std::string_view text, std::string_view name) {
  std::vector<size_t> places;
  // Stepping one byte on tries overlapping candidates too; "foo" inside "foobar" fails the end
  // check.
  for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || EndsSymbolWord(text[at - 1])) && (end == text.size() || EndsSymbolWord(text[end])))
      places.push_back(at);
  }
  return places;
}

void AddReferences(const std::string& path, const std::string& text, std::string_view name,
                   std::vector<SymbolReference>& references) {
  const std::vector<size_t> places = WordPlaces(text, name);
  if (places.empty()) return;
  // Only a file that writes the name is lexed: most files of a large mod never do.
  const StringText document(text);
  ScriptLexer lexer;
  lexer.Lex(document);
  // Places come in rising order, so lines are counted in one forward pass. A LF ends a line, and
  // so does a CR not followed by a LF, so CR LF counts once. counted+1 stays within the text
  // because counted < at and the name is not empty.
  size_t line = 0, lineStart = 0, counted = 0;
  for (const size_t at : places) {
    if (lexer.AnyQuietIn(at, at + name.size())) continue;
    for (; counted < at; ++counted)
      if (text[counted] == '\n' || (text[counted] == '\r' && text[counted + 1] != '\n')) {
        ++line;
        lineStart = counted + 1;
      }
    size_t lineEnd = at;
    while (lineEnd < text.size() && !IsLineBreak(text[lineEnd]))
      ++lineEnd;
    references.push_back(
        {path, at, line, at - lineStart, text.substr(lineStart, lineEnd - lineStart)});
  }
}

}  // namespace

WordSpan SymbolWordAt(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t start = offset, end = offset;
  // An offset on a separator takes the word before it: in "ab.cd", offset 2 gives "ab" and offset
  // 3 gives "cd".
  while (start > 0 && !EndsSymbolWord(text[start - 1]))
    --start;
  while (end < text.size() && !EndsSymbolWord(text[end]))
    ++end;
  return {start, end};
}

std::vector<SymbolReference> FindSymbolReferences(const std::vector<std::string>& paths,
                                                  const ScriptReader& read,
                                                  std::string_view name) {
  std::vector<SymbolReference> references;
  // An empty name would match at every offset.
  if (name.empty()) return references;
  for (const std::string& path : paths)
    if (const std::optional<std::string> text = read(path))
      AddReferences(path, *text, name, references);
  return references;
}

std::string RenameRefusal(const std::vector<std::string>& paths, const ScriptReader& read,
                          std::string_view newName,
                          const std::function<bool(std::string_view word)>& isLanguageWord) {
  if (newName.empty()) return "the new name is empty";
  if (std::any_of(newName.begin(), newName.end(), EndsSymbolWord))
    return "'" + std::string(newName) + "' is not one word";
  if (IsNumberWord(newName)) return "'" + std::string(newName) + "' is a number";
  if (isLanguageWord(newName))
    return "'" + std::string(newName) + "' is a word of the language";
  const std::vector<SymbolReference> taken = FindSymbolReferences(paths, read, newName);
  // The new name must appear nowhere as a word, so a rename cannot merge two names; the first
  // place found is reported with a 1-based line.
  if (!taken.empty())
    return "'" + std::string(newName) + "' is already written in " + taken.front().path +
           " on line " + std::to_string(taken.front().line + 1);
  return {};
}

// The references must belong to this one text and be in rising offset, as AddReferences lists them
// for a file; oldLength is the old name's length.
std::string RenamedText(std::string text, const std::vector<SymbolReference>& references,
                        size_t oldLength, std::string_view newName) {
  // From the last place back, so that the places before stay where they were.
  for (auto reference = references.rbegin(); reference != references.rend(); ++reference)
    text.replace(reference->offset, oldLength, newName);
  return text;
}
