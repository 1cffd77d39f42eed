// The main window's costs: loading it with the shipped definition, opening a 10 MB script
// through LoadCON to its first painted frame (parse and tree included), and the object tree's
// share of a parse.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "analysis/CParser.h"
#include "app/FrmMain.h"
#include "definition/CDefinition.h"
#include "outline/CONTree.h"
#include "settings/AppSettings.h"

namespace {

const QString kAppFolder = QStringLiteral(QM_BINARY_DIR "/bin");

QTemporaryDir& SettingsFolder() {
  static QTemporaryDir folder;
  return folder;
}

void UseShippedDefinition() {
  AppSettings().InitializeSettings(SettingsFolder().filePath("Quillmark.cfg").toStdString());
  AppSettings().WriteSetting("Path_PrimitivesDef", "duke3d.qmp");
  AppSettings().WriteSetting("Code_AutoFormat", "yes");
}

// GAME.CON (stored with LF breaks) with CR LF breaks, as the editor holds it, repeated up to
// 10 MB.
std::string LargeScript() {
  QFile game(QStringLiteral(QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON"));
  game.open(QIODevice::ReadOnly);
  const std::string once = game.readAll().replace("\n", "\r\n").toStdString();
  std::string text;
  while (text.size() < 10'000'000)
    text += once;
  return text;
}

QString LargeScriptFile() {
  static const QString path = [] {
    const QString name = SettingsFolder().filePath("large.con");
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    const std::string text = LargeScript();
    file.write(text.data(), static_cast<qint64>(text.size()));
    return name;
  }();
  return path;
}

void BM_MainWindowLoad(benchmark::State& state) {
  UseShippedDefinition();
  for (auto _ : state) {
    FrmMain window(kAppFolder);
    window.Load();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.Definition().Structures().Count());
  }
}
BENCHMARK(BM_MainWindowLoad)->Unit(benchmark::kMillisecond);

void BM_LoadCON10MB(benchmark::State& state) {
  UseShippedDefinition();
  const QString script = LargeScriptFile();
  FrmMain window(kAppFolder);
  window.Load();
  for (auto _ : state) {
    window.LoadCON(script);
    window.repaint();
    QCoreApplication::processEvents();
    state.PauseTiming();
    window.CloseAllDocuments();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadCON10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// A parse of 10 MB with and without a tree following it: the difference is the tree's cost.
void BM_Parse10MB(benchmark::State& state) {
  const bool withTree = state.range(0) != 0;
  CDefinition definition;
  definition.LoadBinary(QM_BINARY_DIR "/bin/duke3d.qmp");
  const std::string text = LargeScript();
  for (auto _ : state) {
    CParser parser;
    parser.SetDefinition(&definition);
    std::unique_ptr<CONTree> tree;
    if (withTree) {
      tree = std::make_unique<CONTree>();
      tree->SetParser(&parser);
      tree->InitCategories(1);
    }
    parser.Parse(text);
    state.counters["blocks"] = parser.Blocks().Count();
  }
}
BENCHMARK(BM_Parse10MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
