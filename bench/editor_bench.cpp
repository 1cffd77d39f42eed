// The script editor on the real widget (offscreen): opening a large script to fully
// coloured, compared with QScintilla's own C++ lexer on the same text; one typed character
// in a 10 MB document; the memory a 10 MB document takes.
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/CParser.h"
#include "core/ModString.h"
#include "settings/AppSettings.h"
#include "app/Startup.h"
#include "definition/BinaryFile.h"
#include "editor/CONEditor.h"
#include "tools/DefinitionSource.h"
#include "ui/RichEdit.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

// A copy of a text whose non-empty lines end with a comment naming the copy.
std::string MarkedCopy(const std::string& text, int copy) {
  const std::string mark = " //" + std::to_string(copy);
  std::string marked;
  marked.reserve(text.size() + text.size() / 8);
  for (size_t start = 0; start < text.size();) {
    const size_t newline = std::min(text.find('\n', start), text.size());
    size_t end = newline;
    if (end > start && text[end - 1] == '\r') --end;
    marked.append(text, start, end - start);
    if (end > start) marked += mark;
    marked.append(text, end, newline + 1 - end);
    start = newline + 1;
  }
  return marked;
}

// The real scripts one after another, repeated up to about `size` bytes (whole lines). Blocks
// are found and painted by their first line, so each repetition marks its lines: repeated
// as they are, nearly every block would be the twin of an earlier one, and only the first
// copy would be painted.
std::string ScriptOfSize(size_t size) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(QM_SHARED_DIR "/testdata/con"))
    if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string all;
  for (const auto& file : files)
    all += ReadWholeFile(file.string()) + "\r\n";
  std::string text = all;
  for (int copy = 1; text.size() < size; ++copy)
    text += MarkedCopy(all, copy);
  text.resize(text.rfind('\n', size) + 1);
  return text;
}

CDefinition& Definition() {
  static CDefinition definition = [] {
    CDefinition loaded;
    ReadDefinitionSource(ReadWholeFile(QM_SOURCE_DIR "/data/duke3d.toml"), "duke3d.toml", loaded);
    return loaded;
  }();
  return definition;
}

void UseColouringSettings() {
  for (const char* key : {"Code_AutoFormat", "Code_DynamicParsing", "AutoFormat_EnableKeywords"})
    AppSettings().WriteSetting(key, "yes");
  AppSettings().WriteSetting("EditorFontName", "DejaVu Sans Mono");
  AppSettings().WriteSetting("EditorFontSize", "10");
  AppSettings().WriteSetting("AutoFormat_[Keywords]", "[fontcolor]=11141120, [fontbold]=yes");
  long color = 2105472;
  for (const auto& structure : Definition().Structures())
    AppSettings().WriteSetting("AutoFormat_" + structure->StructureName(),
                               "[fontcolor]=" + std::to_string(color += 40000));
}

const std::string& ScriptFile(size_t size) {
  static QTemporaryDir folder;
  static std::map<size_t, std::string> paths;
  auto& path = paths[size];
  if (path.empty()) {
    path = folder.filePath(QString::number(size) + ".con").toStdString();
    std::ofstream(path, std::ios::binary) << ScriptOfSize(size);
  }
  return path;
}

std::unique_ptr<CONEditor> OpenEditor() {
  auto editor = std::make_unique<CONEditor>();
  editor->SetFont("DejaVu Sans Mono", "10");
  editor->Parser().SetDefinition(&Definition());
  editor->resize(800, 600);
  editor->show();
  return editor;
}

long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return 0;
}

// Bytes allocated and not freed, mapped chunks included.
double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd);
}

// Runs first, so that the peak is this document's.
void BM_MemoryOf10MbDocument(benchmark::State& state) {
  UseColouringSettings();
  const std::string& path = ScriptFile(10 * kMegabyte);
  for (auto _ : state) {
    auto editor = OpenEditor();
    QApplication::processEvents();
    const long before = StatusKilobytes("VmRSS:");
    const double heapBefore = HeapInUse();
    editor->LoadFile(path);
    // The caret's first move after opening builds the index of the block lookup.
    editor->SetSelStart(long(editor->Text().size() / 2));
    QApplication::processEvents();
    const double text = double(std::filesystem::file_size(path)) / kMegabyte;
    state.counters["text_MB"] = text;
    state.counters["rss_growth_MB"] = (StatusKilobytes("VmRSS:") - before) / 1024.0;
    state.counters["peak_growth_MB"] = (StatusKilobytes("VmHWM:") - before) / 1024.0;
    state.counters["peak_per_text"] = state.counters["peak_growth_MB"] / text;
    state.counters["heap_growth_MB"] = (HeapInUse() - heapBefore) / kMegabyte;
  }
}
BENCHMARK(BM_MemoryOf10MbDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

// LoadFile + parse + FormatCode with keywords: the document fully coloured.
void BM_OpenFullyColoured(benchmark::State& state) {
  UseColouringSettings();
  const std::string& path = ScriptFile(size_t(state.range(0)) * kMegabyte);
  for (auto _ : state) {
    auto editor = OpenEditor();
    editor->LoadFile(path);
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * long(std::filesystem::file_size(path)));
}
BENCHMARK(BM_OpenFullyColoured)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// FormatCode alone on a document already open and parsed: the colouring's own share.
void BM_FormatCode(benchmark::State& state) {
  UseColouringSettings();
  AppSettings().WriteSetting("Code_AutoFormat", "no");
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(size_t(state.range(0)) * kMegabyte));
  for (auto _ : state) {
    state.PauseTiming();
    editor->ClearColoring();
    state.ResumeTiming();
    editor->FormatCode();
  }
  state.SetBytesProcessed(state.iterations() * long(editor->Text().size()));
}
BENCHMARK(BM_FormatCode)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The memory FormatCode takes in passing on an open 10 MB document: the peak is reset (Linux
// clear_refs) right before it.
void BM_FormatCodeTransientMemory(benchmark::State& state) {
  UseColouringSettings();
  AppSettings().WriteSetting("Code_AutoFormat", "no");
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  for (auto _ : state) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKilobytes("VmRSS:");
    editor->FormatCode();
    state.counters["peak_growth_MB"] = (StatusKilobytes("VmHWM:") - before) / 1024.0;
  }
  state.counters["blocks"] = editor->Parser().Blocks().Count();
}
BENCHMARK(BM_FormatCodeTransientMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The yardstick: QScintilla's C++ lexer colouring the same text in a widget of its own.
void BM_CppLexerColouring(benchmark::State& state) {
  const std::string text = ScriptOfSize(size_t(state.range(0)) * kMegabyte);
  for (auto _ : state) {
    QsciScintilla widget;
    QsciLexerCPP lexer;
    widget.setLexer(&lexer);
    widget.resize(800, 600);
    widget.show();
    widget.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    widget.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, uintptr_t(text.size()), text.data());
    widget.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    state.PauseTiming();
    widget.setLexer(nullptr);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * long(text.size()));
}
BENCHMARK(BM_CppLexerColouring)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

