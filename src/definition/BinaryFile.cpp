/*
 * Reads whole files and replaces files through a temporary file and a rename. ByteReader reads and
 * ByteWriter builds the little-endian 16- and 32-bit fields, 2-byte-length texts and list headers
 * of the binary formats. Reader failures throw FileFormatError with the current offset. ReadText
 * and ReadListHeader reset the offset to the field's start first, so the message names where that
 * field began. The writer checks each range and throws std::out_of_range before appending
 * anything.
 */
#include "definition/BinaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace fs = std::filesystem;

FileFormatError::FileFormatError(const std::string& fileName, size_t offset,
                                 const std::string& problem)
    : FileError(fileName + ": damaged at byte offset " + std::to_string(offset) + ": " + problem),
      offset_(offset) {}

std::string ReadWholeFile(const std::string& path) {
  std::error_code error;
  // The error_code overloads make a failed status check return false instead of throwing. exists
  // then tells a folder or other non-file apart from a missing path.
  if (!fs::is_regular_file(path, error))
    throw FileError(path + ": " + (fs::exists(path, error) ? "not a file" : "no such file"));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(path + ": cannot be opened: " + std::strerror(errno));
  // Stream iterators on a binary stream keep every byte, NULs included.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only bad() signals a read failure, since reaching the end of the file sets eof and fail.
  if (in.bad()) throw FileError(path + ": cannot be read: " + std::strerror(errno));
  return bytes;
}

namespace {

[[noreturn]] void FailWrite(const std::string& path, const char* step) {
  throw FileError(path + ": cannot be written (" + step + "): " + std::strerror(errno));
}

// Permissions for the new file: the old file's, or what a plain create would give.
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  // Keeps the permission and special bits only, not the file type.
  if (stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  // umask can only be read by setting it, so it is restored at once. A mask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void WriteAll(int fd, const std::string& bytes, const std::string& path) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    // An interrupted write is retried. A write of zero bytes counts as failure so the loop cannot
    // spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) FailWrite(path, "write");
    written += static_cast<size_t>(n);
  }
}

}  // namespace

void ReplaceFile(const std::string& path, const std::string& bytes) {
  std::error_code error;
  // Replace the file a link points to, not the link.
  const std::string target = fs::is_symlink(path, error) ? fs::canonical(path).string() : path;
  // The temporary file sits beside the target so the rename stays on one filesystem. mkstemp fills
  // in the X's and creates the file exclusively.
  std::string temporary = target + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) FailWrite(target, "create a temporary file");
  try {
    WriteAll(fd, bytes, target);
    // mkstemp creates the file as 0600, so the mode is set explicitly.
    if (fchmod(fd, ModeFor(target)) != 0) FailWrite(target, "set permissions");
    // Data reaches the disk before the name points to it.
    if (fsync(fd) != 0) FailWrite(target, "flush");
    if (close(fd) != 0) {
      unlink(temporary.c_str());
      FailWrite(target, "close");
    }
  } catch (...) {
    // Any failure above removes the temporary file and rethrows, leaving the target untouched.
    close(fd);
    unlink(temporary.c_str());
    throw;
  }
  // errno is saved because unlink may overwrite it, and FailWrite reports errno.
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const int renameError = errno;
    unlink(temporary.c_str());
    errno = renameError;
    FailWrite(target, "rename");
  }
}

void ByteReader::Fail(const std::string& problem) const {
  throw FileFormatError(fileName_, offset_, problem);
}

void ByteReader::Require(size_t count, const char* what) const {
  // Cannot wrap, because offset_ never passes the buffer's size.
  if (bytes_.size() - offset_ < count)
    Fail(std::string("the file ends inside ") + what + " (" + std::to_string(count) +
         " bytes needed, " + std::to_string(bytes_.size() - offset_) + " left)");
}

uint16_t ByteReader::ReadUInt16() {
  Require(2, "a 2-byte field");
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset_);
  offset_ += 2;
  // Low byte first: bytes 34 12 give 0x1234.
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t ByteReader::ReadUInt32() {
  Require(4, "a 4-byte field");
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset_);
  offset_ += 4;
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

std::string ByteReader::ReadText() {
  const size_t start = offset_;
  // Reads the length first. If the bytes then run out, the offset goes back so the error points at
  // the length field.
  const uint16_t length = ReadUInt16();
  if (bytes_.size() - offset_ < length) {
    offset_ = start;
    Fail("a stored text of " + std::to_string(length) + " bytes runs past the end of the file");
  }
  std::string text = bytes_.substr(offset_, length);
  offset_ += length;
  return text;
}

ListHeader ByteReader::ReadListHeader(size_t minimumEntrySize) {
  const size_t start = offset_;
  const uint16_t dimensions = ReadUInt16();
  // A dimension count of 0 marks an absent list; no count or bound follow it.
  if (dimensions == 0) return ListHeader{};
  if (dimensions != 1) {
    offset_ = start;
    Fail("a list with " + std::to_string(dimensions) + " dimensions (only 0 or 1 is valid)");
  }
  ListHeader header;
  header.present = true;
  header.count = ReadUInt32();
  header.lowerBound = ReadInt32();
  // Dividing instead of multiplying avoids overflow. With 10 bytes left at 4 bytes per entry, at
  // most 2 entries fit.
  if (header.count > (bytes_.size() - offset_) / minimumEntrySize) {
    offset_ = start;
    Fail("a list of " + std::to_string(header.count) +
         " entries is larger than the bytes left in the file");
  }
  return header;
}

void ByteWriter::WriteUInt16(uint16_t value) {
  bytes_ += static_cast<char>(value & 0xFF);
  bytes_ += static_cast<char>(value >> 8);
}

void ByteWriter::WriteInt16(int value, const char* field) {
  // Rejects values that a signed 2-byte field cannot hold before writing.
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    throw std::out_of_range(std::string(field) + " " + std::to_string(value) +
                            " does not fit the file's 2-byte field (-32768 to 32767)");
  WriteUInt16(static_cast<uint16_t>(value));
}

void ByteWriter::WriteUInt32(uint32_t value) {
  // Low byte first, matching ReadUInt32.
  for (int shift = 0; shift < 32; shift += 8)
    bytes_ += static_cast<char>(value >> shift & 0xFF);
}

void ByteWriter::WriteText(const std::string& text, const char* field) {
  // The 2-byte length limits a stored text to 65535 bytes.
  if (text.size() > std::numeric_limits<uint16_t>::max())
    throw std::out_of_range(std::string(field) + " of " + std::to_string(text.size()) +
                            " bytes is longer than a stored text can be (65535 bytes)");
  WriteUInt16(static_cast<uint16_t>(text.size()));
  bytes_ += text;
}

void ByteWriter::WriteListHeader(size_t count, int32_t lowerBound) {
  if (count > std::numeric_limits<uint32_t>::max())
    throw std::out_of_range("a list of " + std::to_string(count) + " entries is too long");
  // One dimension, the only present form that ReadListHeader accepts.
  WriteUInt16(1);
  WriteUInt32(static_cast<uint32_t>(count));
  WriteInt32(lowerBound);
}
