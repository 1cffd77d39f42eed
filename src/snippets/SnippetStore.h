#pragma once

#include <functional>
#include <string>
#include <vector>

#include "definition/CObjectCollection.h"
#include "snippets/CSnippet.h"

// The snippets the program has loaded, in the order of the stored list of their files. The
// list is one text: the paths joined by ",", each "%" written "%25" and each "," written "%2C"
// so that every path can be stored.
class SnippetStore {
 public:
  CObjectCollection<CSnippet>& Snippets() { return snippets_; }
  const CObjectCollection<CSnippet>& Snippets() const { return snippets_; }

  // Called once for each listed file that exists but cannot be read, with its path and the
  // reason; that file is left out.
  using ReadFailure = std::function<void(const std::string& path, const std::string& reason)>;
  // Empties the store and loads every listed file that exists; a missing file is left out
  // without a word.
  void Read(const std::string& listText, const ReadFailure& onFailure);
  // Loads the files (the list's paths) after the snippets already held.
  void Load(const std::vector<std::string>& paths, const ReadFailure& onFailure);
  // The stored list of the snippets' files.
  std::string ListText() const;

 private:
  CObjectCollection<CSnippet> snippets_;
};

// The program's one snippet store.
SnippetStore& AppSnippets();

// The stored list's paths, escapes undone; a blank list holds none.
std::vector<std::string> SplitSnippetsList(const std::string& listText);
std::string JoinSnippetsList(const std::vector<std::string>& paths);
