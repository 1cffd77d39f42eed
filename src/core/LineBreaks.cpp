/*
 * Detects and converts line break styles between lone LF, lone CR and CR LF. Each function is a
 * single pass over the text that looks only at the byte before or after each break.
 */
#include "core/LineBreaks.h"

bool HasOnlyLfBreaks(std::string_view text) {
  // A text with no LF at all gives false. Lone CRs do not affect the answer.
  return text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos;
}

bool HasLoneLf(std::string_view text) {
  for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', lf + 1))
    if (lf == 0 || text[lf - 1] != '\r') return true;
  return false;
}

std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  // The previous input byte decides, so "\r\n" passes through unchanged while "a\nb" becomes
  // "a\r\nb".
  char previous = 0;
  for (char c : text) {
    if (c == '\n' && previous != '\r') result.push_back('\r');
    result.push_back(c);
    previous = c;
  }
  return result;
}

std::string WithCrLfBreaksOnly(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone CR and the CR of a pair both produce one CR LF: "\r\r\n" gives two breaks.
    if (text[i] == '\r') {
      result += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;  // the LF of a pair
    } else if (text[i] == '\n') {
      result += "\r\n";
    } else {
      result.push_back(text[i]);
    }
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
