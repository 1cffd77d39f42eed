#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

// The framing of JSON-RPC over a byte stream as the Language Server Protocol uses it: header
// lines ("Content-Length: N", others ignored) ended by an empty line, then N bytes of body.

// A header that cannot be read: the stream has lost its framing and cannot go on.
class FrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads message bodies from a file descriptor (standard input), keeping what it read ahead.
class FrameReader {
 public:
  explicit FrameReader(int fd) : fd_(fd) {}

  // The next body, or none at the end of the input (also in the middle of a frame). Throws
  // FrameError for a broken header.
  std::optional<std::string> Next();
  // Whether input is waiting: read ahead, or readable on the descriptor without blocking.
  bool InputWaiting() const;

 private:
  // Reads more bytes into the buffer; false at the end of the input.
  bool Fill();
  // The body length from the header block [0, end), or FrameError.
  static size_t ContentLength(const std::string& header);

  int fd_;
  std::string buffer_;
  size_t start_ = 0;  // bytes of buffer_ before it are consumed
};

// Writes one framed message and flushes it.
void WriteFrame(std::ostream& out, const std::string& body);
