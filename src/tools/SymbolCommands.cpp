// qmtool refs and rename: where a name is written across a main script and the files its
// includes reach, and the same name changed everywhere at once.
#include "analysis/MainScript.h"
#include "analysis/ScriptChecker.h"
#include "analysis/SymbolReferences.h"
#include "definition/BinaryFile.h"
#include "tools/ScriptCommand.h"
#include "tools/ToolCommand.h"

namespace {

// A file's bytes as stored: the places found in them are where the rename writes.
std::optional<std::string> ReadStoredBytes(const std::string& path) {
  // Any exception becomes nullopt, so an unreadable file shows up as absent to the search instead
  // of ending the command.
  try {
    return ReadWholeFile(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The files of the project the script belongs to, in the order the game reads them.
std::vector<std::string> ProjectFiles(const ScriptOptions& options, const std::string& script,
                                      CDefinition& definition) {
  // The definition is chosen for the project's main script, not for the named file. Dialect
  // detection therefore looks at the main script.
  const std::string main = FindMainScript(script, ReadScriptFromDisk);
  LoadDefinitionForScript(options, main, definition);
  ScriptChecker checker(definition);
  checker.Check(main);
  // The checker's file list is the project. An empty list means not even the main script could be
  // read.
  std::vector<std::string> files = checker.Files();
  if (files.empty()) throw std::runtime_error("cannot read " + main);
  return files;
}

void PrintReference(const SymbolReference& reference, std::ostream& out) {
  out << reference.path << ':' << reference.line + 1 << ':' << reference.column + 1 << ": "
      << reference.lineText << '\n';
}

int Refs(const std::vector<std::string>& arguments, std::ostream& out) {
  ScriptOptions options = ReadScriptOptions(arguments);
  // Options are stripped first, so exactly NAME and SCRIPT must remain.
  if (options.files.size() != 2) throw UsageError("expected NAME SCRIPT");
  const std::string name = options.files[0];
  CDefinition definition;
  const std::vector<std::string> files = ProjectFiles(options, options.files[1], definition);
  const std::vector<SymbolReference> references =
      FindSymbolReferences(files, ReadStoredBytes, name);
  for (const SymbolReference& reference : references)
    PrintReference(reference, out);
  out << references.size() << " reference" << (references.size() == 1 ? "" : "s") << '\n';
  // Exit status 1 when the name is written nowhere, so a shell can test for it.
  return references.empty() ? 1 : 0;
}

int Rename(const std::vector<std::string>& arguments, std::ostream& out) {
  std::vector<std::string> rest = arguments;
  // --apply may come anywhere. It is removed before option parsing so that it is not taken as OLD,
  // NEW or SCRIPT, though only its first occurrence is removed.
  const auto apply = std::find(rest.begin(), rest.end(), "--apply");
  const bool applying = apply != rest.end();
  if (applying) rest.erase(apply);
  ScriptOptions options = ReadScriptOptions(rest);
  if (options.files.size() != 3) throw UsageError("expected OLD NEW SCRIPT");
  const std::string& oldName = options.files[0];
  const std::string& newName = options.files[1];
  CDefinition definition;
  const std::vector<std::string> files = ProjectFiles(options, options.files[2], definition);
  const std::vector<SymbolReference> references =
      FindSymbolReferences(files, ReadStoredBytes, oldName);
  // A name found nowhere stops the command before NEW is checked.
  if (references.empty()) throw std::runtime_error("no file writes '" + oldName + "'");
  const std::string refusal =
      RenameRefusal(files, ReadStoredBytes, newName, [&](std::string_view word) {
        return definition.Primitives().FindItem(std::string(word)) != nullptr;
      });
  if (!refusal.empty()) throw std::runtime_error("cannot rename: " + refusal);

  // The places are listed with or without --apply, so a dry run shows exactly what would change.
  for (const SymbolReference& reference : references)
    PrintReference(reference, out);
  // References are grouped per file, so each file is rewritten once with all of its places.
  // Without --apply, nothing is written.
  for (const std::string& file : files) {
    std::vector<SymbolReference> ofFile;
    for (const SymbolReference& reference : references)
      if (reference.path == file) ofFile.push_back(reference);
    if (ofFile.empty() || !applying) continue;
    // The stored bytes are read again, and RenamedText gets this file's places together with the
    // length of OLD, which tells it how many bytes each place covers.
    ReplaceFile(file, RenamedText(*ReadStoredBytes(file), ofFile, oldName.size(), newName));
  }
  out << references.size() << " place" << (references.size() == 1 ? "" : "s")
      << (applying ? " renamed" : " to rename (--apply writes them)") << '\n';
  return 0;
}

}  // namespace

ToolCommand RefsCommand() {
  return {"refs", "[--definition FILE.qmp] [--dialect NAME] NAME SCRIPT",
          "lists every place the script's project (its main script and the files its includes "
          "reach) writes the name, outside comments: file:line:column: the line; exit 1 when "
          "there is none",
          Refs};
}

ToolCommand RenameCommand() {
  return {"rename", "[--definition FILE.qmp] [--dialect NAME] OLD NEW SCRIPT [--apply]",
          "lists the places of OLD across the script's project and, with --apply, writes NEW "
          "there; a NEW that is not one word, is a number or a word of the language, or is "
          "already written in the project is refused",
          Rename};
}
