#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// A file that cannot be opened, read or written; the message names the file.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file whose bytes do not form a valid record; the message names the file and the byte
// offset where reading stopped.
class FileFormatError : public FileError {
 public:
  FileFormatError(const std::string& fileName, size_t offset, const std::string& problem);
  size_t Offset() const { return offset_; }

 private:
  size_t offset_;
};

// The whole file's bytes.
std::string ReadWholeFile(const std::string& path);

// Writes the bytes to a temporary file in the same folder and renames it over `path`, so an
// interrupted write never leaves a half-written file; an existing file keeps its permissions.
void ReplaceFile(const std::string& path, const std::string& bytes);

// The header of a list block: absent (dimension count 0), or a count and a lower bound.
struct ListHeader {
  bool present = false;
  uint32_t count = 0;
  int32_t lowerBound = 0;
};

// Reads the little-endian fields of the binary formats from a byte buffer. Every read is
// bounds-checked and fails with a FileFormatError naming the offset.
class ByteReader {
 public:
  ByteReader(const std::string& bytes, std::string fileName)
      : bytes_(bytes), fileName_(std::move(fileName)) {}

  uint16_t ReadUInt16();
  int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
  uint32_t ReadUInt32();
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
  // Any non-zero value is true.
  bool ReadBoolean() { return ReadUInt16() != 0; }
  // A 2-byte byte count, then the bytes.
  std::string ReadText();
  // Rejects a dimension count other than 0 or 1, and an element count that the remaining
  // bytes cannot hold at `minimumEntrySize` bytes per entry.
  ListHeader ReadListHeader(size_t minimumEntrySize);

  size_t Offset() const { return offset_; }
  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  void Require(size_t count, const char* what) const;

  const std::string& bytes_;
  std::string fileName_;
  size_t offset_ = 0;
};

// Builds the little-endian fields of the binary formats. Values that do not fit their field
// throw std::out_of_range naming the field, before anything reaches a file.
class ByteWriter {
 public:
  void WriteUInt16(uint16_t value);
  void WriteInt16(int value, const char* field);
  void WriteUInt32(uint32_t value);
  void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
  void WriteBoolean(bool value) { WriteUInt16(value ? 0xFFFF : 0); }
  void WriteText(const std::string& text, const char* field);
  // A present list of `count` entries; entries follow.
  void WriteListHeader(size_t count, int32_t lowerBound = 0);
  void WriteAbsentList() { WriteUInt16(0); }

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
