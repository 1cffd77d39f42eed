// Go to Definition across a main script and 22 included files, 8 MB in all, every file open as
// a document: the first lookup when nothing was indexed yet (each file read and scanned), one
// document indexed as it opens, a lookup once the files are indexed (as after opening them), a
// lookup after an edit of one file, and a name nothing defines (which also looks for the main
// script among the folder's files).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "RepeatedScripts.h"
#include "analysis/DefinitionFinder.h"
#include "definition/ShippedDefinition.h"
#include "definition/TempFolder.h"

namespace {

constexpr size_t kFiles = 23;
constexpr size_t kTotalSize = 8 << 20;

const CDefinition& Definition() {
  static const CDefinition definition = LoadShippedDefinition();
  return definition;
}

// GAME.CON includes PART01.CON ... PART22.CON; the last one alone defines the name looked up.
class IncludedScripts {
 public:
  IncludedScripts() {
    const size_t size = kTotalSize / kFiles;
    std::string main;
    for (size_t part = 1; part < kFiles; ++part) {
      const std::string name =
          "PART" + std::string(part < 10 ? "0" : "") + std::to_string(part) + ".CON";
      main += "include " + name + "\r\n";
      // At the start: a text cut off at any size may end inside a comment.
      const std::string target = part == kFiles - 1 ? "state bench_target\r\nends\r\n" : "";
      Add(name, target + RepeatedScripts(size));
    }
    main += "actor BENCH\r\n  state bench_target\r\nenda\r\n" + RepeatedScripts(size);
    Add("GAME.CON", std::move(main));
  }

  std::unique_ptr<DefinitionFinder> Finder() const {
    auto finder = std::make_unique<DefinitionFinder>(
        Definition(), [this](const std::string& path) -> std::optional<std::string> {
          const auto open = texts_.find(path);
          if (open == texts_.end()) return std::nullopt;
          return open->second;
        });
    std::vector<std::string> documents;
    for (const auto& [path, text] : texts_)
      documents.push_back(path);
    finder->SetOpenDocuments(documents);
    return finder;
  }
  std::string Main() const { return folder_.File("GAME.CON"); }
  std::string Part(size_t part) const {
    return folder_.File("PART0" + std::to_string(part) + ".CON");
  }
  size_t Bytes() const {
    size_t bytes = 0;
    for (const auto& [path, text] : texts_)
      bytes += text.size();
    return bytes;
  }

 private:
  void Add(const std::string& name, std::string text) {
    texts_[folder_.Write(name, text)] = std::move(text);
  }

  TempFolder folder_;
  std::map<std::string, std::string> texts_;
};

const IncludedScripts& Scripts() {
  static const IncludedScripts scripts;
  return scripts;
}

void Expect(benchmark::State& state, bool found) {
  if (!found) state.SkipWithError("the definition was not found");
}

void BM_FirstGoToDefinition(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto finder = Scripts().Finder();
    state.ResumeTiming();
    Expect(state, finder->Find(Scripts().Main(), NameKind::State, "bench_target").has_value());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * Scripts().Bytes()));
}
BENCHMARK(BM_FirstGoToDefinition)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_IndexOneOpenedDocument(benchmark::State& state) {
  auto finder = Scripts().Finder();
  for (auto _ : state) {
    finder->Changed(Scripts().Part(5));
    finder->Prepare(Scripts().Part(5));
  }
  state.SetBytesProcessed(int64_t(state.iterations() * Scripts().Bytes() / kFiles));
}
BENCHMARK(BM_IndexOneOpenedDocument)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_GoToDefinition(benchmark::State& state) {
  auto finder = Scripts().Finder();
  finder->Find(Scripts().Main(), NameKind::State, "bench_target");
  for (auto _ : state)
    Expect(state, finder->Find(Scripts().Main(), NameKind::State, "bench_target").has_value());
}
BENCHMARK(BM_GoToDefinition)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One open file (350 KB) was edited since the last lookup: it alone is scanned again.
void BM_GoToDefinitionAfterAnEdit(benchmark::State& state) {
  auto finder = Scripts().Finder();
  finder->Find(Scripts().Main(), NameKind::State, "bench_target");
  for (auto _ : state) {
    finder->Changed(Scripts().Part(5));
    Expect(state, finder->Find(Scripts().Main(), NameKind::State, "bench_target").has_value());
  }
}
BENCHMARK(BM_GoToDefinitionAfterAnEdit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_NothingDefinesTheName(benchmark::State& state) {
  auto finder = Scripts().Finder();
  finder->Find(Scripts().Main(), NameKind::State, "bench_target");
  for (auto _ : state)
    Expect(state, !finder->Find(Scripts().Part(5), NameKind::State, "bench_missing").has_value());
}
BENCHMARK(BM_NothingDefinesTheName)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
