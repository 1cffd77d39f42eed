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

constexpr int kSeverityError = 1;
constexpr int kSeverityWarning = 2;

// What the server offers the client.
LspServer::Json Capabilities() {
  return {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
      {"documentSymbolProvider", true},
      {"workspaceSymbolProvider", true},
      {"completionProvider", {{"triggerCharacters", LspServer::Json::array()}}},
      {"signatureHelpProvider", {{"triggerCharacters", {" "}}, {"retriggerCharacters", {" "}}}},
      {"hoverProvider", true},
      {"definitionProvider", true},
  };
}

}  // namespace

LspServer::LspServer(CDefinition& definition, std::ostream& out)
    : definition_(definition),
      out_(out),
      definitions_(definition, [this](const std::string& path) { return ReadScript(path); }) {}

int LspServer::Run(FrameReader& input, std::ostream& err) {
  while (!exitStatus_) {
    // Findings wait until the client pauses: a burst of changes is checked once.
    if (!input.InputWaiting()) CheckChanged();
    std::optional<std::string> body;
    try {
      body = input.Next();
    } catch (const FrameError& error) {
      err << "qmtool lsp: " << error.what() << "\n";
      return 1;
    }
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
    } catch (...) {
      // A notification has no answer to carry a failure: a broken one is dropped.
    }
    return;
  }
  const Json& id = message["id"];
  try {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", Answer(method, params)}});
  } catch (const Failure& failure) {
    SendError(id, failure.code, failure.message);
  } catch (const Json::exception& error) {
    SendError(id, kInvalidParams, error.what());
  } catch (const std::exception& error) {
    SendError(id, kInternalError, error.what());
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
  // Full sync: the last change holds the whole text.
  document.SetText(changes.back().at("text").get_ref<const std::string&>(),
                   params.at("textDocument").value("version", document.Version() + 1));
  definitions_.Changed(document.Path());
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
  const std::optional<std::string> text = ReadScriptFromDisk(path);
  for (auto& [other, document] : documents_)
    if (text && document->checker && document->checker->Update(path, *text))
      document->needsCheck = true;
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
  std::vector<OpenDocument*> checked;
  auto publishLater = [&](OpenDocument* document) {
    if (std::find(checked.begin(), checked.end(), document) == checked.end())
      checked.push_back(document);
  };
  for (auto& [uri, document] : documents_) {
    if (!document->needsCheck) continue;
    Check(*document);
    publishLater(document.get());
    // A changed document is also part of the checks of the other open documents that hold it.
    for (auto& [otherUri, other] : documents_)
      if (other != document && other->checker &&
          other->checker->Update(document->Path(), document->Text()))
        publishLater(other.get());
  }
  for (OpenDocument* document : checked) {
    document->namesChanged = true;
    Publish(*document);
  }
}

void LspServer::Check(OpenDocument& document) {
  document.needsCheck = false;
  if (!document.checker || !document.checker->Update(document.Path(), document.Text())) {
    const std::string main = MainScriptOf(document);
    document.UseDefinition(DefinitionOf(main));
    document.checker = std::make_unique<ScriptChecker>(document.Definition(), Reader());
    document.checker->Check(main);
  }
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
  WriteFrame(out_,
             "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\","
             "\"params\":{\"uri\":" +
                 JsonText(document.Uri()) + ",\"version\":" + std::to_string(document.Version()) +
                 ",\"diagnostics\":" + diagnostics + "}}");
}
