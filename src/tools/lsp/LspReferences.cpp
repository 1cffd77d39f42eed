// Find all references and rename: every place the project of a document's main script writes
// a name the project defines.
#include "analysis/SymbolReferences.h"
#include "tools/lsp/LspServer.h"

namespace {

// The error code that every Failure thrown by Rename carries; Handle sends it back as the
// request's error.
constexpr int kRequestFailed = -32803;

}  // namespace

// Returns nothing inside a comment or quoted text, off a word, or on a word that the check's names
// do not define. The offset it returns is the word's start, not the cursor's.
std::optional<LspServer::Symbol> LspServer::SymbolAt(const Json& params) {
  auto [document, offset] = PlaceOf(params);
  // CheckChanged checks every changed document, not only this one, so that the checker and its
  // names match the current text before the word is looked up.
  if (document.needsCheck || !document.checker) CheckChanged();
  if (!document.checker || document.Lexer().IsQuiet(offset)) return std::nullopt;
  const WordSpan span = SymbolWordAt(document.Text(), offset);
  if (span.Empty()) return std::nullopt;
  std::string name = document.Text().substr(span.start, span.end - span.start);
  if (!document.checker->Names().DefinesAny(name)) return std::nullopt;
  return Symbol{document, span.start, std::move(name)};
}

// Every file the check reads is scanned through ReadScript, so an open document's unsaved text
// takes the place of its file on disk.
std::vector<SymbolReference> LspServer::ReferencesOf(const Symbol& symbol) {
  return FindSymbolReferences(symbol.document.checker->Files(),
                              [this](const std::string& path) { return ReadScript(path); },
                              symbol.name);
}

LspServer::Json LspServer::References(const Json& params) {
  Json locations = Json::array();
  const std::optional<Symbol> symbol = SymbolAt(params);
  if (!symbol) return locations;
  // Each reference spans the name's byte length from its offset: a 5-byte name at offset 120 gives
  // 120 to 125. That span becomes a location in its file's ScriptSource.
  for (const SymbolReference& reference : ReferencesOf(*symbol))
    locations.push_back(
        SourceOf(reference.path).Location(reference.offset, reference.offset + symbol->name.size()));
  return locations;
}

// Null when there is no symbol here; otherwise the name's range from its start, with the current
// name as the placeholder.
LspServer::Json LspServer::PrepareRename(const Json& params) {
  const std::optional<Symbol> symbol = SymbolAt(params);
  if (!symbol) return nullptr;
  const ScriptSource source(symbol->document);
  return {{"range", source.Location(symbol->offset, symbol->offset + symbol->name.size())["range"]},
          {"placeholder", symbol->name}};
}

LspServer::Json LspServer::Rename(const Json& params) {
  const std::optional<Symbol> symbol = SymbolAt(params);
  // Unlike PrepareRename, which answers null, this answers with an error response.
  if (!symbol) throw Failure{kRequestFailed, "no name of the project here to rename"};
  const std::string& newName = params.at("newName").get_ref<const std::string&>();
  // A non-empty string is the reason to refuse. The predicate tells whether a word is a primitive
  // of the document's definition.
  const std::string refusal = RenameRefusal(
      symbol->document.checker->Files(),
      [this](const std::string& path) { return ReadScript(path); }, newName,
      [&](std::string_view word) {
        return symbol->document.Definition().Primitives().FindItem(std::string(word)) != nullptr;
      });
  if (!refusal.empty()) throw Failure{kRequestFailed, "cannot rename: " + refusal};
  Json changes = Json::object();
  // Edits are grouped by URI: push_back makes each file's array on its first reference and adds
  // that file's later ones to it.
  for (const SymbolReference& reference : ReferencesOf(*symbol)) {
    const Json place = SourceOf(reference.path)
                           .Location(reference.offset, reference.offset + symbol->name.size());
    changes[place["uri"].get<std::string>()].push_back(
        {{"range", place["range"]}, {"newText", newName}});
  }
  return {{"changes", changes}};
}
