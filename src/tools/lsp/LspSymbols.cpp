// The outline as symbols: a document's blocks by structure, and the states, actors and
// defines of all open files and the files their includes reach.
#include <filesystem>
#include <set>

#include "analysis/ScriptWords.h"
#include "core/ModString.h"
#include "tools/lsp/LspJson.h"
#include "tools/lsp/LspServer.h"

namespace {

// SymbolKind of the protocol.
enum SymbolKind {
  // The protocol's numbers, each set explicitly, so their order here does not matter.
  kSymbolFile = 1,
  kSymbolProperty = 7,
  kSymbolFunction = 12,
  kSymbolVariable = 13,
  kSymbolConstant = 14,
  kSymbolString = 15,
  kSymbolArray = 18,
  kSymbolObject = 19,
  kSymbolStruct = 23,
  kSymbolEvent = 24,
  kSymbolClass = 5,
  kSymbolInterface = 11,
};

// The symbol kind of a block, by the primitive that begins its structure.
int SymbolKindOf(const std::string& primitive) {
  // The keys are lowercase because PrimitiveOf lowercases the name; any primitive not listed, or
  // none, falls to kSymbolString.
  static const std::map<std::string, int> kinds = {
      {"actor", kSymbolClass},          {"useractor", kSymbolClass},
      {"eventloadactor", kSymbolClass}, {"state", kSymbolFunction},
      {"defstate", kSymbolFunction},    {"onevent", kSymbolEvent},
      {"appendevent", kSymbolEvent},    {"action", kSymbolObject},
      {"move", kSymbolObject},          {"ai", kSymbolInterface},
      {"define", kSymbolConstant},      {"defineprojectile", kSymbolStruct},
      {"spriteflags", kSymbolProperty}, {"spriteshadow", kSymbolProperty},
      {"include", kSymbolFile},         {"gamevar", kSymbolVariable},
      {"gamearray", kSymbolArray},
  };
  const auto found = kinds.find(primitive);
  return found == kinds.end() ? kSymbolString : found->second;
}

// An empty name when the block has no primitive: SymbolKindOf then gives kSymbolString and
// IsWorkspaceSymbol rejects it.
std::string PrimitiveOf(const CBlock& block) {
  std::string name;
  if (const auto primitive = block.Primitive()) AssignLowerCase(name, primitive->PrimitiveName());
  return name;
}

// Falls back from the block's text to its structure's name, then to "?", so a symbol's name is
// never blank.
std::string SymbolName(const CBlock& block) {
  std::string name = block.ToString();
  if (IsBlankText(name) && block.Structure()) name = block.Structure()->StructureName();
  return IsBlankText(name) ? "?" : name;
}

// The symbols a workspace search lists.
bool IsWorkspaceSymbol(const std::string& primitive) {
  // Only the actors, states and defines, a subset of the kinds above.
  static const std::set<std::string> kinds = {"actor", "useractor", "eventloadactor",
                                              "state", "defstate",  "define"};
  return kinds.contains(primitive);
}

// The caller lowercases the query; an empty query matches every name, since find of an empty
// string returns 0.
bool ContainsIgnoringCase(const std::string& text, const std::string& lowerQuery) {
  std::string lower;
  AssignLowerCase(lower, text);
  return lower.find(lowerQuery) != std::string::npos;
}

// A block's place without the line break that ends a one-line block.
size_t EndWithoutBreak(std::string_view text, CParser::Place place) {
  // Stops at the start, so a block holding only breaks ends where it starts. With "ab\r\n" at 10
  // to 14, the end becomes 12.
  size_t end = place.end;
  while (end > place.start && IsLineBreak(text[end - 1]))
    --end;
  return end;
}

}  // namespace

// A flat list of every block in the outline across the whole text. Each block's range excludes its
// trailing break, and its selection range is its first line only.
LspServer::Json LspServer::DocumentSymbols(const Json& params) {
  OpenDocument& document = DocumentOf(params);
  const TextPositions& positions = document.Positions();
  CParser& outline = document.Outline();
  Json symbols = Json::array();
  outline.ForEachBlockIn(0, document.Text().size(), [&](const CBlock& block, CParser::Place place) {
    place.end = EndWithoutBreak(document.Text(), place);
    const size_t line = size_t(positions.PositionOf(place.start).line);
    // For a block from 40 to 90 whose first line ends at 55, the selection range is 40 to 55; for
    // a one-line block ending at 50, it is 40 to 50.
    const size_t firstLineEnd = std::min(positions.LineEnd(line), place.end);
    symbols.push_back({{"name", SymbolName(block)},
                       {"detail", block.Structure() ? block.Structure()->StructureName() : ""},
                       {"kind", SymbolKindOf(PrimitiveOf(block))},
                       {"range", RangeJson(positions, place.start, place.end)},
                       {"selectionRange", RangeJson(positions, place.start, firstLineEnd)}});
  });
  return symbols;
}

// Checks first so each checker's Files lists the files its includes reach now. Files are kept once
// by ScriptFileKey, with open documents first so they are found by FindByPath and read from their
// own text.
LspServer::Json LspServer::WorkspaceSymbols(const Json& params) {
  CheckChanged();
  std::string query;
  AssignLowerCase(query, params.value("query", std::string()));
  // Every file once: the open ones with their outlines, then those their includes reach.
  std::set<std::string> seen;
  std::vector<std::string> files;
  for (const auto& [uri, document] : documents_)
    if (seen.insert(ScriptFileKey(document->Path())).second) files.push_back(document->Path());
  for (const auto& [uri, document] : documents_)
    if (document->checker)
      for (const std::string& path : document->checker->Files())
        if (seen.insert(ScriptFileKey(path)).second) files.push_back(path);

  Json symbols = Json::array();
  // A single parser is reused for every file not open, read with the server's own definition, not
  // a dialect's.
  CParser fileOutline;
  fileOutline.SetDefinition(&definition_);
  for (const std::string& path : files) {
    OpenDocument* document = FindByPath(path);
    const ScriptSource source = document ? ScriptSource(*document) : ScriptSource(path);
    CParser* outline = document ? &document->Outline() : &fileOutline;
    // A file not open is parsed anew from its text before its blocks are walked.
    if (!document) fileOutline.Parse(std::string(source.Text()));
    // Only the file name, so same-named files in different folders show the same container.
    const std::string container = std::filesystem::path(path).filename().string();
    outline->ForEachBlockIn(
        0, source.Text().size(), [&](const CBlock& block, CParser::Place place) {
          const std::string primitive = PrimitiveOf(block);
          if (!IsWorkspaceSymbol(primitive)) return;
          const std::string name = source.Shown(SymbolName(block));
          // The query is matched against the name as shown, the same name the symbol carries.
          if (!ContainsIgnoringCase(name, query)) return;
          place.end = EndWithoutBreak(source.Text(), place);
          symbols.push_back({{"name", name},
                             {"kind", SymbolKindOf(primitive)},
                             {"location", source.Location(place.start, place.end)},
                             {"containerName", container}});
        });
  }
  return symbols;
}
