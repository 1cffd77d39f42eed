// The script checker on large scripts: a whole check of 10 MB (the shared scripts repeated,
// read as one main script), and the check again after a one-line edit of a 1 MB script, as
// the editor runs it after the pause that follows typing.
#include <benchmark/benchmark.h>

#include "RepeatedScripts.h"
#include "analysis/ScriptChecker.h"
#include "definition/ShippedDefinition.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;
const std::string kMain = "/bench/GAME.CON";

const CDefinition& Definition() {
  static const CDefinition definition = LoadShippedDefinition();
  return definition;
}

// The text as the main script's only file, read from memory.
ScriptChecker MakeChecker(const std::string& text) {
  return ScriptChecker(Definition(),
                       [&text](const std::string&) -> std::optional<std::string> { return text; });
}

void Count(benchmark::State& state, const ScriptChecker& checker, size_t size) {
  size_t errors = 0;
  for (const CheckFinding& finding : checker.Findings())
    errors += finding.IsError();
  state.counters["errors"] = double(errors);
  state.counters["warnings"] = double(checker.Findings().size() - errors);
  state.SetBytesProcessed(int64_t(state.iterations() * size));
}

void BM_Check(benchmark::State& state) {
  const std::string& text = RepeatedScripts(size_t(state.range(0)) * kMegabyte);
  ScriptChecker checker = MakeChecker(text);
  for (auto _ : state)
    checker.Check(kMain);
  Count(state, checker, text.size());
}
BENCHMARK(BM_Check)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One line in the middle changes back and forth: a state call is misspelled, then mended.
void BM_RecheckAfterOneLineEdit(benchmark::State& state) {
  const std::string& text = RepeatedScripts(size_t(state.range(0)) * kMegabyte);
  const size_t call = text.find("state jibfood", text.size() / 2);
  std::string edited = text;
  edited.replace(call, 13, "state jibfod ");
  ScriptChecker checker = MakeChecker(text);
  checker.Check(kMain);
  bool mended = false;
  for (auto _ : state) {
    checker.Update(kMain, mended ? text : edited);
    mended = !mended;
  }
  Count(state, checker, text.size());
}
BENCHMARK(BM_RecheckAfterOneLineEdit)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
