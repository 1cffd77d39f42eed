// The language features at a place of a document: completion, signature help, hover and go
// to definition.
#include <filesystem>
#include <unordered_set>

#include "analysis/IncludeResolver.h"
#include "analysis/ScriptWords.h"
#include "tools/Windows1252.h"
#include "tools/lsp/LspJson.h"
#include "tools/lsp/LspServer.h"
#include "tools/lsp/ScriptSource.h"
#include "tools/lsp/ScriptWordsAt.h"

namespace {

// CompletionItemKind and MarkupKind of the protocol.
constexpr int kCompletionFunction = 3;
constexpr int kCompletionVariable = 6;
constexpr int kCompletionInterface = 8;
constexpr int kCompletionConstant = 21;
constexpr int kCompletionStruct = 22;

int CompletionKind(NameKind kind) {
  switch (kind) {
    case NameKind::State:
      return kCompletionFunction;
    case NameKind::Action:
    case NameKind::Move:
      return kCompletionStruct;
    case NameKind::Ai:
      return kCompletionInterface;
    case NameKind::Define:
      return kCompletionConstant;
    case NameKind::Gamevar:
      return kCompletionVariable;
  }
  return kCompletionConstant;
}

// Definition texts are stored as Windows-1252.
std::string FromDefinition(const std::string& text) {
  return Utf8FromWindows1252(text);
}

std::string Lower(std::string_view text) {
  std::string lower;
  AssignLowerCase(lower, text);
  return lower;
}

nlohmann::json Markdown(const std::string& text) {
  return {{"kind", "markdown"}, {"value", text}};
}

}  // namespace

LspServer::Place LspServer::PlaceOf(const Json& params) {
  OpenDocument& document = DocumentOf(params);
  const size_t offset = document.Positions().OffsetOf(PositionFromJson(params.at("position")));
  return {document, offset};
}

bool LspServer::InQuietText(OpenDocument& document, size_t offset) {
  const ScriptLexer& lexer = document.Lexer();
  if (lexer.IsQuiet(offset)) return true;
  if (offset == 0) return false;
  // The place right after a comment's last character: still inside a line comment or an
  // unclosed block comment, outside a closed one.
  const size_t index = lexer.FirstEndingAfter(offset - 1);
  if (index >= lexer.Count()) return false;
  const ScriptLexer::Range range = lexer.At(index);
  if (range.start >= offset) return false;
  return range.kind != ScriptLexer::Kind::BlockComment ||
         !std::string_view(document.Text())
              .substr(range.start, range.end - range.start)
              .ends_with("*/");
}

const CPrimitive* LspServer::PrimitiveNamed(std::string_view word) const {
  const auto found = primitives_.find(Lower(word));
  return found == primitives_.end() ? nullptr : found->second;
}

std::optional<LspServer::NameFound> LspServer::FindName(const OpenDocument& document,
                                                        std::string_view word,
                                                        std::string_view before) const {
  if (!document.checker) return std::nullopt;
  // The word before may say the kind ("state x", "action x"); else the first of any kind.
  std::optional<NameFound> any;
  const std::string lowerBefore = Lower(before);
  for (const std::string& path : document.checker->Files())
    for (const NameDefinition& definition : document.checker->NamesOf(path)) {
      if (definition.name.size() != word.size() || Lower(definition.name) != Lower(word)) continue;
      if (NameKindWord(definition.kind) == lowerBefore) return NameFound{path, &definition};
      if (!any) any = NameFound{path, &definition};
    }
  return any;
}

LspServer::Json LspServer::Completion(const Json& params) {
  auto [document, offset] = PlaceOf(params);
  Json items = Json::array();
  if (InQuietText(document, offset)) return {{"isIncomplete", false}, {"items", items}};
  items = primitiveItems_;
  if (document.checker) {
    std::unordered_set<std::string> seen;
    for (const std::string& path : document.checker->Files())
      for (const NameDefinition& definition : document.checker->NamesOf(path)) {
        std::string key = Lower(definition.name);
        key += char('0' + int(definition.kind));
        if (!seen.insert(std::move(key)).second) continue;
        items.push_back({{"label", definition.name},
                         {"kind", CompletionKind(definition.kind)},
                         {"detail", std::string(NameKindWord(definition.kind))}});
      }
  }
  return {{"isIncomplete", false}, {"items", std::move(items)}};
}

