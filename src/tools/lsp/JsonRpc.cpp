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

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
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

size_t FrameReader::ContentLength(const std::string& header) {
  std::optional<size_t> length;
  size_t from = 0;
  while (from < header.size()) {
    const size_t end = header.find("\r\n", from);
    const std::string line = header.substr(from, end - from);
    from = end + 2;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) throw FrameError("header line without a colon: " + line);
    if (Lower(line.substr(0, colon)) != "content-length") continue;
    size_t start = colon + 1;
    while (start < line.size() && line[start] == ' ')
      ++start;
    size_t value = 0;
    const auto [rest, error] =
        std::from_chars(line.data() + start, line.data() + line.size(), value);
    if (error != std::errc() || rest != line.data() + line.size() || start == line.size())
      throw FrameError("bad Content-Length: " + line);
    length = value;
  }
  if (!length) throw FrameError("frame without Content-Length");
  if (*length > kLongestBody) throw FrameError("Content-Length too large");
  return *length;
}

std::optional<std::string> FrameReader::Next() {
  // What is read ahead of the next frame is short: dropping the consumed bytes costs little.
  buffer_.erase(0, start_);
  start_ = 0;
  size_t headerEnd;
  while ((headerEnd = buffer_.find("\r\n\r\n", start_)) == std::string::npos) {
    if (buffer_.size() - start_ > kLongestHeader) throw FrameError("header too long");
    if (!Fill()) {
      if (start_ < buffer_.size()) throw FrameError("input ends inside a header");
      return std::nullopt;
    }
  }
  if (headerEnd - start_ > kLongestHeader) throw FrameError("header too long");
  const size_t length = ContentLength(buffer_.substr(start_, headerEnd + 2 - start_));
  const size_t bodyStart = headerEnd + 4;
  // A large body (a whole script) is read straight into its own string, not through the
  // buffer: the text is not copied once more.
  const size_t buffered = std::min(length, buffer_.size() - bodyStart);
  std::string body = buffer_.substr(bodyStart, buffered);
  start_ = bodyStart + buffered;
  body.resize(length);
  for (size_t got = buffered; got < length;) {
    const ssize_t read = ::read(fd_, body.data() + got, length - got);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) throw FrameError("input ends inside a message");
    got += size_t(read);
  }
  return body;
}

void WriteFrame(std::ostream& out, const std::string& body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}
