/*
 * Builds the protocol's position, range and location JSON from byte offsets through TextPositions,
 * serializes answers, and holds a script's text together with its encoding and positions.
 */
#include "tools/lsp/LspJson.h"

#include "core/Utf8.h"
#include "tools/Windows1252.h"

LinePosition PositionFromJson(const nlohmann::json& position) {
  return {position.at("line").get<int>(), position.at("character").get<int>()};
}

nlohmann::json PositionJson(LinePosition position) {
  return {{"line", position.line}, {"character", position.character}};
}

nlohmann::json RangeJson(const TextPositions& positions, size_t start, size_t end) {
  return {{"start", PositionJson(positions.PositionOf(start))},
          {"end", PositionJson(positions.PositionOf(end))}};
}

nlohmann::json LocationJson(const std::string& uri, const TextPositions& positions, size_t start,
                            size_t end) {
  return {{"uri", uri}, {"range", RangeJson(positions, start, end)}};
}

std::string JsonText(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ShownText(std::string_view bytes, bool utf8) {
  return utf8 ? std::string(bytes) : Utf8FromWindows1252(std::string(bytes));
}

// The members are initialized in declaration order: text_ first, then utf8_ from it, then
// positions_ from both. Reordering the members would read text_ before it holds the text.
FileText::FileText(std::string text)
    : text_(std::move(text)), utf8_(IsUtf8Script(text_)), positions_(text_, utf8_) {}
