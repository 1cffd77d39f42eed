// The parser on multi-megabyte scripts: Parse, the lexer, ParseKeyWords, CleanUpBlocks after a
// one-line edit and GetObjectAtPos, at 1 MB and 10 MB built by repeating the shared real
// scripts; the literal reference parser at 1 MB (and its keyword scan on small texts); and one
// plain memchr pass over the same bytes, the memory-bandwidth floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <random>

#include "RepeatedScripts.h"
#include "analysis/CParser.h"
#include "analysis/ConDefinition.h"
#include "analysis/ReferenceParser.h"
#include "core/LineBreaks.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

CDefinition& ConDefinition() {
  static const auto definition = MakeConDefinition(QM_SHARED_DIR "/con-language.md");
  return *definition;
}

const std::string& Script(size_t size) {
  return RepeatedScripts(size);
}

void SetBytes(benchmark::State& state, size_t size) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// A parser over a document of its own, as an editor shares one.
struct SharedScript {
  explicit SharedScript(size_t size) : document(Script(size)) {
    parser.SetDefinition(&ConDefinition());
    parser.ShareDocument(&document);
  }
  StringText document;
  CParser parser;
};

void BM_Parse(benchmark::State& state) {
  SharedScript script(state.range(0) * kMegabyte);
  for (auto _ : state)
    script.parser.Parse();
  state.counters["blocks"] = script.parser.Blocks().Count();
  SetBytes(state, script.document.Length());
}
BENCHMARK(BM_Parse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_Lex(benchmark::State& state) {
  const StringText document(Script(state.range(0) * kMegabyte));
  ScriptLexer lexer;
  for (auto _ : state)
    lexer.Lex(document);
  state.counters["quiet"] = double(lexer.Count());
  SetBytes(state, document.Length());
}
BENCHMARK(BM_Lex)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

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

// The user types a character on a line of a block in the middle of the script, then deletes
// it: each edit is followed by a clean-up (only the clean-ups are timed).
void BM_CleanUpAfterOneLineEdit(benchmark::State& state) {
  SharedScript script(state.range(0) * kMegabyte);
  script.parser.Parse();
  std::string& text = script.document.Text();
  const size_t at = text.find("\r\n", text.find("\r\n  ", text.size() / 2) + 2);
  for (auto _ : state) {
    state.PauseTiming();
    script.parser.DocumentChanging(at, 0, 1);
    text.insert(text.begin() + std::ptrdiff_t(at), 'x');
    state.ResumeTiming();
    script.parser.CleanUpBlocks();
    state.PauseTiming();
    script.parser.DocumentChanging(at, 1, 0);
    text.erase(at, 1);
    state.ResumeTiming();
    script.parser.CleanUpBlocks();
  }
  state.counters["blocks"] = script.parser.Blocks().Count();
}
BENCHMARK(BM_CleanUpAfterOneLineEdit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Times each call at 1,000 spread caret positions; reports the median, the 90th percentile
// and the slowest call.
void BM_GetObjectAtPos(benchmark::State& state) {
  SharedScript script(state.range(0) * kMegabyte);
  script.parser.Parse();
  std::mt19937 random(7);
  std::vector<long> positions(1000);
  for (long& position : positions)
    position = std::uniform_int_distribution<long>(1, long(script.document.Length()))(random);
  std::vector<double> micros;
  for (auto _ : state)
    for (long position : positions) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(script.parser.GetObjectAtPos(position));
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p90_us"] = micros[micros.size() * 9 / 10];
  state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_GetObjectAtPos)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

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
  const ReferenceParser parser(ConDefinition());
  size_t blocks = 0;
  for (auto _ : state)
    blocks = parser.Parse(text).size();
  state.counters["blocks"] = double(blocks);
}
BENCHMARK(BM_ReferenceParse)->Unit(benchmark::kMillisecond)->Iterations(1);

// Slow: measured on 16 KB and 64 KB only.
void BM_ReferenceParseKeyWords(benchmark::State& state) {
  const std::string text = Script(kMegabyte).substr(0, state.range(0) * 1024);
  const ReferenceParser parser(ConDefinition());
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
