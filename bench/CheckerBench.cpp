// The script checker on large scripts: a whole check of 10 MB (the shared scripts repeated,
// read as one main script), and the check again after a one-line edit of a 1 MB script, as
// the editor runs it after the pause that follows typing. The second argument is the dialect the
// scripts are read in: 0 the shipped definition without the syntax of its words (as an older
// definition file is read: block markers and names only), 1 the shipped definition (operands
// read by kind), 2 EDuke32.
#include <benchmark/benchmark.h>

#include "RepeatedScripts.h"
#include "analysis/ScriptChecker.h"
#include "definition/ShippedDefinition.h"
#include "definition/TempFolder.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;
const std::string kMain = "/bench/GAME.CON";

const CDefinition& Definition(int64_t dialect) {
  static const CDefinition shipped = LoadShippedDefinition();
  static const CDefinition older = [] {
    CDefinition definition = LoadShippedDefinition();
    for (const auto& primitive : definition.Primitives())
      primitive->SetRole(WordRole::None);
    return definition;
  }();
  static const CDefinition eduke = [] {
    CDefinition definition;
    const std::string path = std::string(QM_SOURCE_DIR) + "/data/dialects/eduke32.toml";
    ReadDefinitionSource(TempFolder::Read(path), path, definition);
    return definition;
  }();
  return dialect == 0 ? older : dialect == 1 ? shipped : eduke;
}

// The text as the main script's only file, read from memory.
ScriptChecker MakeChecker(const std::string& text, int64_t dialect) {
  return ScriptChecker(Definition(dialect),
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
  ScriptChecker checker = MakeChecker(text, state.range(1));
  for (auto _ : state)
    checker.Check(kMain);
  Count(state, checker, text.size());
}
BENCHMARK(BM_Check)
    ->ArgsProduct({{1, 10}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// One line in the middle changes back and forth: a state call is misspelled, then mended.
void BM_RecheckAfterOneLineEdit(benchmark::State& state) {
  const std::string& text = RepeatedScripts(size_t(state.range(0)) * kMegabyte);
  const size_t call = text.find("state jibfood", text.size() / 2);
  std::string edited = text;
  edited.replace(call, 13, "state jibfod ");
  ScriptChecker checker = MakeChecker(text, state.range(1));
  checker.Check(kMain);
  bool mended = false;
  for (auto _ : state) {
    checker.Update(kMain, mended ? text : edited);
    mended = !mended;
  }
  Count(state, checker, text.size());
}
BENCHMARK(BM_RecheckAfterOneLineEdit)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
