/*
 * Converts text between LF and CR LF line breaks.
 */
#include "ui/LineBreaks.h"

bool HasOnlyLfBreaks(std::string_view text) {
  // False when there is no LF at all, or any CR LF anywhere.
  return text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos;
}

std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  char previous = 0;
  for (char c : text) {
    // An LF right after a CR gets no second CR, so existing CR LF pairs are not doubled.
    if (c == '\n' && previous != '\r') result.push_back('\r');
    result.push_back(c);
    previous = c;
  }
  return result;
}

std::string WithLf(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) result.push_back(text[i]);
  return result;
}
