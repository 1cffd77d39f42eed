/*
 * Keeps a client document's text in CR LF form, shared with its parser, and rebuilds its line
 * positions after each edit. Each edit reports the changed byte stretch to the parser once the
 * document has been parsed. SetText and Replace both mark the document for a check. Outline parses
 * the whole text on its first call after construction or a change of definition, and afterwards
 * only cleans up blocks. UseDefinition resets the parse, completion and signatures only when the
 * definition differs.
 */
#include "tools/lsp/OpenDocument.h"

#include <algorithm>

#include "core/LineBreaks.h"
#include "tools/lsp/FileUri.h"

OpenDocument::OpenDocument(std::string uri, std::string path, CDefinition& definition)
    : uri_(std::move(uri)), path_(std::move(path)), isFile_(PathFromUri(uri_).has_value()) {
  // The parser reads text_ itself, so edits change text_ in place.
  parser_.ShareDocument(&text_);
  UseDefinition(definition);
}

void OpenDocument::UseDefinition(CDefinition& definition) {
  if (&definition == definition_) return;
  definition_ = &definition;
  parser_.SetDefinition(&definition);
  // Forces a full parse at the next Outline.
  parsed_ = false;
  completions.SetPrimitives(definition);
  signatures_ = std::make_unique<SignatureFinder>(definition);
}

void OpenDocument::SetText(std::string_view clientText, long version) {
  std::string text = WithCrLf(clientText);
  version_ = version;
  if (parsed_) {
    // Full-text sync sends the whole text for a one-key edit: the parser reads again only
    // the stretch between the common start and the common end.
    const std::string& old = text_.Text();
    // "abcd" to "abXd": same is 2; tail stops before reaching same, so it is 1, giving
    // DocumentChanging(2, 1, 1).
    const size_t shorter = std::min(old.size(), text.size());
    size_t same = 0;
    while (same < shorter && old[same] == text[same])
      ++same;
    size_t tail = 0;
    while (tail < shorter - same && old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
      ++tail;
    // An identical text tells the parser nothing.
    if (same != old.size() || same != text.size())
      parser_.DocumentChanging(same, old.size() - same - tail, text.size() - same - tail);
  }
  text_.Text() = std::move(text);
  positions_ = TextPositions(text_.Text(), true);
  needsCheck = true;
}

bool OpenDocument::Replace(LinePosition start, LinePosition end, std::string_view clientText) {
  // A place on the line just past the last one is accepted only at character 0, the end of the
  // text.
  auto inText = [&](LinePosition at) {
    const size_t lines = positions_.LineCount();
    return at.line >= 0 && at.character >= 0 &&
           (size_t(at.line) < lines || (size_t(at.line) == lines && at.character == 0));
  };
  if (!inText(start) || !inText(end)) return false;
  const size_t from = positions_.OffsetOf(start);
  const size_t to = positions_.OffsetOf(end);
  // Refused before any change, so the text and parser stay as they were.
  if (from > to) return false;
  const std::string inserted = WithCrLf(clientText);
  // The offsets and inserted length are in CR LF form, after WithCrLf, not the client's bytes.
  if (parsed_) parser_.DocumentChanging(from, to - from, inserted.size());
  text_.Text().replace(from, to - from, inserted);
  positions_ = TextPositions(text_.Text(), true);
  needsCheck = true;
  return true;
}

CParser& OpenDocument::Outline() {
  if (!parsed_) {
    parser_.Parse();
    parsed_ = true;
  } else if (parser_.NeedsCleanUp()) {
    parser_.CleanUpBlocks();
  }
  return parser_;
}
