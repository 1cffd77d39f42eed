// qmtool snippet: a snippet file's label, category, fields and body, or its body filled in.
#include "snippets/CSnippet.h"
#include "snippets/SnippetFill.h"
#include "tools/ToolCommand.h"

namespace {

// "name=value" arguments after --fill; the value may hold further "=".
SnippetValues FillValues(const std::vector<std::string>& arguments) {
  // --fill must come straight after the file name, and every later argument is a name=value pair.
  if (arguments.empty() || arguments[0] != "--fill")
    throw UsageError("expected --fill after the file name");
  SnippetValues values;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const size_t equals = arguments[i].find('=');
    if (equals == std::string::npos) throw UsageError("expected name=value, got " + arguments[i]);
    // The split is at the first '='. Example: "a=b=c" gives name "a" and value "b=c". A repeated
    // name keeps its last value.
    values[arguments[i].substr(0, equals)] = arguments[i].substr(equals + 1);
  }
  return values;
}

void PrintSnippet(const CSnippet& snippet, std::ostream& out) {
  out << "label: " << snippet.Label() << "\ncategory: " << snippet.Category() << "\n";
  for (const auto& field : snippet.Fields())
    out << "field: " << field->FieldName() << " (data type " << field->DataType() << ")\n";
  // The body is printed as stored, with no line break added after it.
  out << "body:\n" << snippet.Text();
}

int Snippet(const std::vector<std::string>& arguments, std::ostream& out) {
  if (arguments.empty()) throw UsageError("expected a snippet file");
  CSnippet snippet;
  snippet.LoadFile(arguments[0]);
  // A file name alone prints the description. Anything after it is taken as fill values.
  if (arguments.size() == 1) {
    PrintSnippet(snippet, out);
    return 0;
  }
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  out << FillInSnippet(snippet, FillValues(rest));
  return 0;
}

}  // namespace

ToolCommand SnippetCommand() {
  return {"snippet", "FILE [--fill NAME=VALUE ...]",
          "prints a snippet file's label, category, fields and body; with --fill, the body with "
          "its fields filled in (fields without a value emptied)",
          Snippet};
}
