#pragma once

#include <string>

// The text with every lone LF made CR LF, as the editor holds a document (other bytes,
// lone CRs included, stay as they are).
inline std::string ToCrLf(const std::string& text) {
  std::string converted;
  converted.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) converted += '\r';
    converted += text[i];
  }
  return converted;
}
