#pragma once

#include <toml++/toml.h>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

// A readable source (definition or settings) that cannot be compiled; the message gives the
// source name and line.
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& sourceName, long line, const std::string& problem);
};

// A stored (Windows-1252) text as a TOML string.
std::string TomlString(const std::string& bytes);
// A stored text as a TOML key: bare when it can be, quoted otherwise.
std::string TomlKey(const std::string& bytes);

// Parses a TOML text; syntax errors become SourceErrors.
toml::table ParseToml(const std::string& text, const std::string& sourceName);

// Reads the keys of one table of a source, with the checks every compile error needs: keys
// outside the allowed set, wrong value types, integers outside their field, characters
// without a Windows-1252 byte.
class TableReader {
 public:
  TableReader(const toml::table& table, const std::string& sourceName,
              std::initializer_list<const char*> allowedKeys);

  bool Has(const char* key) const { return table_.contains(key); }
  // Windows-1252 bytes of a string value; empty when the key is missing.
  std::string Text(const char* key) const;
  bool Boolean(const char* key, bool fallback = false) const;
  int64_t Integer(const char* key, int64_t fallback, int64_t low, int64_t high) const;
  // A code given as one of the names (its position is the code) or as an integer.
  int Code(const char* key, std::initializer_list<const char*> names, int fallback) const;
  // Windows-1252 bytes of each text of an array; none when the key is missing.
  std::vector<std::string> Texts(const char* key) const;
  // The tables of an array of tables; none when the key is missing.
  std::vector<const toml::table*> Tables(const char* key) const;

  long Line() const { return table_.source().begin.line; }
  [[noreturn]] void Fail(const toml::node& at, const std::string& problem) const;
  [[noreturn]] void Fail(const std::string& problem) const;

  // Windows-1252 bytes of any UTF-8 text read at `at`.
  std::string Bytes(const std::string& utf8, const toml::node& at) const;

 private:
  const toml::table& table_;
  const std::string& sourceName_;
};
