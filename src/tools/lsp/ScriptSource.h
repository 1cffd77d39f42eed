#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tools/lsp/LspJson.h"
#include "tools/lsp/OpenDocument.h"

// A script as the language features read it: an open document's text, or a file's as stored.
class ScriptSource {
 public:
  explicit ScriptSource(const OpenDocument& document);
  // The file at `path`; an empty text when it cannot be read.
  explicit ScriptSource(const std::string& path);

  const std::string& Uri() const { return uri_; }
  std::string_view Text() const { return text_; }
  const TextPositions& Positions() const { return *positions_; }
  // The line that holds the offset, as a UTF-8 string without its line break.
  std::string LineAt(size_t offset) const;
  nlohmann::json Location(size_t start, size_t end) const;
  // Bytes of the text as a UTF-8 string.
  std::string Shown(std::string_view bytes) const { return ShownText(bytes, utf8_); }

 private:
  std::string uri_;
  std::unique_ptr<FileText> file_;  // a file's own text
  std::string_view text_;
  const TextPositions* positions_;
  bool utf8_ = true;
};
