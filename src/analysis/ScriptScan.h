#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/CheckFinding.h"
#include "analysis/NameIndex.h"
#include "analysis/ScriptVocabulary.h"

// What one pass over a script finds for the checker: the names it defines, the names its
// blocks use, its includes, the words the language may not know, and the faults of its
// structure. Comments and the text of text-taking commands are skipped, as the lexer finds
// them. Names and unknown words are judged later, against the names of all files.
struct ScriptScan {
  struct Use {
    NameKind kind;
    std::string name;
    TextSpot spot;
    // Set for a block begin marker inside a block, at a line's first column outside braces
    // ("state x" in an actor): a call, or a definition whose block lost the end marker before
    // it. When nothing defines the name, it is the latter, and this says so.
    std::string missingEnd;
    TextSpot begin;  // of the begin marker, with missingEnd
    bool writes = false;  // a gamevar the statement writes
  };
  struct Include {
    std::string written;  // as the script writes it, quotes and all
    TextSpot spot;
  };
  struct Word {
    std::string text;
    TextSpot spot;
  };
  // A fault found by the scan alone (structure, operands): an error unless it says otherwise.
  struct Fault {
    TextSpot spot;
    std::string message;
    bool warning = false;
  };

  std::vector<NameDefinition> definitions;
  std::vector<Use> uses;
  std::vector<Include> includes;
  std::vector<Word> unknownWords;
  std::vector<Fault> faults;
};

// Scans a script's text (CR LF or LF line breaks). When the vocabulary knows how the game reads
// its words, statements are read as the game reads them: each word's operands by their kinds,
// struct access, switch blocks; gamevars and gamearrays read or written become uses.
ScriptScan ScanScript(std::string_view text, const ScriptVocabulary& vocabulary);

// Only the include lines of a script: cheaper than a whole scan, for finding a main script.
std::vector<ScriptScan::Include> ScanIncludes(std::string_view text);
