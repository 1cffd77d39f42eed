#include "tools/lsp/LspServer.h"

#include <algorithm>

#include "analysis/MainScript.h"
#include "tools/lsp/FileUri.h"
#include "tools/lsp/LspJson.h"

namespace {

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;

constexpr int kSyncIncremental = 2;
constexpr int kMessageError = 1;

constexpr int kSeverityError = 1;
constexpr int kSeverityWarning = 2;

// What the server offers the client.
LspServer::Json Capabilities() {
  return {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", kSyncIncremental}}},
      {"documentSymbolProvider", true},
      {"workspaceSymbolProvider", true},
      {"completionProvider", {{"triggerCharacters", LspServer::Json::array()}}},
      {"signatureHelpProvider", {{"triggerCharacters", {" "}}, {"retriggerCharacters", {" "}}}},
      {"hoverProvider", true},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"renameProvider", {{"prepareProvider", true}}},
  };
}

// Said of params that lack a field the method needs or hold one of another type (the JSON
// library's own message names its internals, not the request).
std::string BadParams(const std::string& method) {
  return "the params of " + method + " lack a field it needs or hold one of the wrong type";
}

}  // namespace

LspServer::LspServer(CDefinition& definition, std::ostream& out)
    : definition_(definition),
      out_(out),
      definitions_(definition, [this](const std::string& path) { return ReadScript(path); }) {}

int LspServer::Run(FrameReader& input) {
  while (!exitStatus_) {
    // Findings wait until the client pauses: a burst of changes is checked once.
    if (!input.InputWaiting()) CheckChanged();
    const std::optional<std::string> body = input.Next();
    if (!body) return shutDown_ ? 0 : 1;
    Handle(*body);
  }
  return *exitStatus_;
}

void LspServer::Handle(const std::string& body) {
  const Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) return SendError(nullptr, kParseError, "malformed JSON");
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // A response to a request of ours: the server sends none, so it needs no reading.
    if (message.is_object() && message.contains("id") && !message.contains("method")) return;
    return SendError(message.is_object() && message.contains("id") ? message["id"] : Json(),
                     kInvalidRequest, "not a request or notification");
  }
  const std::string method = message["method"];
  // By reference: the params of a didOpen hold the whole text.
  static const Json kNoParams = Json::object();
  const Json& params = message.contains("params") ? message["params"] : kNoParams;
  if (!message.contains("id")) {
    try {
      Notice(method, params);
    } catch (const Failure& failure) {
      LogError(method + ": " + failure.message);
    } catch (const std::exception&) {
      // A notification has no answer to carry a failure: the client's log says it was dropped.
      LogError(method + ": " + BadParams(method));
    }
    return;
  }
  const Json& id = message["id"];
  try {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", Answer(method, params)}});
  } catch (const Failure& failure) {
    SendError(id, failure.code, failure.message);
  } catch (const Json::exception&) {
    SendError(id, kInvalidParams, BadParams(method));
  } catch (const std::exception& error) {
    SendError(id, kInternalError, method + " failed: " + error.what());
  }
}

LspServer::Json LspServer::Answer(const std::string& method, const Json& params) {
  if (method == "initialize") return Initialize(params);
  if (!initialized_) throw Failure{kServerNotInitialized, "the server is not initialized"};
  if (shutDown_) throw Failure{kInvalidRequest, "the server is shutting down"};
  if (method == "shutdown") {
    shutDown_ = true;
    return nullptr;
  }
  using Handler = Json (LspServer::*)(const Json&);
  static const std::map<std::string, Handler> handlers = {
      {"textDocument/completion", &LspServer::Completion},
      {"textDocument/signatureHelp", &LspServer::SignatureHelp},
      {"textDocument/hover", &LspServer::Hover},
      {"textDocument/definition", &LspServer::Definition},
      {"textDocument/documentSymbol", &LspServer::DocumentSymbols},
      {"workspace/symbol", &LspServer::WorkspaceSymbols},
      {"textDocument/references", &LspServer::References},
      {"textDocument/prepareRename", &LspServer::PrepareRename},
      {"textDocument/rename", &LspServer::Rename},
  };
  const auto handler = handlers.find(method);
  if (handler == handlers.end()) throw Failure{kMethodNotFound, "unknown method " + method};
  return (this->*handler->second)(params);
}

