/*
 * Turns script files into the text a document holds and back, and tells file versions apart
 * without reading them. ReadScript reads the whole file into one buffer, takes its line-break and
 * UTF-8 flags from the raw bytes, and only then converts lone LFs to CR LF. SavedScript goes the
 * other way: it drops the text's trailing breaks and ends it with a single break in the file's own
 * style. ReadFileStamp gives a size and write time, or nothing on any failure.
 */
#include "editor/ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/LineBreaks.h"
#include "core/ModString.h"
#include "core/Utf8.h"
#include "definition/BinaryFile.h"

namespace {

// One buffer of the file's size: a large script is not read into a growing buffer.
std::string ReadSized(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw FileError(path + ": " +
                    (std::filesystem::exists(path, error) ? "not a file" : "no such file"));
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw FileError(path + ": cannot be opened: " + std::strerror(errno));
  // The stream was opened at its end, so tellg gives the file's size and the string is allocated
  // once at that size.
  std::string bytes(size_t(in.tellg()), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), std::streamsize(bytes.size())))
    throw FileError(path + ": cannot be read: " + std::strerror(errno));
  return bytes;
}

}  // namespace

LoadedScript ReadScript(const std::string& path) {
  std::string bytes = ReadSized(path);
  LoadedScript script;
  // Both flags come from the raw bytes, before any conversion: once lone LFs became CR LF, the
  // LF-only style could no longer be seen.
  script.lfBreaks = HasOnlyLfBreaks(bytes);
  script.utf8 = IsUtf8Script(bytes);
  // Bytes without a lone LF are moved in unchanged, with no copy made.
  script.text = HasLoneLf(bytes) ? WithCrLf(bytes) : std::move(bytes);
  return script;
}

std::string SavedScript(std::string_view text, bool lfBreaks) {
  // For example, "a\r\nb\r\n\r\n" keeps "a\r\nb" and is saved as "a\r\nb\r\n", or as "a\nb\n" with
  // lfBreaks.
  std::string_view kept(text.data(), size_t(LengthWithoutTrailingBreaks(text)));
  if (lfBreaks) return WithLf(kept) + "\n";
  std::string saved;
  saved.reserve(kept.size() + 2);
  saved.append(kept).append("\r\n");
  return saved;
}

std::optional<FileStamp> ReadFileStamp(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(path, error);
  // Any failing step gives nothing rather than a half-filled stamp.
  if (error) return std::nullopt;
  stamp.modified = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return stamp;
}
