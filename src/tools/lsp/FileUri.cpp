/*
 * Converts between file URIs and paths by percent-decoding and percent-encoding byte by byte,
 * keeping letters, digits, the marks -._~ and / as they are.
 */
#include "tools/lsp/FileUri.h"

#include <cctype>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::optional<std::string> PathFromUri(const std::string& uri) {
  const std::string scheme = "file://";
  if (uri.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
  // "file:///path" or "file://host/path": the host (mostly "localhost") is dropped.
  const size_t pathStart = uri.find('/', scheme.size());
  if (pathStart == std::string::npos) return std::nullopt;
  std::string path;
  for (size_t at = pathStart; at < uri.size(); ++at) {
    if (uri[at] == '%' && at + 2 < uri.size() && HexValue(uri[at + 1]) >= 0 &&
        HexValue(uri[at + 2]) >= 0) {
      path += char(HexValue(uri[at + 1]) * 16 + HexValue(uri[at + 2]));
      at += 2;
    } else {
      path += uri[at];
    }
  }
  return path;
}

std::string UriFromPath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char c : path) {
    if (IsUnreserved(c)) {
      uri += char(c);
    } else {
      uri += '%';
      // Every other byte becomes % and two uppercase hex digits, so a space (0x20) gives "%20".
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}