void LspServer::Notice(const std::string& method, const Json& params) {
  if (method == "exit") {
    exitStatus_ = shutDown_ ? 0 : 1;
  } else if (!initialized_ || shutDown_) {
    return;
  } else if (method == "textDocument/didOpen") {
    DidOpen(params);
  } else if (method == "textDocument/didChange") {
    DidChange(params);
  } else if (method == "textDocument/didClose") {
    DidClose(params);
  }
  // "initialized", "$/cancelRequest", settings and the rest need nothing.
}

void LspServer::Send(const Json& message) {
  WriteFrame(out_, JsonText(message));
}

void LspServer::SendError(const Json& id, int code, const std::string& message) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

LspServer::Json LspServer::Initialize(const Json&) {
  initialized_ = true;
  return {{"capabilities", Capabilities()},
          {"serverInfo", {{"name", "qmtool lsp"}, {"version", "1.1.0"}}}};
}

void LspServer::DidOpen(const Json& params) {
  const Json& item = params.at("textDocument");
  const std::string uri = item.at("uri");
  // A URI without a file (an unsaved buffer) is checked alone, under a name of its own.
  const std::string path = PathFromUri(uri).value_or(uri);
  auto document = std::make_unique<OpenDocument>(uri, path, definition_);
  document->SetText(item.at("text").get_ref<const std::string&>(), item.value("version", 0L));
  OpenDocument& opened = *(documents_[uri] = std::move(document));
  definitions_.SetOpenDocuments(OpenPaths());
  // Completion and hover speak the document's dialect before its first check.
  opened.UseDefinition(DefinitionOf(MainScriptOf(opened)));
}

void LspServer::DidChange(const Json& params) {
  OpenDocument& document = DocumentOf(params);
  const Json& changes = params.at("contentChanges");
  if (changes.empty()) return;
  for (const Json& change : changes) {
    const std::string& text = change.at("text").get_ref<const std::string&>();
    if (!change.contains("range")) {
      document.SetText(text, document.Version());
      continue;
    }
    const Json& range = change.at("range");
    if (!document.Replace(PositionFromJson(range.at("start")), PositionFromJson(range.at("end")), text)) {
      // Later changes were counted from a text the server does not have: it keeps its own.
      LogError("a change to " + document.Uri() + " lies outside the document (line " +
               std::to_string(range.at("end").value("line", 0) + 1) +
               "); the document is kept as it was");
      break;
    }
  }
  document.SetVersion(params.at("textDocument").value("version", document.Version() + 1));
  definitions_.Changed(document.Path());
}

void LspServer::LogError(const std::string& message) {
  Send({{"jsonrpc", "2.0"},
        {"method", "window/logMessage"},
        {"params", {{"type", kMessageError}, {"message", "qmtool lsp: " + message}}}});
}

void LspServer::DidClose(const Json& params) {
  const std::string uri = params.at("textDocument").at("uri");
  const auto found = documents_.find(uri);
  if (found == documents_.end()) return;
  const std::string path = found->second->Path();
  documents_.erase(found);
  definitions_.SetOpenDocuments(OpenPaths());
  definitions_.Changed(path);
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}});
  // Checks that read the closed document's text read the file again.
  ForgetUnusedChecks();
  if (const std::optional<std::string> text = ReadScriptFromDisk(path))
    for (const auto& [main, shared] : checkers_)
      if (shared.checker->Update(path, *text)) unpublished_.insert(shared.checker.get());
}

std::vector<std::string> LspServer::OpenPaths() const {
  std::vector<std::string> paths;
  for (const auto& [uri, document] : documents_)
    if (document->IsFile()) paths.push_back(document->Path());
  return paths;
}

OpenDocument& LspServer::DocumentOf(const Json& params) {
  const std::string uri = params.at("textDocument").at("uri");
  const auto found = documents_.find(uri);
  if (found == documents_.end()) throw Failure{kInvalidParams, "unknown document " + uri};
  return *found->second;
}

