// A recovery file written and read back at 1 MB and 10 MB of script, with the temporary file,
// the flush to disk and the rename that every write makes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "RepeatedScripts.h"
#include "definition/BinaryFile.h"
#include "settings/RecoveryFile.h"
#include "settings/RecoveryStore.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

RecoveryRecord Record(size_t size) {
  RecoveryRecord record;
  record.originalPath = "/home/user/duke3d/GAME.CON";
  record.text = RepeatedScripts(size);
  return record;
}

std::string BenchFolder() {
  return (std::filesystem::temp_directory_path() / "qm-bench-recovery").string();
}

void BM_WriteRecoveryFile(benchmark::State& state) {
  const size_t size = state.range(0) * kMegabyte;
  const RecoveryRecord record = Record(size);
  RecoverySession session(BenchFolder());
  for (auto _ : state)
    session.Write(1, record);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteRecoveryFile)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadRecoveryFile(benchmark::State& state) {
  const size_t size = state.range(0) * kMegabyte;
  RecoverySession session(BenchFolder());
  session.Write(1, Record(size));
  const std::string file = session.Folder() + "/document-1.qmr";
  for (auto _ : state)
    benchmark::DoNotOptimize(ParseRecoveryFile(ReadWholeFile(file), file));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadRecoveryFile)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
