// The script editor on the real widget (offscreen): opening a large script to its first
// coloured frame, a jump to its end, keystrokes deep inside it with styling and repaint, the
// clean-up after an edit, colouring the whole text (compared with QScintilla's own C++ lexer on
// the same text), and the memory a 10 MB document takes.
#include <Qsci/qscilexercpp.h>
#include <QAccessible>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "ProcessStatus.h"
#include "analysis/BulkIndenter.h"
#include "analysis/CParser.h"
#include "analysis/ScriptLexer.h"
#include "app/Startup.h"
#include "definition/BinaryFile.h"
#include "editor/CONEditor.h"
#include "settings/AppSettings.h"
#include "tools/DefinitionSource.h"
#include "ui/RichEdit.h"
#include "ui/TextAccessibility.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

// The real scripts one after another, repeated up to about `size` bytes (whole lines).
std::string ScriptOfSize(size_t size) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(QM_SHARED_DIR "/testdata/con"))
    if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string all;
  for (const auto& file : files)
    all += ReadWholeFile(file.string()) + "\r\n";
  std::string text;
  while (text.size() < size)
    text += all;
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
  for (const char* key :
       {"Code_AutoFormat", "Code_DynamicParsing", "AutoFormat_EnableKeywords", "Code_AutoIndent"})
    AppSettings().WriteSetting(key, "yes");
  AppSettings().WriteSetting("EditorFontName", "DejaVu Sans Mono");
  AppSettings().WriteSetting("EditorFontSize", "10");
  AppSettings().WriteSetting("AutoFormat_[Keywords]", "[fontcolor]=11141120, [fontbold]=yes");
  AppSettings().WriteSetting("AutoFormat_[Comments]", "[fontcolor]=6324320, [fontitalic]=yes");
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
  QApplication::processEvents();  // shown: it paints from now on
  return editor;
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
    editor->SetSelStart(long(editor->Text().size() / 2));
    editor->repaint();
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

// LoadFile (read, parse) and the first frame, with the shown text coloured.
void BM_OpenToFirstColouredFrame(benchmark::State& state) {
  UseColouringSettings();
  const std::string& path = ScriptFile(size_t(state.range(0)) * kMegabyte);
  for (auto _ : state) {
    auto editor = OpenEditor();
    editor->LoadFile(path);
    editor->repaint();
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * long(std::filesystem::file_size(path)));
}
BENCHMARK(BM_OpenToFirstColouredFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// From the start of an open 10 MB script to its end, shown coloured.
void BM_JumpToTheEndShownColoured(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  editor->repaint();
  RichEdit* text = editor->findChild<RichEdit*>("rtb");
  for (auto _ : state) {
    state.PauseTiming();
    editor->SetSelStart(0);
    editor->repaint();
    editor->FormatCode();  // the end is unstyled again
    state.ResumeTiming();
    editor->SetSelStart(text->Length());
    editor->repaint();
  }
}
BENCHMARK(BM_JumpToTheEndShownColoured)->Iterations(20)->Unit(benchmark::kMillisecond);

// The fold levels of a freshly opened 10 MB script that the view has not needed yet, worked
// out for Fold All, and every fold folded: what the steps after an opening cost in all.
void BM_FoldAllAfterOpening10Mb(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  for (auto _ : state) {
    state.PauseTiming();
    editor->LoadFile(ScriptFile(10 * kMegabyte));
    editor->repaint();
    state.ResumeTiming();
    editor->FoldAll();
    editor->repaint();
  }
}
BENCHMARK(BM_FoldAllAfterOpening10Mb)->Iterations(5)->Unit(benchmark::kMillisecond);

// Every style of the whole text worked out at once: what colouring a whole document costs.
void BM_FormatCode(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(size_t(state.range(0)) * kMegabyte));
  const long length = long(editor->Text().size());
  for (auto _ : state) {
    editor->FormatCode();
    editor->StyleText(0, length);
  }
  state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(BM_FormatCode)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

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

// The end of a block's second line at 90 % of the text.
long PlaceInsideABlock(CONEditor& editor) {
  const std::string_view text = editor.Text();
  const size_t actor = text.find("\r\nactor ", text.size() * 9 / 10);
  return long(text.find("\r\n", text.find("\r\n", actor + 2) + 2));
}

// Keystrokes at 90 % of a 10 MB script with dynamic parsing, colouring and keywords on, each
// timed from the key press to the repainted view (styling included): letters, Backspace,
// Enter, and "/*" (which comments out the rest of the text) then its removal. Reports the
// median and the 95th percentile of each kind and of all keys.
void BM_KeystrokesAt90PercentOf10Mb(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  RichEdit* text = editor->findChild<RichEdit*>("rtb");
  text->setFocus();
  editor->SetSelStart(PlaceInsideABlock(*editor));
  editor->repaint();
  std::map<std::string, std::vector<double>> micros;
  auto timed = [&](const std::string& kind, Qt::Key key, const char* typed = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    if (typed)
      QTest::keyClicks(text, QString::fromLatin1(typed));
    else
      QTest::keyClick(text, key);
    editor->repaint();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    micros[kind].push_back(took.count());
    micros["all"].push_back(took.count());
  };
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i)
      timed("letter", Qt::Key_A, "a");
    for (int i = 0; i < 10; ++i)
      timed("backspace", Qt::Key_Backspace);
    timed("enter", Qt::Key_Return);
    timed("backspace", Qt::Key_Backspace);
    timed("slash", Qt::Key_Slash, "/");
    timed("star", Qt::Key_Asterisk, "*");
    timed("backspace", Qt::Key_Backspace);
    timed("backspace", Qt::Key_Backspace);
  }
  for (auto& [kind, values] : micros) {
    std::sort(values.begin(), values.end());
    state.counters[kind + "_p50_us"] = values[values.size() / 2];
    state.counters[kind + "_p95_us"] = values[values.size() * 95 / 100];
  }
}
BENCHMARK(BM_KeystrokesAt90PercentOf10Mb)->Iterations(20)->Unit(benchmark::kMillisecond);