OpenDocument* LspServer::FindByPath(const std::string& path) {
  const std::string key = ScriptFileKey(path);
  for (auto& [uri, document] : documents_)
    if (ScriptFileKey(document->Path()) == key) return document.get();
  return nullptr;
}

std::optional<std::string> LspServer::ReadScript(const std::string& path) {
  if (const OpenDocument* document = FindByPath(path)) return document->Text();
  return ReadScriptFromDisk(path);
}

void LspServer::CheckChanged() {
  // Each changed document is checked with its main script's check, and every other check that
  // holds the document reads its new text: once per check, however many documents share it.
  for (auto& [uri, document] : documents_) {
    if (!document->needsCheck) continue;
    Check(*document);
    unpublished_.insert(document->checker.get());
    for (const auto& [main, shared] : checkers_)
      if (shared.checker != document->checker &&
          shared.checker->Update(document->Path(), document->Text()))
        unpublished_.insert(shared.checker.get());
  }
  if (unpublished_.empty()) return;
  for (auto& [uri, document] : documents_)
    if (unpublished_.contains(document->checker.get())) {
      document->namesChanged = true;
      Publish(*document);
    }
  unpublished_.clear();
}

void LspServer::Check(OpenDocument& document) {
  document.needsCheck = false;
  if (document.checker && document.checker->Update(document.Path(), document.Text())) return;
  const std::string main = MainScriptOf(document);
  MainCheck& shared = checkers_[ScriptFileKey(main)];
  if (!shared.checker || !shared.checker->Update(document.Path(), document.Text())) {
    // The dialect is found once per main script's check: finding it reads every word.
    shared.definition = &DefinitionOf(main);
    shared.checker = std::make_shared<ScriptChecker>(*shared.definition, Reader());
    shared.checker->Check(main);
  }
  document.UseDefinition(*shared.definition);
  document.checker = shared.checker;
  ForgetUnusedChecks();
}

void LspServer::ForgetUnusedChecks() {
  std::erase_if(checkers_,
                [](const auto& entry) { return entry.second.checker.use_count() == 1; });
}

ScriptReader LspServer::Reader() {
  return [this](const std::string& path) { return ReadScript(path); };
}

std::string LspServer::MainScriptOf(const OpenDocument& document) {
  return document.IsFile() ? FindMainScript(document.Path(), Reader(), OpenPaths())
                           : document.Path();
}

CDefinition& LspServer::DefinitionOf(const std::string& mainScript) {
  CDefinition* dialect = chooseDialect_ ? chooseDialect_(mainScript, Reader()) : nullptr;
  return dialect ? *dialect : definition_;
}

void LspServer::Publish(OpenDocument& document) {
  // A large script has tens of thousands of findings: the message is written as text, which
  // costs a fraction of building it as a tree of JSON objects.
  const TextPositions& positions = document.Positions();
  auto position = [&](size_t offset) {
    const LinePosition at = positions.PositionOf(offset);
    return "{\"line\":" + std::to_string(at.line) +
           ",\"character\":" + std::to_string(at.character) + "}";
  };
  std::string diagnostics;
  for (const CheckFinding& finding : document.checker->FindingsOf(document.Path())) {
    const size_t start = finding.spot.offset;
    diagnostics += diagnostics.empty() ? "[" : ",";
    diagnostics +=
        "{\"range\":{\"start\":" + position(start) +
        ",\"end\":" + position(start + std::max<size_t>(finding.spot.length, 1)) +
        "},\"severity\":" + std::to_string(finding.IsError() ? kSeverityError : kSeverityWarning) +
        ",\"source\":\"qmtool\",\"message\":" + JsonText(finding.message) + "}";
  }
  diagnostics += diagnostics.empty() ? "[]" : "]";
  // The client keeps what it was sent last: findings that did not change are not sent again.
  if (document.publishedOnce && diagnostics == document.publishedDiagnostics) return;
  document.publishedOnce = true;
  document.publishedDiagnostics = diagnostics;
  WriteFrame(out_,
             "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\","
             "\"params\":{\"uri\":" +
                 JsonText(document.Uri()) + ",\"version\":" + std::to_string(document.Version()) +
                 ",\"diagnostics\":" + diagnostics + "}}");
}
