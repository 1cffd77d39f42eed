// The language features at a place of a document: completion, signature help, hover and go
// to definition, from the model's completion list, primitive signatures and definition finder.
#include <filesystem>

#include "analysis/CaretContext.h"
#include "analysis/NavigationTarget.h"
#include "tools/Windows1252.h"
#include "tools/lsp/LspJson.h"
#include "tools/lsp/LspServer.h"
#include "tools/lsp/ScriptSource.h"

namespace {

// CompletionItemKind of the protocol.
int ItemKind(CompletionKind kind) {
  // The numbers are the protocol's CompletionItemKind values; Action and Move share one.
  switch (kind) {
    case CompletionKind::Primitive:
      return 14;  // Keyword
    case CompletionKind::State:
      return 3;  // Function
    case CompletionKind::Action:
    case CompletionKind::Move:
      return 22;  // Struct
    case CompletionKind::Ai:
      return 8;  // Interface
    case CompletionKind::Define:
      return 21;  // Constant
    case CompletionKind::Gamevar:
      return 6;  // Variable
  }
  // Reached only when kind holds a value that none of the cases name.
  return 1;  // Text
}

const char* KindWord(CompletionKind kind) {
  switch (kind) {
    case CompletionKind::Primitive:
      return "primitive";
    case CompletionKind::State:
      return "state";
    case CompletionKind::Action:
      return "action";
    case CompletionKind::Move:
      return "move";
    case CompletionKind::Ai:
      return "ai";
    case CompletionKind::Define:
      return "define";
    case CompletionKind::Gamevar:
      return "gamevar";
  }
  return "";
}

// Definition texts are stored as Windows-1252.
std::string FromDefinition(const std::string& text) {
  return Utf8FromWindows1252(text);
}

}  // namespace

// Turns the request's protocol position into a byte offset of the document named in params,
// through that document's own position table.
LspServer::Place LspServer::PlaceOf(const Json& params) {
  OpenDocument& document = DocumentOf(params);
  const size_t offset = document.Positions().OffsetOf(PositionFromJson(params.at("position")));
  return {document, offset};
}

LspServer::Json LspServer::Completion(const Json& params) {
  auto [document, offset] = PlaceOf(params);
  Json items = Json::array();
  // At a quiet caret, as IsQuietCaret judges it, no items are offered, but the answer keeps its
  // shape.
  if (IsQuietCaret(document.Lexer(), document.Document(), offset))
    return {{"isIncomplete", false}, {"items", items}};
  // Names from the checker are pushed into the completion list only after they changed and only
  // when a checker exists; until then the old names are offered.
  if (document.namesChanged && document.checker) {
    document.completions.SetNames(document.checker->Names());
    document.namesChanged = false;
  }
  const WordSpan typed = WordBefore(document.Document(), offset);
  // The prefix is the word that ends at the caret, and Matching filters the list by it.
  const std::string prefix = document.Text().substr(typed.start, typed.end - typed.start);
  for (const CompletionItem& item : document.completions.Matching(prefix)) {
    Json entry = {{"label", item.text}, {"kind", ItemKind(item.kind)}};
    // Only primitives have signatures to look up; a primitive without a signature falls back to
    // the kind word below.
    const auto primitive =
        item.kind == CompletionKind::Primitive ? document.Signatures().Primitive(item.text)
                                              : nullptr;
    if (primitive) {
      const PrimitiveSignature signature(*primitive);
      entry["detail"] = FromDefinition(signature.Text());
      entry["documentation"] = FromDefinition(signature.Description());
    } else {
      entry["detail"] = KindWord(item.kind);
    }
    items.push_back(std::move(entry));
  }
  // Only the words that begin with the typed prefix: the client asks again for a new word.
  return {{"isIncomplete", false}, {"items", std::move(items)}};
}

