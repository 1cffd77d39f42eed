// The main window's costs: loading it with the shipped definition, opening a 10 MB script
// through LoadCON to its first painted frame (parse and tree included), and the object tree's
// share of a parse.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <ctime>
#include <fstream>

#include "ProcessStatus.h"
#include "analysis/CParser.h"
#include "app/FrmMain.h"
#include "definition/CDefinition.h"
#include "editor/CONEditor.h"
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

// The main thread's CPU time in milliseconds: the machine is shared, and the work runs there.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Lets the window run its timers for a while, as when the user stops typing; the wait itself
// takes no CPU.
void Idle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// 50 letters typed at 90 % of a 10 MB script (inside an actor), then the pause after them: the
// check, the clean-up, the background parse and whatever else the window does once the user
// stops. Reports the CPU of a key and of the pause, the peak memory of the process over the
// typing and the pause beyond what it held before the script was opened (also against the
// text's size), and how far that peak rose above the memory held when the typing began.
void BM_PauseAfterTyping50KeysIn10MB(benchmark::State& state) {
  UseShippedDefinition();
  const QString script = LargeScriptFile();
  FrmMain window(kAppFolder);
  window.Load();
  window.show();
  Idle(200);
  const long before = StatusKilobytes("VmRSS:");
  window.LoadCON(script);
  CONEditor& editor = *window.Editor(window.CurrentCON());
  Idle(2000);  // the first check and parse
  QWidget* text = editor.findChild<QWidget*>("rtb");
  text->setFocus();
  const std::string_view typed = editor.Text();
  const size_t actor = typed.find("\r\nactor ", typed.size() * 9 / 10);
  editor.SetSelStart(long(typed.find("\r\n", typed.find("\r\n", actor + 2) + 2)));
  std::vector<double> keys, pauses;
  double peak = 0, rise = 0;
  for (auto _ : state) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again here
    const long typingFrom = StatusKilobytes("VmRSS:");
    const double start = ThreadCpuMs();
    for (int i = 0; i < 50; ++i) {
      QTest::keyClick(text, i % 10 == 9 ? Qt::Key_Space : Qt::Key_A);
      QCoreApplication::processEvents();
    }
    const double typedAt = ThreadCpuMs();
    Idle(1500);
    pauses.push_back(ThreadCpuMs() - typedAt);
    keys.push_back((typedAt - start) / 50);
    peak = std::max(peak, double(StatusKilobytes("VmHWM:") - before));
    rise = std::max(rise, double(StatusKilobytes("VmHWM:") - typingFrom));
  }
  std::sort(keys.begin(), keys.end());
  std::sort(pauses.begin(), pauses.end());
  const double textMB = double(editor.Text().size()) / (1 << 20);
  state.counters["key_cpu_ms"] = keys[keys.size() / 2];
  state.counters["pause_cpu_ms"] = pauses[pauses.size() / 2];
  state.counters["text_MB"] = textMB;
  state.counters["peak_growth_MB"] = peak / 1024;
  state.counters["peak_per_text"] = peak / 1024 / textMB;
  state.counters["rise_over_typing_MB"] = rise / 1024;
}
BENCHMARK(BM_PauseAfterTyping50KeysIn10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