// The clean-up after a character typed in a block of a 10 MB script.
void BM_CleanUpAfterTypingIn10MbDocument(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  RichEdit* text = editor->findChild<RichEdit*>("rtb");
  text->setFocus();
  editor->SetSelStart(PlaceInsideABlock(*editor));
  for (auto _ : state) {
    state.PauseTiming();
    QTest::keyClick(text, Qt::Key_A);
    state.ResumeTiming();
    editor->CleanUpBlocks();
  }
  state.counters["blocks"] = editor->Parser().Blocks().Count();
}
BENCHMARK(BM_CleanUpAfterTypingIn10MbDocument)->Iterations(50)->Unit(benchmark::kMillisecond);

// A bare QScintilla on screen holding the text, with every change notification on or off:
// the yardstick for the editor's figures.
void ShowBare(QsciScintillaBase& widget, const std::string& text, bool notifications) {
  widget.resize(800, 600);
  widget.show();
  QApplication::processEvents();
  widget.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, 0L);
  if (!notifications) widget.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
  widget.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, uintptr_t(text.size()), text.data());
}

// QScintilla alone, a key in the same text: its share of a keystroke.
void BM_TypeCharacterInBareQScintilla(benchmark::State& state) {
  QsciScintillaBase widget;
  const std::string text = ScriptOfSize(10 * kMegabyte);
  ShowBare(widget, text, true);
  widget.setFocus();
  widget.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, long(text.size() * 9 / 10));
  for (auto _ : state) {
    QTest::keyClick(&widget, Qt::Key_A);
    widget.repaint();
  }
}
BENCHMARK(BM_TypeCharacterInBareQScintilla)->Iterations(50)->Unit(benchmark::kMicrosecond);

// --- Editing commands on a 10 MB script, each timed to the repainted view with its re-parse.

// The main thread's CPU time in milliseconds: the machine is shared, and the work runs there.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Counts the CPU time of `work` (median of the samples so far) as the counter.
void TimeInto(benchmark::State& state, const char* counter, const std::function<void()>& work,
              std::vector<double>& samples) {
  const double start = ThreadCpuMs();
  work();
  samples.push_back(ThreadCpuMs() - start);
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  state.counters[counter] = sorted[sorted.size() / 2];
}

// A paste of the clipboard at the place, drawn, timed as "paste_ms".
void TimePasteAt(benchmark::State& state, CONEditor& editor, long place,
                 std::vector<double>& samples) {
  editor.SetSelStart(place);
  RichEdit* text = editor.findChild<RichEdit*>("rtb");
  TimeInto(
      state, "paste_ms",
      [&] {
        text->Paste();
        editor.repaint();
      },
      samples);
}

// Replace All of a word with about 10,000 occurrences, then its Undo and Redo.
void BM_ReplaceAllIn10Mb(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  editor->SetFindWhat("ifrnd");
  editor->SetFindMatchCase(true);
  std::vector<double> undo, redo;
  long count = 0;
  for (auto _ : state) {
    count = editor->ReplaceAll("IFRND");
    editor->repaint();
    state.PauseTiming();
    TimeInto(
        state, "undo_ms",
        [&] {
          editor->Undo();
          editor->CleanUpBlocks();
          editor->repaint();
        },
        undo);
    TimeInto(
        state, "redo_ms",
        [&] {
          editor->Redo();
          editor->CleanUpBlocks();
          editor->repaint();
        },
        redo);
    editor->Undo();
    editor->CleanUpBlocks();
    state.ResumeTiming();
  }
  state.counters["replaced"] = double(count);
}
BENCHMARK(BM_ReplaceAllIn10Mb)->Iterations(5)->Unit(benchmark::kMillisecond);