LspServer::Json LspServer::SignatureHelp(const Json& params) {
  auto [document, offset] = PlaceOf(params);
  if (IsQuietCaret(document.Lexer(), document.Document(), offset)) return nullptr;
  const TextPositions& positions = document.Positions();
  // Find is given only the text from the start of the caret's line up to the caret, so nothing on
  // earlier lines takes part.
  const size_t lineStart = positions.LineStart(size_t(positions.PositionOf(offset).line));
  const auto place =
      document.Signatures().Find(std::string_view(document.Text()).substr(lineStart, offset - lineStart));
  if (!place) return nullptr;
  // A single signature is offered, so activeSignature is always 0; the active parameter comes from
  // Find.
  return {{"signatures", {SignatureOf(*place->primitive)}},
          {"activeSignature", 0},
          {"activeParameter", place->parameter}};
}

LspServer::Json LspServer::SignatureOf(const CPrimitive& primitive) {
  // Definition texts are Windows-1252: one UTF-16 unit per byte, so the byte offsets of the
  // parameters in the text are the protocol's.
  const PrimitiveSignature signature(primitive);
  Json parameters = Json::array();
  size_t index = 0;
  for (const auto& parameter : primitive.Parameters()) {
    // index advances once per parameter, so the n-th parameter gets the n-th span of the signature
    // text.
    const PrimitiveSignature::Span span = signature.ParameterSpan(index++);
    // The label is given as [start, end] offsets into the signature's label text rather than as a
    // string.
    parameters.push_back({{"label", {span.start, span.end}},
                          {"documentation", FromDefinition(parameter->Description())}});
  }
  return {{"label", FromDefinition(signature.Text())},
          {"documentation", FromDefinition(signature.Description())},
          {"parameters", parameters}};
}

LspServer::Json LspServer::Hover(const Json& params) {
  auto [document, offset] = PlaceOf(params);
  // Hover tests only whether the offset itself is quiet, while completion and signature help use
  // IsQuietCaret.
  if (document.Lexer().IsQuiet(offset)) return nullptr;
  const WordSpan span = WordAround(document.Document(), offset);
  if (span.Empty()) return nullptr;
  const std::string word = document.Text().substr(span.start, span.end - span.start);
  std::string shown;
  // A primitive's name shows its hover text; any other word is looked up as a name through the
  // definition finder.
  if (const auto primitive = document.Signatures().Primitive(word)) {
    shown = FromDefinition(PrimitiveHover(*primitive));
  } else {
    const NavigationTarget target = NavigationTargetAt(document.Text(), offset);
    if (target.what != NavigationTarget::What::Name) return nullptr;
    const auto place = definitions_.Find(document.Path(), target.kind, target.word);
    if (!place) return nullptr;
    const TextSpot& spot = place->definition.spot;
    shown = SourceOf(place->file).LineAt(spot.offset) + "\n" +
            std::filesystem::path(place->file).filename().string() + ":" +
            std::to_string(spot.line);
  }
  // The range is the hovered word, so the client highlights all of it.
  return {{"contents", {{"kind", "plaintext"}, {"value", shown}}},
          {"range", RangeJson(document.Positions(), span.start, span.end)}};
}

LspServer::Json LspServer::Definition(const Json& params) {
  auto [document, offset] = PlaceOf(params);
  if (document.Lexer().IsQuiet(offset)) return nullptr;
  const NavigationTarget target = NavigationTargetAt(document.Text(), offset);
  if (target.what == NavigationTarget::What::Include) {
    const auto path = definitions_.ResolveInclude(document.Path(), target.word);
    // An include jumps to the start of the included file; an unresolved one answers null, since
    // Json() is a null value.
    return path ? SourceOf(*path).Location(0, 0) : Json();
  }
  if (target.what != NavigationTarget::What::Name) return nullptr;
  const auto place = definitions_.Find(document.Path(), target.kind, target.word);
  if (!place) return nullptr;
  const TextSpot& spot = place->definition.spot;
  return SourceOf(place->file).Location(spot.offset, spot.offset + spot.length);
}

// An open document is preferred over the file on disk, so locations and hover lines follow the
// client's unsaved text.
ScriptSource LspServer::SourceOf(const std::string& path) {
  if (const OpenDocument* document = FindByPath(path)) return ScriptSource(*document);
  return ScriptSource(path);
}
