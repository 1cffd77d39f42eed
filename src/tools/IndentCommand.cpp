// qmtool indent: scripts re-indented by their nesting, as the editor's Bulk Indenter does.
#include "analysis/BulkIndenter.h"
#include "definition/BinaryFile.h"
#include "tools/ToolCommand.h"

namespace {

int Indent(const std::vector<std::string>& arguments, std::ostream& out) {
  // --check counts only as the first argument; written anywhere else, it is taken as a file name.
  const bool check = !arguments.empty() && arguments.front() == "--check";
  const std::vector<std::string> files(arguments.begin() + (check ? 1 : 0), arguments.end());
  if (files.empty()) throw UsageError("no script named");
  int status = 0;
  for (const std::string& file : files) {
    const std::string text = ReadWholeFile(file);
    // Without --check, every file's text is printed, even when it needs no edits. With --check,
    // only the names of files that have edits are printed, and one such file is enough to make the
    // status 1.
    const std::vector<TextEdit> edits = BulkIndentEdits(text);
    if (!check) {
      out << WithEdits(text, edits);
    } else if (!edits.empty()) {
      out << file << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace

ToolCommand IndentCommand() {
  return {"indent", "[--check] FILE...",
          "prints each script re-indented by its nesting (one TAB per level; only white space at "
          "line starts changes); with --check, prints the scripts that would change and exits 1 "
          "if any would",
          Indent};
}