// Find Next from the top of a 10 MB script for a text it does not hold.
void BM_FindNextWithoutMatchIn10Mb(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  editor->SetFindWhat(state.range(0) ? "NoSuchWord" : "nosuchword");
  editor->SetFindMatchCase(state.range(0) != 0);
  for (auto _ : state) {
    editor->SetSelStart(0);
    benchmark::DoNotOptimize(editor->FindNext());
  }
}
BENCHMARK(BM_FindNextWithoutMatchIn10Mb)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The bulk indenter over a 10 MB script, then its Undo and Redo.
void BM_BulkIndent10Mb(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  std::vector<double> undo, redo;
  const std::string before(editor->Text());
  RichEdit* text = editor->findChild<RichEdit*>("rtb");
  std::vector<double> compute, apply, cleanUp;
  for (auto _ : state) {
    editor->BulkIndent();
    editor->repaint();
    state.PauseTiming();
    // Where the time goes: the edits worked out, made, and the blocks brought in line.
    editor->Undo();
    editor->CleanUpBlocks();
    std::vector<TextEdit> edits;
    TimeInto(
        state, "compute_ms",
        [&] {
          const ScriptLexer& lexer = editor->Parser().Lexer();
          edits = BulkIndentEdits(text->Text(), lexer);
        },
        compute);
    state.counters["edits"] = double(edits.size());
    TimeInto(
        state, "apply_ms", [&] { text->ApplyEdits(std::move(edits), UndoKind::LastAction); },
        apply);
    TimeInto(
        state, "cleanup_ms", [&] { editor->CleanUpBlocks(); }, cleanUp);
    TimeInto(
        state, "undo_ms",
        [&] {
          editor->Undo();
          editor->CleanUpBlocks();
          editor->repaint();
        },
        undo);
    TimeInto(
        state, "redo_ms",
        [&] {
          editor->Redo();
          editor->CleanUpBlocks();
          editor->repaint();
        },
        redo);
    editor->Undo();
    editor->CleanUpBlocks();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BulkIndent10Mb)->Iterations(5)->Unit(benchmark::kMillisecond);

// QScintilla alone, the bulk indenter's edits of the same text and their undo and redo, with
// no notifications: the floor under the editor's figures.
void BM_BulkIndentEditsInBareQScintilla(benchmark::State& state) {
  QsciScintillaBase widget;
  const std::string text = ScriptOfSize(10 * kMegabyte);
  ShowBare(widget, text, false);
  widget.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  const std::vector<TextEdit> edits = BulkIndentEdits(text);
  std::vector<double> undo, redo;
  for (auto _ : state) {
    widget.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    long shift = 0;
    for (const TextEdit& change : edits) {
      const long at = long(change.position) + shift;
      widget.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, at, at + long(change.removed));
      widget.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(change.inserted.size()),
                           change.inserted.data());
      shift += long(change.inserted.size()) - long(change.removed);
    }
    widget.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    widget.repaint();
    state.PauseTiming();
    TimeInto(
        state, "undo_ms",
        [&] {
          widget.SendScintilla(QsciScintillaBase::SCI_UNDO);
          widget.repaint();
        },
        undo);
    TimeInto(
        state, "redo_ms",
        [&] {
          widget.SendScintilla(QsciScintillaBase::SCI_REDO);
          widget.repaint();
        },
        redo);
    widget.SendScintilla(QsciScintillaBase::SCI_UNDO);
    state.ResumeTiming();
  }
  state.counters["edits"] = double(edits.size());
}
BENCHMARK(BM_BulkIndentEditsInBareQScintilla)->Iterations(5)->Unit(benchmark::kMillisecond);

// One program edit deep in a 10 MB script, each with its repaint: a paste, an indent of a
// three-line selection, a comment toggle; and, as the yardstick, the same paste made the way
// Scintilla makes it on its own (with its after-change notification).
void BM_ProgramEditsAt90PercentOf10Mb(benchmark::State& state) {
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(ScriptFile(10 * kMegabyte));
  RichEdit* text = editor->findChild<RichEdit*>("rtb");
  const long place = PlaceInsideABlock(*editor);
  const long lineStart = text->LineStart(text->LineFromChar(place));
  QGuiApplication::clipboard()->setText(QStringLiteral("spawn BLOOD"));
  std::vector<double> paste, indent, comment, scintilla;
  for (auto _ : state) {
    TimePasteAt(state, *editor, place, paste);
    text->Select(lineStart, text->LineStart(text->LineFromChar(lineStart) + 3) - lineStart);
    TimeInto(
        state, "indent_3_lines_ms",
        [&] {
          editor->SelIndent();
          editor->repaint();
        },
        indent);
    editor->SetSelStart(lineStart);
    TimeInto(
        state, "comment_ms",
        [&] {
          editor->SelComment();
          editor->repaint();
        },
        comment);
    editor->SetSelStart(place);
    TimeInto(
        state, "scintilla_paste_ms",
        [&] {
          text->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL, "spawn BLOOD");
          editor->repaint();
        },
        scintilla);
    for (int i = 0; i < 4; ++i)
      editor->Undo();
  }
}
BENCHMARK(BM_ProgramEditsAt90PercentOf10Mb)->Iterations(10)->Unit(benchmark::kMillisecond);

