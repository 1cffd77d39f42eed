#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analysis/CheckFinding.h"
#include "analysis/NameIndex.h"
#include "analysis/ScriptReader.h"
#include "analysis/ScriptScan.h"
#include "analysis/ScriptVocabulary.h"
#include "definition/CDefinition.h"

// Checks a main script and every file its includes reach before the game reads them: names
// that nothing defines, includes that cannot be found or run in a cycle, blocks and braces that
// do not close, words the language does not know, names defined twice.
//
// Each file is read once and scanned once; a changed file (Update) alone is scanned again, and
// the names of all files are judged again against the one name index.
class ScriptChecker {
 public:
  explicit ScriptChecker(const CDefinition& definition, ScriptReader reader = ReadScriptFromDisk);

  // Reads and checks the main script and the files its includes reach. A main script that
  // cannot be read gives one error.
  void Check(const std::string& mainScript);
  // A file of the checked set has a new text: it is scanned again, files its includes now
  // reach are read, and the findings are judged again. False when the set does not hold it.
  bool Update(const std::string& path, std::string_view text);

  const std::string& MainScript() const { return mainPath_; }
  // Whether the checked set holds the file.
  bool Holds(const std::string& path) const;
  // The paths of the checked files, in the order the game reads them.
  std::vector<std::string> Files() const;
  // Every finding, sorted by file, line and column.
  const std::vector<CheckFinding>& Findings() const { return findings_; }
  // The checked files that a file's includes reach, the file itself first, by path.
  std::vector<std::string> FilesReachedFrom(const std::string& path) const;
  // The findings of one file.
  std::vector<CheckFinding> FindingsOf(const std::string& path) const;
  const NameIndex& Names() const { return names_; }

 private:
  struct File {
    int number = 0;
    std::string path;
    ScriptScan scan;                    // its definitions handed to the name index
    std::vector<std::string> included;  // the keys of the files its includes found
  };

  bool Load(const std::string& key, const std::string& path);
  void Store(File& file, std::string_view text);
  // Follows the includes from the main script: the reading order, include findings, new files.
  void Walk();
  void Visit(const std::string& key, std::vector<std::string>& reading);
  // The findings from the scans and the name index.
  void Judge();
  void JudgeFile(const File& file);
  // Names defined twice, with the line of the first.
  void JudgeDuplicates();
  bool IsDefined(const ScriptScan::Use& use) const;
  void JudgeVariable(const File& file, const ScriptScan::Use& use,
                     CheckFinding::Severity undefined);
  // A use's name in lower case with its kind.
  static std::string Key(const ScriptScan::Use& use);
  void Add(const File& file, CheckFinding::Severity severity, const TextSpot& spot,
           std::string message);

  // The declared gamevars an undeclared name is near to, gathered once per judging.
  class GamevarSpelling {
   public:
    void Clear();
    const std::string* Near(std::string_view name, const NameIndex& names);

   private:
    std::vector<const std::string*> gamevars_;
    bool built_ = false;
    std::unordered_map<std::string, const std::string*> answered_;
  };

  ScriptVocabulary vocabulary_;
  ScriptReader reader_;
  std::string mainPath_;
  std::string mainKey_;
  std::unordered_map<std::string, File> files_;    // by ScriptFileKey
  std::vector<std::string> order_;                 // keys in reading order
  std::unordered_map<int, const File*> byNumber_;  // the files of order_ by number
  int nextNumber_ = 0;
  NameIndex names_;
  // Found while walking the includes.
  std::vector<CheckFinding> includeFindings_;
  bool includeMissing_ = false;
  // The names that uses which may begin a block that lost its end marker would define.
  std::unordered_set<std::string> lostBegins_;
  std::vector<CheckFinding> findings_;
  GamevarSpelling gamevarSpelling_;
};
