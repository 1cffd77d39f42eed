#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A changed document as a recovery file keeps it: enough to show it again after a crash and
// to save it byte for byte as the document would have been saved.
struct RecoveryRecord {
  // The document's file; empty for an untitled document.
  std::string originalPath;
  // The untitled document's number, shown in its caption.
  int untitledID = 0;
  // When the record was written, in seconds since 1970-01-01 UTC.
  std::int64_t savedAt = 0;
  // The file is written with LF line breaks (it had no CR LF when it was read).
  bool lfBreaks = false;
  // The text is shown as UTF-8 rather than Windows-1252.
  bool utf8 = false;
  // The document's text as held in memory: CR LF line breaks.
  std::string text;

  bool operator==(const RecoveryRecord&) const = default;
};

// The file's bytes: the line "Quillmark recovery file 1", header lines "name: value" (the
// path with "\" written "\\" and line breaks "\n", "\r"), an empty line, then the text's bytes
// as they are.
std::string FormatRecoveryFile(const RecoveryRecord& record);

// Reads what FormatRecoveryFile wrote; anything else, a text cut short included, throws
// FileFormatError naming `fileName`.
RecoveryRecord ParseRecoveryFile(std::string_view bytes, const std::string& fileName);
