#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// The framing of JSON-RPC over a byte stream as the Language Server Protocol uses it: header
// lines ("Content-Length: N", others ignored) ended by an empty line, then N bytes of body.

// Reads message bodies from a file descriptor (standard input), keeping what it read ahead.
// A header that cannot be read (no colon, no length, a length that is not a number or is far
// too large) does not end the stream: its bytes are skipped up to the next "Content-Length",
// where reading starts again, as clients' own servers do.
class FrameReader {
 public:
  // Told why bytes were skipped.
  using SkipListener = std::function<void(std::string_view why)>;

  explicit FrameReader(int fd, SkipListener onSkip = {}) : fd_(fd), onSkip_(std::move(onSkip)) {}

  // The next body, or none at the end of the input (also in the middle of a frame).
  std::optional<std::string> Next();
  // Whether input is waiting: read ahead, or readable on the descriptor without blocking.
  bool InputWaiting() const;

 private:
  // Reads more bytes into the buffer; false at the end of the input.
  bool Fill();
  // The body length from a header block, or why there is none.
  static std::optional<size_t> ContentLength(std::string_view header, std::string& why);
  // Drops the buffer's bytes up to the next "Content-Length" after its first byte, reading on
  // as needed; false at the end of the input.
  bool SkipToNextHeader(std::string_view why);
  // The body that starts `bodyStart` bytes into the unread bytes; none if the input ends
  // inside it.
  std::optional<std::string> ReadBody(size_t bodyStart, size_t length);
  std::string_view Unread() const { return std::string_view(buffer_).substr(start_); }
  void Consume(size_t count);

  int fd_;
  SkipListener onSkip_;
  std::string buffer_;
  size_t start_ = 0;  // bytes of buffer_ before it are consumed
};

// Writes one framed message and flushes it.
void WriteFrame(std::ostream& out, const std::string& body);
