// Completion in a 10 MB script: the keystroke that shows the list (from the key press to the
// repainted view, the list's window included), Ctrl+Space over an empty word, the call tip
// after a primitive and a blank, and the model's share: the candidates for a prefix and the
// rebuild after a check has read the names anew.
#include <benchmark/benchmark.h>
#include <time.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>

#include "RepeatedScripts.h"
#include "analysis/CParser.h"
#include "analysis/CompletionList.h"
#include "analysis/ScriptScan.h"
#include "analysis/ScriptVocabulary.h"
#include "app/Startup.h"
#include "editor/CONEditor.h"
#include "tools/DefinitionSource.h"
#include "ui/RichEdit.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

CDefinition& Definition() {
  static CDefinition definition = [] {
    CDefinition loaded;
    ReadDefinitionSource(ReadFileBytes(QM_SOURCE_DIR "/data/duke3d.toml"), "duke3d.toml", loaded);
    return loaded;
  }();
  return definition;
}

const std::string& ScriptFile() {
  static QTemporaryDir folder;
  static const std::string path = [] {
    const std::string file = folder.filePath("10mb.con").toStdString();
    std::ofstream(file, std::ios::binary) << RepeatedScripts(10 * kMegabyte);
    return file;
  }();
  return path;
}

double ThreadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Wall and CPU time of each run of the work, their medians and 95th percentiles as counters.
class Samples {
 public:
  void Time(const std::function<void()>& work) {
    const double cpu = ThreadCpuMicros();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    wall_.push_back(took.count());
    cpu_.push_back(ThreadCpuMicros() - cpu);
  }
  void Report(benchmark::State& state, const std::string& name) {
    for (auto& [kind, values] : {std::pair{"_wall", &wall_}, std::pair{"_cpu", &cpu_}}) {
      std::sort(values->begin(), values->end());
      state.counters[name + kind + "_p50_us"] = (*values)[values->size() / 2];
      state.counters[name + kind + "_p95_us"] = (*values)[values->size() * 95 / 100];
    }
  }

 private:
  std::vector<double> wall_;
  std::vector<double> cpu_;
};

// An editor over the 10 MB script, checked (the names known), the caret on a new line of an
// actor at 90 % of the text.
struct OpenScript {
  OpenScript() {
    editor.SetFont("DejaVu Sans Mono", "10");
    editor.Parser().SetDefinition(&Definition());
    editor.resize(800, 600);
    editor.show();
    QApplication::processEvents();
    editor.LoadFile(ScriptFile());
    editor.CheckScript();
    text = editor.findChild<RichEdit*>("rtb");
    text->setFocus();
    const std::string_view all = editor.Text();
    const size_t actor = all.find("\r\nactor ", all.size() * 9 / 10);
    editor.SetSelStart(long(all.find("\r\n", all.find("\r\n", actor + 2) + 2)));
    QTest::keyClick(text, Qt::Key_Return);
    editor.repaint();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(text, key, modifiers);
    editor.repaint();
  }
  void Type(const char* keys) {
    QTest::keyClicks(text, QString::fromLatin1(keys));
    editor.repaint();
  }
  CONEditor editor;
  RichEdit* text = nullptr;
};

// "if" typed, then "p" shows the list of "ifp..." (the measured key), then the word is taken
// back; also Ctrl+Space over an empty word, which lists every primitive and name.
void BM_CompletionKeystrokeIn10Mb(benchmark::State& state) {
  OpenScript open;
  Samples second;
  Samples third;
  Samples everything;
  for (auto _ : state) {
    open.Type("i");
    second.Time([&] { open.Type("f"); });
    third.Time([&] { open.Type("p"); });
    if (!open.text->IsListShown()) state.SkipWithError("no list shown");
    open.Key(Qt::Key_Escape);
    for (int i = 0; i < 3; ++i)
      open.Key(Qt::Key_Backspace);
    everything.Time([&] { open.Key(Qt::Key_Space, Qt::ControlModifier); });
    open.Key(Qt::Key_Escape);
  }
  second.Report(state, "second_letter");
  third.Report(state, "third_letter");
  everything.Report(state, "ctrl_space");
}
BENCHMARK(BM_CompletionKeystrokeIn10Mb)->Iterations(30)->Unit(benchmark::kMillisecond);

// "spawn" then the blank that shows its call tip (measured), then the blank taken back.
void BM_CallTipKeystrokeIn10Mb(benchmark::State& state) {
  OpenScript open;
  open.Type("spawn");
  open.Key(Qt::Key_Escape);
  Samples blank;
  for (auto _ : state) {
    blank.Time([&] { open.Type(" "); });
    if (!open.text->IsCallTipShown()) state.SkipWithError("no call tip shown");
    open.Key(Qt::Key_Backspace);
  }
  blank.Report(state, "blank");
}
BENCHMARK(BM_CallTipKeystrokeIn10Mb)->Iterations(30)->Unit(benchmark::kMillisecond);

std::vector<NameDefinition> NamesOf10Mb() {
  return ScanScript(RepeatedScripts(10 * kMegabyte), ScriptVocabulary(Definition())).definitions;
}

// The candidates for two- and three-letter prefixes among the names of a 10 MB script.
void BM_CompletionMatching(benchmark::State& state) {
  CompletionList list;
  list.SetPrimitives(Definition());
  list.SetNames(NamesOf10Mb());
  size_t found = 0;
  for (auto _ : state)
    for (const char* prefix : {"if", "ifp", "st", "sp", "ai", "A_", "zz"})
      found += list.Matching(prefix).size();
  benchmark::DoNotOptimize(found);
  state.counters["candidates"] = double(list.Size());
}
BENCHMARK(BM_CompletionMatching)->Unit(benchmark::kMicrosecond);

// Taking in the names after a check of a 10 MB script.
void BM_CompletionNamesRebuild(benchmark::State& state) {
  CompletionList list;
  list.SetPrimitives(Definition());
  const std::vector<NameDefinition> names = NamesOf10Mb();
  for (auto _ : state)
    list.SetNames(names);
  state.counters["names"] = double(names.size());
}
BENCHMARK(BM_CompletionNamesRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ReturnLargeBuffersToTheSystem();  // as the program does
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
