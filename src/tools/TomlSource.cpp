/*
 * Shared TOML helpers for the source-form tools, built on toml++. On the writing side, TomlString
 * and TomlKey turn Windows-1252 bytes into TOML literals. On the reading side, ParseToml and
 * TableReader report parse errors and wrong or unknown values as SourceError "name:line: problem",
 * and convert texts back to Windows-1252, failing on any character without such a byte. A
 * TableReader checks all keys of its table when constructed. Its getters then return a fallback
 * for absent keys and fail on the wrong type.
 */
#include "tools/TomlSource.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tools/Windows1252.h"

SourceError::SourceError(const std::string& sourceName, long line, const std::string& problem)
    : std::runtime_error(sourceName + ":" + std::to_string(line) + ": " + problem) {}

std::string TomlString(const std::string& bytes) {
  const std::string utf8 = Utf8FromWindows1252(bytes);
  // Multi-line strings keep long comments readable, but a leading line break would be taken
  // as part of the opening quotes.
  auto flags = toml::format_flags::allow_unicode_strings;
  // Text starting with a line break is kept on one line. Any other text, including empty text, may
  // become multi-line.
  if (utf8.empty() || utf8.front() != '\n') flags |= toml::format_flags::allow_multi_line_strings;
  std::ostringstream out;
  out << toml::toml_formatter{toml::value<std::string>{utf8}, flags};
  return out.str();
}

std::string TomlKey(const std::string& bytes) {
  // A bare key is only ASCII letters, digits, '_' and '-'. Anything else, including the empty key,
  // is written quoted. Example: "my key" becomes "\"my key\"".
  const bool bare = !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
  if (bare) return bytes;
  std::ostringstream out;
  out << toml::toml_formatter{toml::value<std::string>{Utf8FromWindows1252(bytes)},
                              toml::format_flags::allow_unicode_strings};
  return out.str();
}

toml::table ParseToml(const std::string& text, const std::string& sourceName) {
  try {
    return toml::parse(text, sourceName);
  } catch (const toml::parse_error& error) {
    // Only the line of the error's start is kept; the column is dropped.
    throw SourceError(sourceName, error.source().begin.line, std::string(error.description()));
  }
}

TableReader::TableReader(const toml::table& table, const std::string& sourceName,
                         std::initializer_list<const char*> allowedKeys)
    : table_(table), sourceName_(sourceName) {
  // Keys are checked at construction, so an unknown key fails even if it is never read. The first
  // one met in the table's iteration order is reported.
  for (const auto& [key, node] : table) {
    const std::string_view name = key.str();
    const bool allowed = std::any_of(allowedKeys.begin(), allowedKeys.end(),
                                     [name](const char* allowedKey) { return name == allowedKey; });
    if (!allowed) Fail(node, "unknown key \"" + std::string(name) + "\"");
  }
}

void TableReader::Fail(const toml::node& at, const std::string& problem) const {
  throw SourceError(sourceName_, at.source().begin.line, problem);
}

void TableReader::Fail(const std::string& problem) const {
  throw SourceError(sourceName_, Line(), problem);
}

std::string TableReader::Bytes(const std::string& utf8, const toml::node& at) const {
  char32_t bad = 0;
  std::optional<std::string> bytes = Windows1252FromUtf8(utf8, bad);
  if (!bytes) {
    char code[16];
    // Example: 0x263A prints as "U+263A". Values above 0xFFFF print with more digits.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
    Fail(at, std::string("the character ") + code + " has no Windows-1252 byte");
  }
  return *bytes;
}

std::string TableReader::Text(const char* key) const {
  const toml::node* node = table_.get(key);
  // An absent key and an empty string both give empty text.
  if (!node) return std::string();
  if (!node->is_string()) Fail(*node, std::string("\"") + key + "\" must be a text");
  return Bytes(node->as_string()->get(), *node);
}

bool TableReader::Boolean(const char* key, bool fallback) const {
  const toml::node* node = table_.get(key);
  if (!node) return fallback;
  if (!node->is_boolean()) Fail(*node, std::string("\"") + key + "\" must be true or false");
  return node->as_boolean()->get();
}

int64_t TableReader::Integer(const char* key, int64_t fallback, int64_t low, int64_t high) const {
  const toml::node* node = table_.get(key);
  if (!node) return fallback;
  if (!node->is_integer()) Fail(*node, std::string("\"") + key + "\" must be a whole number");
  const int64_t value = node->as_integer()->get();
  // The range is inclusive at both ends.
  if (value < low || value > high)
    Fail(*node, std::string("\"") + key + "\" " + std::to_string(value) + " is outside " +
                    std::to_string(low) + " to " + std::to_string(high));
  return value;
}

int TableReader::Code(const char* key, std::initializer_list<const char*> names,
                      int fallback) const {
  const toml::node* node = table_.get(key);
  if (!node) return fallback;
  // A number is accepted as a code in its own right, limited to the int16 range through Integer.
  if (node->is_integer()) return static_cast<int>(Integer(key, fallback, INT16_MIN, INT16_MAX));
  std::string choices;
  int code = 0;
  // A name's code is its index in `names`. Example: with {"a", "b", "c"}, "b" gives 1, and the
  // message lists "a", "b", "c".
  for (const char* name : names) {
    if (node->is_string() && node->as_string()->get() == name) return code;
    choices += (code++ == 0 ? "\"" : ", \"") + std::string(name) + "\"";
  }
  // A value that is neither string nor integer is called "that" in the message.
  const std::string given = node->is_string() ? "\"" + node->as_string()->get() + "\"" : "that";
  Fail(*node, "unknown " + std::string(key) + " " + given + " (one of " + choices +
                  ", or a whole number)");
}

std::vector<const toml::table*> TableReader::Tables(const char* key) const {
  std::vector<const toml::table*> tables;
  const toml::node* node = table_.get(key);
  if (!node) return tables;
  const toml::array* array = node->as_array();
  // Both an inline array of tables and [[key]] tables are accepted. A non-table element fails at
  // its own line.
  if (!array) Fail(*node, std::string("\"") + key + "\" must be an array of tables");
  for (const toml::node& element : *array) {
    if (!element.is_table())
      Fail(element, std::string("\"") + key + "\" must be an array of tables");
    tables.push_back(element.as_table());
  }
  return tables;
}

std::vector<std::string> TableReader::Texts(const char* key) const {
  std::vector<std::string> texts;
  const toml::node* node = table_.get(key);
  if (!node) return texts;
  const toml::array* array = node->as_array();
  if (!array) Fail(*node, std::string("\"") + key + "\" must be an array of texts");
  for (const toml::node& element : *array) {
    if (!element.is_string()) Fail(element, std::string("\"") + key + "\" must be an array of texts");
    // Each element is converted to Windows-1252 on its own, so a failure points at the element's
    // line.
    texts.push_back(Bytes(element.as_string()->get(), element));
  }
  return texts;
}
