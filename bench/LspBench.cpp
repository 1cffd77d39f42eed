// qmtool lsp as an editor meets it, through the real server process: didOpen of a 10 MB
// script until its findings arrive, a completion answer in a 1 MB script, and a one-line
// change of a 1 MB script until the fresh findings arrive. Each is timed from the client
// (wall time, manual); "server_ms" counts the server process's own CPU time per iteration.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "RepeatedScripts.h"
#include "definition/ShippedDefinition.h"
#include "definition/TempFolder.h"
#include "tools/lsp/LspClient.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;
using Clock = std::chrono::steady_clock;

std::string SaveShippedDefinition(const TempFolder& folder) {
  const std::string path = folder.File("duke3d.qmp");
  LoadShippedDefinition().SaveBinary(path);
  return path;
}

// A server with the shipped definition, initialized, in a folder of its own.
struct Session {
  Session() { client.Initialize(); }
  TempFolder folder;
  LspClient client{SaveShippedDefinition(folder)};
};

// User and system CPU time of the server so far, in milliseconds.
double ServerCpuMs(const LspClient& client) {
  std::ifstream stat("/proc/" + std::to_string(client.Pid()) + "/stat");
  std::string field;
  long ticks = 0;
  for (int index = 1; index <= 15 && stat >> field; ++index)
    if (index == 14 || index == 15) ticks += std::stol(field);
  return 1000.0 * double(ticks) / double(sysconf(_SC_CLK_TCK));
}

void Report(benchmark::State& state, const LspClient& client, double cpuBefore) {
  state.counters["server_ms"] =
      benchmark::Counter(ServerCpuMs(client) - cpuBefore, benchmark::Counter::kAvgIterations);
}

void BM_OpenToDiagnostics(benchmark::State& state) {
  Session session;
  const std::string& text = RepeatedScripts(size_t(state.range(0)) * kMegabyte);
  const double cpu = ServerCpuMs(session.client);
  int number = 0;
  for (auto _ : state) {
    const std::string path = session.folder.File("open" + std::to_string(number++) + ".con");
    const auto started = Clock::now();
    session.client.Open(path, text);
    session.client.WaitFor("textDocument/publishDiagnostics");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    session.client.Notify("textDocument/didClose",
                          {{"textDocument", {{"uri", LspClient::UriOf(path)}}}});
    session.client.WaitFor("textDocument/publishDiagnostics");
  }
  Report(state, session.client, cpu);
}
BENCHMARK(BM_OpenToDiagnostics)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Completion(benchmark::State& state) {
  Session session;
  const std::string& text = RepeatedScripts(size_t(state.range(0)) * kMegabyte);
  const std::string path = session.folder.File("GAME.CON");
  session.client.Open(path, text);
  session.client.WaitFor("textDocument/publishDiagnostics");
  // At the start of a line in the middle, where nothing is typed yet: every candidate.
  const size_t lineStart = text.find("\r\nactor ", text.size() / 2) + 2;
  const int line = int(std::count(text.begin(), text.begin() + long(lineStart), '\n'));
  const double cpu = ServerCpuMs(session.client);
  size_t items = 0;
  for (auto _ : state) {
    const auto started = Clock::now();
    const auto answer = session.client.Request("textDocument/completion",
                                               {{"textDocument", {{"uri", LspClient::UriOf(path)}}},
                                                {"position", {{"line", line}, {"character", 0}}}});
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    items = answer["result"]["items"].size();
  }
  state.counters["items"] = double(items);
  Report(state, session.client, cpu);
}
BENCHMARK(BM_Completion)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One line in the middle changes back and forth: a state call is misspelled, then mended.
void BM_ChangeOneLineToDiagnostics(benchmark::State& state) {
  Session session;
  const std::string& text = RepeatedScripts(size_t(state.range(0)) * kMegabyte);
  std::string edited = text;
  edited.replace(text.find("state jibfood", text.size() / 2), 13, "state jibfod ");
  const std::string path = session.folder.File("GAME.CON");
  session.client.Open(path, text);
  session.client.WaitFor("textDocument/publishDiagnostics");
  const double cpu = ServerCpuMs(session.client);
  int version = 1;
  for (auto _ : state) {
    ++version;
    const auto started = Clock::now();
    session.client.Change(path, version % 2 ? text : edited, version);
    session.client.WaitFor("textDocument/publishDiagnostics");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
  }
  Report(state, session.client, cpu);
}
BENCHMARK(BM_ChangeOneLineToDiagnostics)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
