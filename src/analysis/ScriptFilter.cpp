/*
 * Writes the script filter's result text with CRLF line ends: a comment header with one count line
 * per section, then every block followed by an empty line.
 */
#include "analysis/ScriptFilter.h"

namespace {

std::string InComment(std::string text) {
  for (size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at + 3))
    text.replace(at, 2, "* /");
  return text;
}

}  // namespace

std::string FilterResults(const std::string& fileName, const std::vector<FilterSection>& sections) {
  std::string header = "/* Filter Results for \"" + InComment(fileName) + "\"\r\n";
  std::string body = "\r\n";
  for (const FilterSection& section : sections) {
    for (const std::string& text : section.blockTexts)
      body += text + "\r\n\r\n";
    header += "/* " + InComment(section.structureName) + ": " +
              std::to_string(section.blockTexts.size()) + "\r\n";
  }
  return header + "*/\r\n" + body;
}
