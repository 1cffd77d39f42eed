// qmtool outline: the blocks the parser finds in scripts, one line each, for checking a
// definition against real scripts without the program.
#include <algorithm>
#include <chrono>
#include <map>

#include "tools/ScriptCommand.h"
#include "tools/ToolCommand.h"

namespace {

void OutlineFile(CParser& parser, const std::string& name, std::string text, std::ostream& out) {
  const auto started = std::chrono::steady_clock::now();
  // The text is moved into the parser. From here on, Document().All() is the text that the block
  // positions refer to.
  parser.Parse(std::move(text));
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;

  const std::string_view parsed = parser.Document().All();
  // A std::map makes the summary list the structures sorted by name. Blocks without a structure
  // are counted under the empty name.
  std::map<std::string, int> counts;
  size_t line = 1, counted = 0;
  for (const auto& block : parser.Blocks()) {
    const size_t start = parser.PlaceOf(*block).start;
    line += size_t(std::count(parsed.begin() + counted, parsed.begin() + start, '\r'));
    counted = start;
    const std::string structure = block->Structure() ? block->Structure()->StructureName() : "";
    ++counts[structure];
    out << name << '\t' << line << '\t' << structure << '\t' << block->ToString() << '\t'
        << block->ErrorString() << '\n';
  }
  out << "# " << name;
  for (const auto& [structure, count] : counts)
    out << '\t' << structure << ": " << count;
  // The time covers only Parse, not the output loop.
  out << "\tparse: " << Milliseconds(took.count()) << '\n';
}

int Outline(const std::vector<std::string>& arguments, std::ostream& out) {
  return ForEachScript("outline", arguments,
                       [&](CParser& parser, const std::string& file, std::string text) {
                         OutlineFile(parser, file, std::move(text), out);
                       });
}

}  // namespace

ToolCommand OutlineCommand() {
  return {"outline", "[--definition FILE.qmp] [--dialect NAME] FILE...",
          "prints the blocks the parser finds in scripts (file, line, structure, name, "
          "problems), then a count per structure and the parse time",
          Outline};
}
