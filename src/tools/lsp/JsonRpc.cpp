#include "tools/lsp/JsonRpc.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace {

// Headers are short; one that runs past this has lost its way.
constexpr size_t kLongestHeader = 4096;
constexpr size_t kReadChunk = 1 << 16;
// Far beyond any script: a larger length is a damaged header.
constexpr size_t kLongestBody = size_t(1) << 30;
constexpr std::string_view kLengthField = "content-length";

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// Where the field name starts in the text at or after `from`, whatever its letters' case.
size_t FindLengthField(std::string_view text, size_t from) {
  for (size_t at = from; at + kLengthField.size() <= text.size(); ++at)
    if (SameLetters(text.substr(at, kLengthField.size()), kLengthField)) return at;
  return std::string_view::npos;
}

}  // namespace

bool FrameReader::Fill() {
  const size_t old = buffer_.size();
  buffer_.resize(old + kReadChunk);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data() + old, kReadChunk);
  } while (got < 0 && errno == EINTR);
  buffer_.resize(old + size_t(std::max<ssize_t>(got, 0)));
  return got > 0;
}

bool FrameReader::InputWaiting() const {
  if (start_ < buffer_.size()) return true;
  pollfd waiting{fd_, POLLIN, 0};
  return ::poll(&waiting, 1, 0) > 0;
}

std::optional<size_t> FrameReader::ContentLength(std::string_view header, std::string& why) {
  std::optional<size_t> length;
  for (size_t from = 0; from < header.size();) {
    const size_t end = std::min(header.find("\r\n", from), header.size());
    const std::string_view line = header.substr(from, end - from);
    from = end + 2;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      why = "header line without a colon: " + std::string(line);
      return std::nullopt;
    }
    if (!SameLetters(line.substr(0, colon), kLengthField)) continue;
    size_t start = colon + 1;
    while (start < line.size() && line[start] == ' ')
      ++start;
    size_t value = 0;
    const auto [rest, error] =
        std::from_chars(line.data() + start, line.data() + line.size(), value);
    if (error != std::errc() || rest != line.data() + line.size() || start == line.size() ||
        value > kLongestBody) {
      why = "bad Content-Length: " + std::string(line);
      return std::nullopt;
    }
    length = value;
  }
  if (!length) why = "frame without Content-Length";
  return length;
}

void FrameReader::Consume(size_t count) {
  start_ += count;
  // Dropped once most of the buffer is consumed: a burst of small messages costs no more than
  // its bytes.
  if (start_ * 2 >= buffer_.size()) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
}

bool FrameReader::SkipToNextHeader(std::string_view why) {
  if (onSkip_) onSkip_(why);
  for (;;) {
    const size_t next = FindLengthField(Unread(), 1);
    if (next != std::string::npos) {
      Consume(next);
      return true;
    }
    // The field's name may be cut at the end of what was read: its start stays.
    Consume(Unread().size() - std::min(Unread().size(), kLengthField.size() - 1));
    if (!Fill()) return false;
  }
}

std::optional<std::string> FrameReader::Next() {
  for (;;) {
    size_t headerEnd;
    while ((headerEnd = Unread().find("\r\n\r\n")) == std::string::npos &&
           Unread().size() <= kLongestHeader)
      if (!Fill()) return std::nullopt;
    if (headerEnd == std::string::npos || headerEnd > kLongestHeader) {
      if (!SkipToNextHeader("header too long")) return std::nullopt;
      continue;
    }
    std::string why;
    const std::optional<size_t> length =
        ContentLength(Unread().substr(0, headerEnd + 2), why);
    if (!length) {
      if (!SkipToNextHeader(why)) return std::nullopt;
      continue;
    }
    return ReadBody(headerEnd + 4, *length);
  }
}

std::optional<std::string> FrameReader::ReadBody(size_t bodyStart, size_t length) {
  // A large body (a whole script) is read straight into its own string, not through the
  // buffer: the text is not copied once more.
  const size_t buffered = std::min(length, Unread().size() - bodyStart);
  std::string body(Unread().substr(bodyStart, buffered));
  Consume(bodyStart + buffered);
  body.resize(length);
  for (size_t got = buffered; got < length;) {
    const ssize_t read = ::read(fd_, body.data() + got, length - got);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return std::nullopt;
    got += size_t(read);
  }
  return body;
}

void WriteFrame(std::ostream& out, const std::string& body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}