LspServer::Json LspServer::SignatureHelp(const Json& params) {
  auto [document, offset] = PlaceOf(params);
  if (InQuietText(document, offset)) return nullptr;
  const std::string_view text = document.Text();
  const size_t lineStart =
      document.Positions().LineStart(size_t(document.Positions().PositionOf(offset).line));
  const std::vector<WordSpan> words = WordsIn(text, lineStart, offset);
  const bool typing = !words.empty() && words.back().end == offset;
  // The innermost primitive whose parameters the words after it have not used up.
  for (size_t index = words.size(); index-- > 0;) {
    if (typing && index + 1 == words.size()) continue;  // the word being typed
    const CPrimitive* primitive =
        PrimitiveNamed(text.substr(words[index].start, words[index].end - words[index].start));
    if (!primitive) continue;
    const size_t after = words.size() - index - 1;
    const size_t active = typing ? after - 1 : after;
    if (active >= size_t(primitive->Parameters().Count())) return nullptr;
    return {{"signatures", {SignatureOf(*primitive)}},
            {"activeSignature", 0},
            {"activeParameter", active}};
  }
  return nullptr;
}

LspServer::Json LspServer::SignatureOf(const CPrimitive& primitive) {
  // Definition texts are Windows-1252: one UTF-16 unit per byte, so byte offsets of the label
  // are the protocol's.
  std::string label = primitive.PrimitiveName();
  Json parameters = Json::array();
  for (const auto& parameter : primitive.Parameters()) {
    label += ' ';
    const size_t start = label.size();
    label += parameter->ToString();
    parameters.push_back({{"label", {start, label.size()}},
                          {"documentation", FromDefinition(parameter->Description())}});
  }
  return {{"label", FromDefinition(label)},
          {"documentation", FromDefinition(primitive.Description())},
          {"parameters", parameters}};
}

LspServer::Json LspServer::Hover(const Json& params) {
  CheckChanged();
  auto [document, offset] = PlaceOf(params);
  if (InQuietText(document, offset)) return nullptr;
  const std::string_view text = document.Text();
  const WordSpan span = WordAround(text, offset);
  if (span.Empty()) return nullptr;
  const std::string_view word = text.substr(span.start, span.end - span.start);
  std::string shown;
  if (const CPrimitive* primitive = PrimitiveNamed(word)) {
    shown = "```\n" + SignatureOf(*primitive)["label"].get<std::string>() + "\n```\n\n" +
            FromDefinition(primitive->Description());
    if (!primitive->DukeVersion().empty())
      shown += "\n\nVersion: " + FromDefinition(primitive->DukeVersion());
  } else if (const auto found =
                 FindName(document, word, WordText(text, WordBefore(text, offset)))) {
    const ScriptSource source = SourceOf(found->path);
    const TextSpot& spot = found->definition->spot;
    shown = "```\n" + source.LineAt(spot.offset) + "\n```\n\n" +
            std::filesystem::path(found->path).filename().string() + ":" +
            std::to_string(spot.line);
  } else {
    return nullptr;
  }
  return {{"contents", Markdown(shown)},
          {"range", RangeJson(document.Positions(), span.start, span.end)}};
}

LspServer::Json LspServer::Definition(const Json& params) {
  CheckChanged();
  auto [document, offset] = PlaceOf(params);
  if (InQuietText(document, offset)) return nullptr;
  const std::string_view text = document.Text();
  const WordSpan span = WordAround(text, offset);
  if (span.Empty()) return nullptr;
  const std::string_view word = text.substr(span.start, span.end - span.start);
  const std::string_view before = WordText(text, WordBefore(text, offset));
  if (Lower(before) == "include") {
    const std::string main = document.checker ? document.checker->MainScript() : document.Path();
    const auto path = IncludeResolver::Resolve(word, document.Path(), main);
    if (!path) return nullptr;
    return SourceOf(*path).Location(0, 0);
  }
  const auto found = FindName(document, word, before);
  if (!found) return nullptr;
  const TextSpot& spot = found->definition->spot;
  return SourceOf(found->path).Location(spot.offset, spot.offset + spot.length);
}

ScriptSource LspServer::SourceOf(const std::string& path) {
  if (const OpenDocument* document = FindByPath(path)) return ScriptSource(*document);
  return ScriptSource(path);
}
