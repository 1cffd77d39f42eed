/*
 * Keeps the program's loaded snippets and converts them to and from the one stored list text. Read
 * and Load turn the list's paths into CSnippet objects through SplitSnippetsList and LoadFile.
 * ListText goes the other way, through each snippet's Filename and JoinSnippetsList. Escaped and
 * Unescaped let a path holding "," or "%" survive the comma split.
 */
#include "snippets/SnippetStore.h"

#include "core/ModMain.h"
#include "core/ModString.h"

namespace {

std::string Escaped(const std::string& path) {
  std::string text;
  for (const char c : path) {
    if (c == '%')
      text += "%25";
    else if (c == ',')
      text += "%2C";
    else
      text += c;
  }
  return text;
}

// Only the two escapes written by Escaped are undone; any other "%" stays.
std::string Unescaped(const std::string& part) {
  std::string path;
  for (size_t i = 0; i < part.size(); ++i) {
    // The escape matches in either letter case, so "%2c" also reads as a comma. The i += 2 plus
    // the loop's step skips all three characters; e.g. "a%2Cb" gives "a,b".
    const std::string next = UpperCase(part.substr(i, 3));
    if (next == "%25" || next == "%2C") {
      path += next == "%25" ? '%' : ',';
      i += 2;
    } else {
      path += part[i];
    }
  }
  return path;
}

}  // namespace

std::vector<std::string> SplitSnippetsList(const std::string& listText) {
  std::vector<std::string> paths;
  // A blank list yields no paths and never reaches the split.
  if (TrimSpaces(listText).empty()) return paths;
  for (const std::string& part : SplitText(listText, ','))
    paths.push_back(Unescaped(part));
  return paths;
}

std::string JoinSnippetsList(const std::vector<std::string>& paths) {
  std::string text;
  for (size_t i = 0; i < paths.size(); ++i)
    text += (i == 0 ? "" : ",") + Escaped(paths[i]);
  return text;
}

void SnippetStore::Read(const std::string& listText, const ReadFailure& onFailure) {
  snippets_.Clear();
  Load(SplitSnippetsList(listText), onFailure);
}

void SnippetStore::Load(const std::vector<std::string>& paths, const ReadFailure& onFailure) {
  for (const std::string& path : paths) {
    if (!FileExists(path)) continue;
    auto snippet = std::make_shared<CSnippet>();
    try {
      snippet->LoadFile(path);
    } catch (const std::exception& failure) {
      if (onFailure) onFailure(path, failure.what());
      continue;
    }
    snippets_.Add(snippet);
  }
}

std::string SnippetStore::ListText() const {
  std::vector<std::string> paths;
  for (const auto& snippet : snippets_)
    paths.push_back(snippet->Filename());
  return JoinSnippetsList(paths);
}

SnippetStore& AppSnippets() {
  static SnippetStore store;
  return store;
}
