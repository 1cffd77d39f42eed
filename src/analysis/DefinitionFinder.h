#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/NameIndex.h"
#include "analysis/ScriptReader.h"
#include "analysis/ScriptVocabulary.h"
#include "definition/CDefinition.h"

// Where a name is defined.
struct DefinitionPlace {
  std::string file;  // the path it was read by
  NameDefinition definition;
};

// Answers where a name is defined, as the game would read it from a script: in the script, in
// the files its includes reach, in its main script's files, then in the other open documents
// and the files theirs reach. Open documents are read through the reader (their unsaved text
// wins over the disk); other files are read from it once and again only when they change on
// disk. All files' names sit in one name index, each file scanned again only when it changed.
class DefinitionFinder {
 public:
  DefinitionFinder(const CDefinition& definition, ScriptReader reader);

  // The open documents' paths, in the order they are searched after the script's own files.
  void SetOpenDocuments(std::vector<std::string> paths);
  // An open document's text changed: it is scanned again when it is next searched.
  void Changed(const std::string& path);
  // Reads and scans the file now if it is new or changed, so that a lookup need not: a large
  // script opened is indexed once, not at the first lookup.
  void Prepare(const std::string& path) { Fresh(path); }

  // The first definition of the name seen from the script at `path`; a kind of none takes
  // the first definition of any kind. A `define`d name stands for any kind.
  std::optional<DefinitionPlace> Find(const std::string& path, std::optional<NameKind> kind,
                                      std::string_view name);
  // The file an include of the script at `path` names, or none when it cannot be found.
  std::optional<std::string> ResolveInclude(const std::string& path, std::string_view written);

 private:
  struct File {
    int number = 0;
    std::string path;
    std::vector<std::string> includes;  // as written
    bool scanned = false;
    bool document = false;
    // A file read from disk is read again when its time or size differ.
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
  };

  // The file scanned and up to date; null when it cannot be read.
  const File* Fresh(const std::string& path);
  void Scan(File& file);
  // Adds the files the script reads, from `root` on, in the order the game reads them; files
  // already in the order are passed over.
  void WalkFrom(const std::string& root, const std::string& mainScript,
                std::vector<const File*>& order);
  std::optional<DefinitionPlace> FirstIn(const std::vector<const File*>& order,
                                         std::optional<NameKind> kind, std::string_view name);
  const std::string& MainScriptOf(const std::string& path);

  ScriptVocabulary vocabulary_;
  ScriptReader reader_;
  std::vector<std::string> documents_;
  std::unordered_map<std::string, File> files_;  // by ScriptFileKey
  std::unordered_map<std::string, std::string> mainScripts_;
  int nextNumber_ = 0;
  NameIndex names_;
};