// --- With assistive tools listening: an observer takes the place of the platform's tools (the
// offscreen platform has none), hears every event, reads what each carries, and reads the line
// at the caret whenever the caret moves, as a screen reader does.

// A 10 MB UTF-8 script: the real scripts with a comment of characters beyond ASCII every 40
// lines (their own bytes beyond ASCII made '?': some are Windows-1252).
const std::string& Utf8ScriptFile() {
  static QTemporaryDir folder;
  static const std::string path = [] {
    std::string text;
    size_t lines = 0;
    for (char byte : ScriptOfSize(10 * kMegabyte)) {
      text += uint8_t(byte) < 0x80 ? byte : '?';
      if (byte == '\n' && ++lines % 40 == 0)
        text += "// caf\xC3\xA9 \xE2\x80\x9Cna\xC3\xAFve\xE2\x80\x9D \xE2\x9C\x93 \xF0\x9F\x98\x80\r\n";
    }
    const std::string file = folder.filePath("utf8.con").toStdString();
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }();
  return path;
}

// At 90 % of the script, tools listening (Arg 1) or not (Arg 0): a typed key with its events and
// repaint (CPU time; p50 and p95), a paste, and a Replace All of about 10,000 words.
void BM_EditingWithAssistiveToolsIn10MbUtf8(benchmark::State& state) {
  const bool listening = state.range(0) != 0;
  UseColouringSettings();
  auto editor = OpenEditor();
  editor->LoadFile(Utf8ScriptFile());
  RichEdit* text = editor->findChild<RichEdit*>("rtb");
  size_t heard = 0;
  size_t carried = 0;
  QAccessibleTextInterface* tool = QAccessible::queryAccessibleInterface(text)->textInterface();
  if (listening) {
    TextAccessibility::Observe([&](QAccessibleEvent& event) {
      ++heard;
      if (event.type() == QAccessible::TextCaretMoved) {
        int start = 0;
        int end = 0;
        const int caret = static_cast<QAccessibleTextCursorEvent&>(event).cursorPosition();
        carried += size_t(tool->textAtOffset(caret, QAccessible::LineBoundary, &start, &end).size());
      }
      if (event.type() == QAccessible::TextInserted)
        carried += size_t(static_cast<QAccessibleTextInsertEvent&>(event).textInserted().size());
      if (event.type() == QAccessible::TextUpdated)
        carried += size_t(static_cast<QAccessibleTextUpdateEvent&>(event).textInserted().size());
    });
    // A screen reader asks for the text's length first.
    tool->characterCount();
  }
  text->setFocus();
  const long place = PlaceInsideABlock(*editor);
  editor->SetSelStart(place);
  editor->repaint();
  QGuiApplication::clipboard()->setText(QStringLiteral("spawn BLOOD"));
  editor->SetFindWhat("ifrnd");
  editor->SetFindMatchCase(true);
  std::vector<double> keys, paste, replace;
  long replaced = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const double start = ThreadCpuMs();
      QTest::keyClick(text, Qt::Key_A, Qt::NoModifier);
      editor->repaint();
      keys.push_back((ThreadCpuMs() - start) * 1e3);
    }
    for (int i = 0; i < 20; ++i)
      QTest::keyClick(text, Qt::Key_Backspace);
    TimePasteAt(state, *editor, place, paste);
    editor->Undo();
    TimeInto(
        state, "replace_all_ms",
        [&] {
          replaced = editor->ReplaceAll("IFRND");
          editor->repaint();
        },
        replace);
    editor->Undo();
    editor->CleanUpBlocks();
  }
  std::sort(keys.begin(), keys.end());
  state.counters["key_p50_us"] = keys[keys.size() / 2];
  state.counters["key_p95_us"] = keys[keys.size() * 95 / 100];
  state.counters["replaced"] = double(replaced);
  state.counters["events"] = double(heard);
  state.counters["event_chars"] = double(carried);
  TextAccessibility::Observe(nullptr);
}
BENCHMARK(BM_EditingWithAssistiveToolsIn10MbUtf8)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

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
