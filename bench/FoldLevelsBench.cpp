// Fold levels of a 10 MB script: every line at a load, and the lines a brace typed in a block
// changes (the work of one keystroke).
#include <benchmark/benchmark.h>

#include "RepeatedScripts.h"
#include "analysis/CParser.h"
#include "analysis/FoldLevels.h"
#include "analysis/TextFoldLines.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

struct FoldedScript {
  FoldedScript() : document(RepeatedScripts(10 * kMegabyte)), lines(document.Text()) {
    static const auto definition = MakeConDefinition(QM_SHARED_DIR "/con-language.md");
    parser.SetDefinition(definition.get());
    parser.ShareDocument(&document);
    parser.Parse();
  }
  StringText document;
  CParser parser;
  TextFoldLines lines;
};

void BM_FoldLevelsOfEveryLine10Mb(benchmark::State& state) {
  FoldedScript script;
  for (auto _ : state)
    FoldLevels(script.parser, script.lines).ComputeAll();
  state.counters["lines"] = double(script.lines.LineCount());
}
BENCHMARK(BM_FoldLevelsOfEveryLine10Mb)->Unit(benchmark::kMillisecond)->Iterations(5);

// A brace typed at the end of a line in a block at 90 % of the text, then deleted; each edit's
// update is timed.
void BM_FoldLevelsAfterABraceIn10Mb(benchmark::State& state) {
  FoldedScript script;
  FoldLevels(script.parser, script.lines).ComputeAll();
  std::string& text = script.document.Text();
  const size_t at =
      text.find("\r\n", text.find("\r\n  ", text.find("\r\nactor ", text.size() * 9 / 10)) + 2);
  for (auto _ : state) {
    for (bool insert : {true, false}) {
      state.PauseTiming();
      script.parser.DocumentChanging(at, insert ? 0 : 1, insert ? 1 : 0);
      if (insert)
        text.insert(at, 1, '{');
      else
        text.erase(at, 1);
      script.lines.Changed(text, at);
      state.ResumeTiming();
      FoldLevels(script.parser, script.lines).Update(at, at + (insert ? 1 : 0));
    }
  }
}
BENCHMARK(BM_FoldLevelsAfterABraceIn10Mb)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
