// qmtool outline: the blocks the parser finds in scripts, one line each, for checking a
// definition against real scripts without the program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "analysis/CParser.h"
#include "core/LineBreaks.h"
#include "analysis/LineStart.h"
#include "definition/BinaryFile.h"
#include "definition/CDefinition.h"
#include "settings/CApplicationSettings.h"
#include "settings/DefinitionPath.h"
#include "settings/SettingsDefaults.h"
#include "tools/ToolCommand.h"

namespace {

namespace fs = std::filesystem;

// The program's folder, which holds its settings file and definition.
fs::path ApplicationFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

// The definition the program would load: "Path_PrimitivesDef" of the settings file in the
// application folder, over the shipped defaults.
std::string DefaultDefinitionPath() {
  const std::string folder = ApplicationFolder().string();
  CApplicationSettings settings;
  LoadShippedDefaults(settings, folder);
  settings.LoadOrInitialize(folder + "/Quillmark.cfg");
  return DefinitionPath(settings.ReadSetting("Path_PrimitivesDef"), folder);
}

// Where each block of a fresh parse starts: blocks follow each other in the text, each at
// the first line start after the previous one where its text occurs.
std::vector<size_t> BlockStarts(CParser& parser, const std::string& text) {
  std::vector<size_t> starts;
  size_t from = 0;
  for (const auto& block : parser.Blocks()) {
    const std::string_view blockText = block->Text();
    // Blocks are found in the text preceded by CR LF; the first may begin in that CR LF.
    size_t at = text.find(blockText, from);
    while (at != std::string::npos && !IsAtLineStart(text, at))
      at = text.find(blockText, at + 1);
    starts.push_back(at == std::string::npos ? from : at);
    if (at != std::string::npos) from = at + blockText.size();
  }
  return starts;
}

void OutlineFile(CParser& parser, const std::string& name, const std::string& bytes,
                 std::ostream& out) {
  const std::string text = WithCrLf(bytes);
  const auto started = std::chrono::steady_clock::now();
  parser.Parse(text);
  const double milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

  std::map<std::string, int> counts;
  const std::vector<size_t> starts = BlockStarts(parser, text);
  size_t k = 0, line = 1, counted = 0;
  for (const auto& block : parser.Blocks()) {
    const size_t start = std::min(starts[k++], text.size());
    line += std::count(text.begin() + counted, text.begin() + start, '\r');
    counted = start;
    const std::string structure = block->Structure() ? block->Structure()->StructureName() : "";
    ++counts[structure];
    out << name << '\t' << line << '\t' << structure << '\t' << block->ToString() << '\t'
        << block->ErrorString() << '\n';
  }
  out << "# " << name;
  for (const auto& [structure, count] : counts)
    out << '\t' << structure << ": " << count;
  char time[32];
  std::snprintf(time, sizeof time, "%.2f ms", milliseconds);
  out << "\tparse: " << time << '\n';
}

int Outline(const std::vector<std::string>& arguments, std::ostream& out) {
  std::vector<std::string> files = arguments;
  std::string definitionPath;
  if (!files.empty() && files[0] == "--definition") {
    if (files.size() < 2) throw UsageError("--definition needs a file");
    definitionPath = files[1];
    files.erase(files.begin(), files.begin() + 2);
  }
  if (files.empty()) throw UsageError("no script given");
  if (definitionPath.empty()) definitionPath = DefaultDefinitionPath();

  CDefinition definition;
  definition.LoadBinary(definitionPath);
  CParser parser;
  parser.SetDefinition(&definition);
  int status = 0;
  for (const std::string& file : files) {
    std::string bytes;
    try {
      bytes = ReadWholeFile(file);
    } catch (const FileError& error) {
      std::cerr << "qmtool outline: " << error.what() << "\n";
      status = 1;
      continue;
    }
    OutlineFile(parser, file, bytes, out);
  }
  return status;
}

}  // namespace

ToolCommand OutlineCommand() {
  return {"outline", "[--definition FILE.qmp] FILE...",
          "prints the blocks the parser finds in scripts (file, line, structure, name, "
          "problems), then a count per structure and the parse time",
          Outline};
}
