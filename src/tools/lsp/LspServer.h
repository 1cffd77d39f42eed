#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "analysis/DefinitionFinder.h"
#include "analysis/PrimitiveSignature.h"
#include "analysis/SymbolReferences.h"
#include "definition/CDefinition.h"
#include "tools/lsp/JsonRpc.h"
#include "tools/lsp/OpenDocument.h"
#include "tools/lsp/ScriptSource.h"

// A Language Server Protocol server for scripts, single-threaded, over one input and one
// output stream: full-text document sync, the checker's findings as diagnostics (published
// once no message is waiting), the outline as document symbols, completion, signature help
// and hover from the definition, go to definition through includes, and workspace symbols.
class LspServer {
 public:
  using Json = nlohmann::json;

  LspServer(CDefinition& definition, std::ostream& out);

  // The definition a main script is checked with (its dialect's); without one, or when it
  // gives none, the server's own.
  using DialectChooser =
      std::function<CDefinition*(const std::string& mainScript, const ScriptReader&)>;
  void SetDialectChooser(DialectChooser chooser) { chooseDialect_ = std::move(chooser); }

  // Serves until "exit" or the end of the input; the exit status (0 after "shutdown").
  int Run(FrameReader& input);

  // A request's failure, answered with the protocol's error code.
  struct Failure {
    int code;
    std::string message;
  };

 private:
  // One message's body: a request, a notification or (ignored) a response.
  void Handle(const std::string& body);
  Json Answer(const std::string& method, const Json& params);
  void Notice(const std::string& method, const Json& params);
  void Send(const Json& message);
  void SendError(const Json& id, int code, const std::string& message);
  // A line in the client's log, for what a notification cannot answer.
  void LogError(const std::string& message);

  // Lifecycle.
  Json Initialize(const Json& params);

  // Document sync.
  void DidOpen(const Json& params);
  void DidChange(const Json& params);
  void DidClose(const Json& params);
  OpenDocument& DocumentOf(const Json& params);
  OpenDocument* FindByPath(const std::string& path);
  // The text of a script by path: an open document's, else the file's.
  std::optional<std::string> ReadScript(const std::string& path);

  // Diagnostics: the documents changed since their last check are checked, their findings
  // and those of the open documents whose checks hold them published.
  void CheckChanged();
  void Check(OpenDocument& document);
  // Checks no open document uses any more (their documents closed or moved to another main
  // script) are dropped.
  void ForgetUnusedChecks();
  // Reads scripts as the open documents hold them.
  ScriptReader Reader();
  std::string MainScriptOf(const OpenDocument& document);
  // The definition the main script's documents are read with.
  CDefinition& DefinitionOf(const std::string& mainScript);
  void Publish(OpenDocument& document);

  // Language features (LspFeatures.cpp, LspSymbols.cpp).
  Json Completion(const Json& params);
  Json SignatureHelp(const Json& params);
  Json Hover(const Json& params);
  Json Definition(const Json& params);
  Json DocumentSymbols(const Json& params);
  Json WorkspaceSymbols(const Json& params);
  // Find all references and rename (LspReferences.cpp).
  Json References(const Json& params);
  Json PrepareRename(const Json& params);
  Json Rename(const Json& params);

  // What the language features share.
  struct Place {
    OpenDocument& document;
    size_t offset;
  };
  // The document and byte offset of a request's "textDocument" and "position".
  Place PlaceOf(const Json& params);
  static Json SignatureOf(const CPrimitive& primitive);
  // A name the project defines, at a request's place: where it starts in its document.
  struct Symbol {
    OpenDocument& document;
    size_t offset;
    std::string name;
  };
  std::optional<Symbol> SymbolAt(const Json& params);
  std::vector<SymbolReference> ReferencesOf(const Symbol& symbol);
  // The open documents that name files, for finding main scripts and definitions.
  std::vector<std::string> OpenPaths() const;
  ScriptSource SourceOf(const std::string& path);

  CDefinition& definition_;
  DialectChooser chooseDialect_;
  std::ostream& out_;
  DefinitionFinder definitions_;
  // By URI.
  std::map<std::string, std::unique_ptr<OpenDocument>> documents_;
  // The check of each main script, shared by the open documents of its files, with the
  // definition of its dialect (by file key).
  struct MainCheck {
    std::shared_ptr<ScriptChecker> checker;
    CDefinition* definition = nullptr;
  };
  std::map<std::string, MainCheck> checkers_;
  // Checks whose findings changed since the documents that use them were last published.
  std::set<const ScriptChecker*> unpublished_;
  bool initialized_ = false;
  bool shutDown_ = false;
  std::optional<int> exitStatus_;
};
