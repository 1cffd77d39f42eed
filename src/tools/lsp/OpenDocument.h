#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "analysis/CParser.h"
#include "analysis/CompletionList.h"
#include "analysis/DocumentText.h"
#include "analysis/PrimitiveSignature.h"
#include "analysis/ScriptChecker.h"
#include "tools/lsp/TextPositions.h"

// A document the client has open: its text as the model reads it (CR LF line breaks; the
// client's characters kept as UTF-8), its outline, and the check of its main script.
class OpenDocument {
 public:
  OpenDocument(std::string uri, std::string path, CDefinition& definition);
  OpenDocument(const OpenDocument&) = delete;
  OpenDocument& operator=(const OpenDocument&) = delete;

  const std::string& Uri() const { return uri_; }
  // The path the checker knows the document by (a made-up one for a URI without a file).
  const std::string& Path() const { return path_; }
  // Whether the URI names a file, so that its folder holds its includes.
  bool IsFile() const { return isFile_; }
  const std::string& Text() const { return text_.Text(); }
  const DocumentText& Document() const { return text_; }
  const TextPositions& Positions() const { return positions_; }
  long Version() const { return version_; }

  // A new text from the client. The outline follows only the bytes that changed.
  void SetText(std::string_view clientText, long version);
  // The client's text between two places replaced by `clientText`. A character past its
  // line's end means the line's end, as the protocol says; a place past the text's last line
  // (but the start of the line after it) or a start after the end is refused: false, and the
  // text stays as it was.
  bool Replace(LinePosition start, LinePosition end, std::string_view clientText);
  void SetVersion(long version) { version_ = version; }

  // Reads the document with another definition (its dialect's) from now on: its outline,
  // completion and signatures follow.
  void UseDefinition(CDefinition& definition);
  const CDefinition& Definition() const { return *definition_; }
  const SignatureFinder& Signatures() const { return *signatures_; }

  // The outline of the current text.
  CParser& Outline();
  // The comments and quoted texts of the current text.
  const ScriptLexer& Lexer() { return Outline().Lexer(); }

  // The check of the main script whose files hold this document, shared with the other open
  // documents of those files; null until the first check.
  std::shared_ptr<ScriptChecker> checker;
  // Changed since its findings were last published.
  bool needsCheck = true;
  // The diagnostics last sent for it, so that unchanged ones are not sent again.
  std::string publishedDiagnostics;
  bool publishedOnce = false;
  // The primitives and the script's names; the names are taken from the check when first
  // asked for after it changed them.
  CompletionList completions;
  bool namesChanged = false;

 private:
  std::string uri_;
  std::string path_;
  bool isFile_;
  long version_ = 0;
  // A text of its own (StringText::Text is not const), shared with the parser.
  mutable StringText text_;
  TextPositions positions_;
  CParser parser_;
  bool parsed_ = false;
  CDefinition* definition_ = nullptr;
  std::unique_ptr<SignatureFinder> signatures_;
};
