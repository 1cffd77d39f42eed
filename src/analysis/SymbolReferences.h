#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CaretContext.h"
#include "analysis/ScriptReader.h"

// A place where a script writes a name.
struct SymbolReference {
  std::string path;
  size_t offset = 0;  // of the name's first byte, in the text the reader gave
  size_t line = 0;    // 0-based
  size_t column = 0;  // bytes from the line's start
  std::string lineText;  // the line, without its line break
};

// The word the offset is in or just after, as the references read words; empty when the
// offset touches none.
WordSpan SymbolWordAt(std::string_view text, size_t offset);

// Every place the files write a name: each word spelled the same, case included, outside
// comments and the text of text-taking commands. The game's compiler resolves a label wherever
// it stands, so the definition and the uses are all of these. A word ends at white space, and
// inside struct access and array indexes at brackets, dots and commas ("sprite[MYVAR].x").
// Files in the order given, places in text order; a file the reader cannot give is left out.
std::vector<SymbolReference> FindSymbolReferences(const std::vector<std::string>& paths,
                                                  const ScriptReader& read,
                                                  std::string_view name);

// Why `newName` cannot replace a name in these files, or empty when it can: it must be one
// word that no bracket, dot or comma breaks, not a number, not a word of the language, and no
// file may write it already (it would then mean two things).
std::string RenameRefusal(const std::vector<std::string>& paths, const ScriptReader& read,
                          std::string_view newName,
                          const std::function<bool(std::string_view word)>& isLanguageWord);

// The text with the name at each of a file's references replaced.
std::string RenamedText(std::string text, const std::vector<SymbolReference>& references,
                        size_t oldLength, std::string_view newName);
