#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A script as a document holds it: CR LF line breaks, whatever the file had.
struct LoadedScript {
  std::string text;
  // The file's line breaks were all lone LFs: it is written back that way.
  bool lfBreaks = false;
  // The file's bytes are UTF-8 with characters beyond ASCII: it is shown as UTF-8.
  bool utf8 = false;
};

// Reads the whole file; throws FileError when it cannot be read.
LoadedScript ReadScript(const std::string& path);

// The bytes a document's text is saved as: the text without its trailing CRs and LFs,
// followed by exactly one line break. With `lfBreaks` every CR LF becomes LF.
std::string SavedScript(std::string_view text, bool lfBreaks);

// What tells one version of a file from another without reading it: its size and the time it
// was last written.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at `path`; nothing when there is none.
std::optional<FileStamp> ReadFileStamp(const std::string& path);
