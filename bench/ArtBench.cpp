// The art tile picker: reading an ART file of 256 tiles of 128 x 128 pixels, opening it in the
// picker up to the first tile painted, and stepping to the next tile with its repaint.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "art/ArtFile.h"
#include "art/ArtSamples.h"
#include "insertion/FrmArtPicker.h"

namespace {

using namespace art_samples;

// The files, written once into a folder that lives as long as the run.
struct BenchFiles {
  QTemporaryDir folder;
  std::string art = Write("TILES000.ART", SquareTilesArt(0, 256, 128));
  std::string palette = Write("PALETTE.DAT", SixBitPaletteBytes());

  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = folder.path().toStdString() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

void BM_ReadArtFile256Tiles128(benchmark::State& state) {
  for (auto _ : state) {
    ArtFile art;
    art.Read(Files().art);
    benchmark::DoNotOptimize(art.TileCount());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) *
                          int64_t(std::filesystem::file_size(Files().art)));
}
BENCHMARK(BM_ReadArtFile256Tiles128)->Unit(benchmark::kMillisecond);

void BM_OpenArtFileAndShowTile(benchmark::State& state) {
  ArtPickerFiles files;
  FrmArtPicker picker(files);
  picker.show();
  picker.LoadPalette(QString::fromStdString(Files().palette));
  QApplication::processEvents();
  for (auto _ : state) {
    if (!picker.LoadArtFile(QString::fromStdString(Files().art))) state.SkipWithError("not read");
    QApplication::processEvents();  // painted
  }
}
BENCHMARK(BM_OpenArtFileAndShowTile)->Unit(benchmark::kMillisecond);

void BM_StepToNextTile(benchmark::State& state) {
  ArtPickerFiles files;
  FrmArtPicker picker(files);
  picker.show();
  picker.LoadPalette(QString::fromStdString(Files().palette));
  picker.LoadArtFile(QString::fromStdString(Files().art));
  QApplication::processEvents();
  auto* next = picker.findChild<QPushButton*>(QStringLiteral("cmdNext"));
  for (auto _ : state) {
    if (picker.TileChosen() == 255) picker.ShowTile(0);
    next->click();
    QApplication::processEvents();  // painted
  }
}
BENCHMARK(BM_StepToNextTile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Files();  // written before anything is timed
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