bool StartsWithBeginMarker(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  for (const auto& token : Definition().Tokens())
    if (token->TokenType() == 0 && !token->Text().empty() &&
        EqualIgnoringCase(std::string(line.substr(0, token->Text().size())), token->Text()))
      return true;
  return false;
}

// The end of a block's second line, in the second half of the text. With `quiet`, that line
// starts with no begin marker, so looking up the block under the caret finds the block the
// parser holds. Otherwise it does start with one (a call of a state, a move, ...): the lookup
// then meets a block the parser does not hold and, as it must, adds it and runs a clean-up
// over the whole text.
long PlaceInsideABlock(CONEditor& editor, bool quiet) {
  const std::string_view text = editor.Text();
  for (size_t at = text.find("\r\nactor ", text.size() / 2); at != std::string::npos;
       at = text.find("\r\nactor ", at + 2)) {
    const size_t second = text.find("\r\n", at + 2) + 2;
    const size_t end = text.find("\r\n", second);
    if (StartsWithBeginMarker(std::string_view(text).substr(second, end - second)) != quiet)
      return long(end);
  }
  return 0;
}

// One character typed inside a block of a 10 MB document with dynamic parsing, automatic
// colouring and keywords on. `whole`: a key press and release as the user makes them,
// QScintilla's own key handling included. Otherwise the character goes in as the program
// inserts text (SetSelText: typing format, dirty tracking, the selection-change lookup of the
// block under the caret) and the key release paints a typed keyword. Such an edit raises
// Scintilla's after-change notification, for which QScintilla counts an accessibility offset
// from the start of the text: at 10 MB that, not our work, is most of its cost. A typed key
// goes without it.
void TypeCharacters(benchmark::State& state, bool quiet, bool whole) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  RichEdit* text = editor->findChild<RichEdit*>("rtb");
  text->setFocus();
  editor->SetSelStart(PlaceInsideABlock(*editor, quiet));
  for (auto _ : state) {
    if (whole) {
      QTest::keyClick(text, Qt::Key_A);
    } else {
      editor->SetSelText("a");
      QTest::keyRelease(text, Qt::Key_A);
    }
  }
  state.counters["blocks"] = editor->Parser().Blocks().Count();
}

void BM_InsertCharacterByProgramIn10MbDocument(benchmark::State& state) {
  TypeCharacters(state, true, false);
}
BENCHMARK(BM_InsertCharacterByProgramIn10MbDocument)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_TypeCharacterIn10MbDocument_WholeKey(benchmark::State& state) {
  TypeCharacters(state, true, true);
}
BENCHMARK(BM_TypeCharacterIn10MbDocument_WholeKey)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Our handlers of one keystroke without the insertion itself: the caret moves (selection
// change: line and column, the lookup of the block under the caret, the typing format) and
// the key release looks for a typed keyword.
void BM_CaretMoveAndKeyReleaseIn10MbDocument(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  RichEdit* text = editor->findChild<RichEdit*>("rtb");
  const long place = PlaceInsideABlock(*editor, true);
  long step = 0;
  for (auto _ : state) {
    editor->SetSelStart(place - (++step & 1));
    QTest::keyRelease(text, Qt::Key_A);
  }
}
BENCHMARK(BM_CaretMoveAndKeyReleaseIn10MbDocument)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// QScintilla alone, the same key in the middle of the same text: its share of the above.
void BM_TypeCharacterInBareQScintilla(benchmark::State& state) {
  QsciScintillaBase widget;
  widget.resize(800, 600);
  widget.show();
  const std::string text = ScriptOfSize(10 * kMegabyte);
  widget.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, 0L);
  widget.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, uintptr_t(text.size()), text.data());
  widget.setFocus();
  widget.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, long(text.size() / 2));
  for (auto _ : state)
    QTest::keyClick(&widget, Qt::Key_A);
}
BENCHMARK(BM_TypeCharacterInBareQScintilla)->Iterations(50)->Unit(benchmark::kMicrosecond);

// A key whose lookup meets a block the parser does not hold: the block is added, and the
// clean-up over the whole text waits for a pause in the typing.
void BM_TypeCharacterWhereTheLookupAddsABlock(benchmark::State& state) {
  TypeCharacters(state, false, true);
}
BENCHMARK(BM_TypeCharacterWhereTheLookupAddsABlock)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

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
