// The parser on multi-megabyte scripts: Parse, ParseKeyWords, CleanUpBlocks after a one-line
// edit and GetObjectAtPos, at 1 MB and 10 MB built by repeating the shared real scripts; the
// literal reference parser at 1 MB (and its keyword scan on small texts, being quadratic);
// and one plain memchr pass over the same bytes, the memory-bandwidth floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <random>

#include "analysis/CParser.h"
#include "analysis/ConDefinition.h"
#include "core/LineBreaks.h"
#include "analysis/ReferenceParser.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

CDefinition& ConDefinition() {
  static const auto definition = MakeConDefinition(QM_SHARED_DIR "/con-language.md");
  return *definition;
}

// The shared scripts with CR LF breaks, one after another, repeated up to `size` bytes.
const std::string& Script(size_t size) {
  static std::map<size_t, std::string> made;
  std::string& text = made[size];
  if (!text.empty()) return text;
  const char* files[] = {"duke3d-atomic15/DEFS.CON",  "duke3d-atomic15/GAME.CON",
                         "duke3d-atomic15/USER.CON",  "duke3d-rebalance/game.con",
                         "duke3d-rebalance/user.con", "eduke32-zombies/GAME.CON",
                         "eduke32-zombies/USER.CON"};
  std::string all;
  for (const char* file : files) {
    all += WithCrLf(ReadFileBytes(std::string(QM_SHARED_DIR "/testdata/con/") + file));
    if (!all.ends_with("\r\n")) all += "\r\n";
  }
  while (text.size() < size)
    text += all.substr(0, std::min(all.size(), size - text.size()));
  return text;
}

// A line in the middle of the text with one character more: the user typed in a block.
std::string EditedScript(size_t size) {
  std::string text = Script(size);
  const size_t line = text.find("\r\n", text.size() / 2) + 2;
  text.insert(text.find("\r\n", line), "x");
  return text;
}

void SetBytes(benchmark::State& state, size_t size) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_Parse(benchmark::State& state) {
  const std::string& text = Script(state.range(0) * kMegabyte);
  CParser parser;
  parser.SetDefinition(&ConDefinition());
  for (auto _ : state)
    parser.Parse(text);
  state.counters["blocks"] = parser.Blocks().Count();
  SetBytes(state, text.size());
}
BENCHMARK(BM_Parse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ParseKeyWords(benchmark::State& state) {
  const std::string& text = Script(state.range(0) * kMegabyte);
  CParser parser;
  parser.SetDefinition(&ConDefinition());
  int keywords = 0;
  for (auto _ : state)
    keywords = parser.ParseKeyWords(text).Count();
  state.counters["keywords"] = keywords;
  SetBytes(state, text.size());
}
BENCHMARK(BM_ParseKeyWords)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_CleanUpBlocks(benchmark::State& state) {
  const std::string edited = EditedScript(state.range(0) * kMegabyte);
  CParser parser;
  parser.SetDefinition(&ConDefinition());
  parser.Parse(Script(state.range(0) * kMegabyte));
  for (auto _ : state)
    parser.CleanUpBlocks(edited);
  state.counters["blocks"] = parser.Blocks().Count();
  SetBytes(state, edited.size());
}
BENCHMARK(BM_CleanUpBlocks)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Times each call at 1,000 spread caret positions; reports the median, the 90th percentile
// and the slowest call (the first call builds the first-line index).
template <typename Parser>
void LookupAtPositions(benchmark::State& state, Parser& parser, const std::string& text) {
  std::mt19937 random(7);
  std::vector<long> positions(1000);
  for (long& position : positions)
    position = std::uniform_int_distribution<long>(1, static_cast<long>(text.size()))(random);
  std::vector<double> micros;
  for (auto _ : state)
    for (long position : positions) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(parser.GetObjectAtPos(text, position));
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p90_us"] = micros[micros.size() * 9 / 10];
  state.counters["max_us"] = micros.back();
}

void BM_GetObjectAtPos(benchmark::State& state) {
  const std::string& text = Script(state.range(0) * kMegabyte);
  CParser parser;
  parser.SetDefinition(&ConDefinition());
  parser.Parse(text);
  LookupAtPositions(state, parser, text);
}
BENCHMARK(BM_GetObjectAtPos)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first lookup after a parse: it builds the first-line index (the caret's first move in a
// freshly opened document).
void BM_FirstLookupAfterParse(benchmark::State& state) {
  const std::string& text = Script(state.range(0) * kMegabyte);
  CParser parser;
  parser.SetDefinition(&ConDefinition());
  for (auto _ : state) {
    state.PauseTiming();
    parser.Parse(text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(parser.GetObjectAtPos(text, static_cast<long>(text.size() / 2)));
  }
}
BENCHMARK(BM_FirstLookupAfterParse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_MemchrPass(benchmark::State& state) {
  const std::string& text = Script(state.range(0) * kMegabyte);
  for (auto _ : state) {
    size_t lines = 0;
    for (const char* at = text.data();
         (at = static_cast<const char*>(std::memchr(at, '\r', text.data() + text.size() - at)));
         ++at)
      ++lines;
    benchmark::DoNotOptimize(lines);
  }
  SetBytes(state, text.size());
}
BENCHMARK(BM_MemchrPass)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ReferenceParse(benchmark::State& state) {
  const std::string& text = Script(kMegabyte);
  ReferenceParser parser(ConDefinition());
  for (auto _ : state)
    parser.Parse(text);
  state.counters["blocks"] = parser.Blocks().Count();
}
BENCHMARK(BM_ReferenceParse)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReferenceCleanUpBlocks(benchmark::State& state) {
  const std::string edited = EditedScript(kMegabyte);
  ReferenceParser parser(ConDefinition());
  parser.Parse(Script(kMegabyte));
  for (auto _ : state)
    parser.CleanUpBlocks(edited);
}
BENCHMARK(BM_ReferenceCleanUpBlocks)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReferenceGetObjectAtPos(benchmark::State& state) {
  const std::string& text = Script(kMegabyte);
  ReferenceParser parser(ConDefinition());
  parser.Parse(text);
  LookupAtPositions(state, parser, text);
}
BENCHMARK(BM_ReferenceGetObjectAtPos)->Unit(benchmark::kMillisecond)->Iterations(1);

// Quadratic in the text: measured on 16 KB and 64 KB only.
void BM_ReferenceParseKeyWords(benchmark::State& state) {
  const std::string text = Script(kMegabyte).substr(0, state.range(0) * 1024);
  ReferenceParser parser(ConDefinition());
  for (auto _ : state)
    benchmark::DoNotOptimize(parser.ParseKeyWords(text).Count());
}
BENCHMARK(BM_ReferenceParseKeyWords)
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ParseKeyWordsSmall(benchmark::State& state) {
  const std::string text = Script(kMegabyte).substr(0, state.range(0) * 1024);
  CParser parser;
  parser.SetDefinition(&ConDefinition());
  for (auto _ : state)
    benchmark::DoNotOptimize(parser.ParseKeyWords(text).Count());
}
BENCHMARK(BM_ParseKeyWordsSmall)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
