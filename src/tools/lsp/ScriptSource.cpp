/*
 * Serves a script's text either from an open document, whose text and positions it borrows, or
 * from a file read from disk, whose text and positions it owns through `file_`. `LineAt` and
 * `Location` then convert byte offsets through whichever positions were chosen.
 */
#include "tools/lsp/ScriptSource.h"

#include <filesystem>

#include "analysis/ScriptReader.h"
#include "tools/lsp/FileUri.h"

ScriptSource::ScriptSource(const OpenDocument& document)
    : uri_(document.Uri()), text_(document.Text()), positions_(&document.Positions()) {}

// `file_` must be built before `text_` and `positions_`, which point into it; the members'
// declaration order ensures this.
ScriptSource::ScriptSource(const std::string& path)
    : uri_(UriFromPath(std::filesystem::absolute(path).lexically_normal().string())),
      file_(std::make_unique<FileText>(ReadScriptFromDisk(path).value_or(""))),
      text_(file_->Text()),
      positions_(&file_->Positions()),
      utf8_(file_->IsUtf8()) {}

std::string ScriptSource::LineAt(size_t offset) const {
  const size_t line = size_t(positions_->PositionOf(offset).line);
  const size_t start = positions_->LineStart(line);
  return ShownText(text_.substr(start, positions_->LineEnd(line) - start), utf8_);
}

nlohmann::json ScriptSource::Location(size_t start, size_t end) const {
  return LocationJson(uri_, *positions_, start, end);
}
