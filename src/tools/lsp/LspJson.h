#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "tools/lsp/TextPositions.h"

// The protocol's small shapes: positions, ranges, locations.

LinePosition PositionFromJson(const nlohmann::json& position);
nlohmann::json PositionJson(LinePosition position);
// The range of bytes [start, end).
nlohmann::json RangeJson(const TextPositions& positions, size_t start, size_t end);
nlohmann::json LocationJson(const std::string& uri, const TextPositions& positions, size_t start,
                            size_t end);

// The JSON text of a value. Texts of files in Windows-1252 are converted before they get
// here; a stray byte that is not UTF-8 is replaced rather than stopping the answer.
std::string JsonText(const nlohmann::json& value);

// Script bytes as the protocol's UTF-8 strings: Windows-1252 bytes are converted.
std::string ShownText(std::string_view bytes, bool utf8);

// A script file the server reads itself, kept with its positions. Its bytes follow the
// program's rule: UTF-8 when they are well-formed UTF-8, else Windows-1252.
class FileText {
 public:
  explicit FileText(std::string text);
  FileText(const FileText&) = delete;
  FileText& operator=(const FileText&) = delete;

  const std::string& Text() const { return text_; }
  bool IsUtf8() const { return utf8_; }
  const TextPositions& Positions() const { return positions_; }

 private:
  std::string text_;
  bool utf8_;
  TextPositions positions_;
};
