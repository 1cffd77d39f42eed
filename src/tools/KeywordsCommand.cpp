// qmtool keywords: the primitive names the keyword scan finds in scripts, one line each, as
// the editor colours them.
#include <chrono>

#include "tools/ScriptCommand.h"
#include "tools/ToolCommand.h"

namespace {

void KeywordsOfFile(CParser& parser, const std::string& name, const std::string& text,
                    std::ostream& out) {
  // The timing covers only ParseKeyWords. The line counting and printing below come after `took`
  // is taken.
  const auto started = std::chrono::steady_clock::now();
  const CObjectCollection<CKeyWord> keywords = parser.ParseKeyWords(text);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;

  size_t line = 1, lineStart = 0, counted = 0;
  for (const auto& keyword : keywords) {
    // `start` is the keyword's byte index in `text`. The line scan picks up at `counted` and only
    // moves forward, so lines are right only when the keywords come in text order.
    const size_t start = size_t(keyword->BeginPosition() - 3);
    for (; counted < start; ++counted) {
      // A CR LF ends a line once; so does a lone CR or LF.
      const char c = text[counted];
      if (c == '\n' || (c == '\r' && (counted + 1 >= text.size() || text[counted + 1] != '\n'))) {
        ++line;
        lineStart = counted + 1;
      }
    }
    // A keyword without a primitive prints an empty last column.
    const std::string& primitive =
        keyword->Primitive() ? keyword->Primitive()->PrimitiveName() : "";
    // The column is 1-based and counted in bytes. Example: start 5 on a line beginning at byte 3
    // gives column 3.
    out << name << '\t' << line << '\t' << start - lineStart + 1 << '\t' << keyword->Text() << '\t'
        << primitive << '\n';
  }
  out << "# " << name << "\tkeywords: " << keywords.Count()
      << "\tscan: " << Milliseconds(took.count()) << '\n';
}

int Keywords(const std::vector<std::string>& arguments, std::ostream& out) {
  return ForEachScript("keywords", arguments,
                       [&](CParser& parser, const std::string& file, std::string text) {
                         KeywordsOfFile(parser, file, text, out);
                       });
}

}  // namespace

ToolCommand KeywordsCommand() {
  return {"keywords", "[--definition FILE.qmp] [--dialect NAME] FILE...",
          "prints the keywords the editor colours in scripts (file, line, column in bytes, the "
          "word as written, the primitive), then the count per file and the scan time",
          Keywords};
}
