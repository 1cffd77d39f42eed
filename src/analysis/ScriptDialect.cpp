/*
 * Lists the CON dialects and guesses which one a main script is written for. MarksOf turns a
 * dialect's definition into the set of words only that dialect knows. DetectScriptDialect reads
 * the main script and then the files its includes resolve to, breadth-first, with at most 64 files
 * read. Each file is lexed so that only code words are looked at, and the earliest dialect in
 * `marks` whose words appear anywhere wins. An EDUKE.CON beside the script, or an EDuke32 word,
 * ends the search at once.
 */
#include "analysis/ScriptDialect.h"

#include <algorithm>
#include <filesystem>

#include "analysis/DocumentText.h"
#include "analysis/IncludeResolver.h"
#include "analysis/ScriptLexer.h"
#include "analysis/ScriptScan.h"
#include "analysis/ScriptWords.h"

namespace {

// The include files read while looking for marks, at most: a main script shows its dialect
// in its first files.
constexpr size_t kMostFilesRead = 64;

// Primitives of these two versions do not mark a dialect.
bool IsVanillaVersion(const std::string& version) {
  return version == "1.3D" || version == "1.5";
}

// The first dialect whose marks the text uses (code only, comments skipped), or none.
const DialectMarks* MarkedIn(std::string_view text, const std::vector<DialectMarks>& marks) {
  // Words are split at IsWordBreak, and anything from '[' on is cut, so "name[index]" is looked up
  // as "name".
  const ViewText document(text);
  ScriptLexer lexer;
  lexer.Lex(document);
  const DialectMarks* found = nullptr;
  lexer.ForEachCodeStretch(0, text.size(), [&](size_t from, size_t to) {
    // Once the first dialect of `marks` is found, nothing can beat it, so the scan stops.
    for (size_t i = from; i < to && (!found || found != &marks.front());) {
      while (i < to && IsWordBreak(text[i]))
        ++i;
      const size_t start = i;
      while (i < to && !IsWordBreak(text[i]))
        ++i;
      std::string_view word = text.substr(start, i - start);
      word = word.substr(0, word.find('['));
      for (const DialectMarks& mark : marks) {
        // Only dialects earlier than the one already found are still worth testing.
        if (found && &mark >= found) break;
        if (mark.words.contains(std::string(word))) found = &mark;
      }
    }
  });
  return found;
}

// Only these three letter cases are tried. Any one of them that the reader can read counts.
bool EdukeConBeside(const std::string& mainScript, const ScriptReader& reader) {
  const std::filesystem::path folder = std::filesystem::path(mainScript).parent_path();
  for (const char* name : {"EDUKE.CON", "eduke.con", "Eduke.con"})
    if (reader((folder / name).string())) return true;
  return false;
}

}  // namespace

const std::vector<ScriptDialect>& ScriptDialects() {
  // The first entry is the fallback dialect, used when a script shows no other.
  static const std::vector<ScriptDialect> dialects = {{"duke3d", "Duke Nukem 3D"},
                                                      {"eduke32", "EDuke32"},
                                                      {"redneck", "Redneck Rampage"},
                                                      {"lameduke", "LameDuke"}};
  return dialects;
}

const ScriptDialect* FindScriptDialect(std::string_view name) {
  for (const ScriptDialect& dialect : ScriptDialects())
    if (dialect.name == name) return &dialect;
  return nullptr;
}

std::string ScriptDialectNames() {
  std::string names;
  for (const ScriptDialect& dialect : ScriptDialects())
    names += (names.empty() ? "" : ", ") + std::string(dialect.name);
  return names;
}

DialectMarks MarksOf(const std::string& dialect, const CDefinition& definition) {
  DialectMarks marks{dialect, {}};
  // Names of one letter and words with no role are left out, so they never mark a dialect.
  for (const auto& primitive : definition.Primitives())
    if (!IsVanillaVersion(primitive->DukeVersion()) && primitive->Role() != WordRole::None &&
        primitive->PrimitiveName().size() > 1)
      marks.words.insert(primitive->PrimitiveName());
  return marks;
}

std::string DetectScriptDialect(const std::string& mainScript, const ScriptReader& reader,
                                const std::vector<DialectMarks>& marks) {
  const std::string plain(ScriptDialects().front().name);
  // Without the marks (no dialect definition could be loaded) nothing tells the dialects apart.
  if (marks.empty()) return plain;
  // The EDUKE.CON check runs only when the EDuke32 marks come first.
  if (marks.front().dialect == "eduke32" && EdukeConBeside(mainScript, reader)) return "eduke32";
  std::vector<std::string> files = {mainScript};
  const DialectMarks* best = nullptr;
  // An unreadable file is skipped but still counts toward the limit.
  for (size_t next = 0; next < files.size() && next < kMostFilesRead; ++next) {
    const std::optional<std::string> text = reader(files[next]);
    if (!text) continue;
    const DialectMarks* found = MarkedIn(*text, marks);
    // Comparing pointers into `marks` keeps the dialect listed earliest, whichever file showed it.
    if (found && (!best || found < best)) best = found;
    if (best == &marks.front()) break;
    for (const ScriptScan::Include& include : ScanIncludes(*text))
      if (const auto path = IncludeResolver::Resolve(include.written, files[next], mainScript))
        if (std::find(files.begin(), files.end(), *path) == files.end()) files.push_back(*path);
  }
  return best ? best->dialect : plain;
}
