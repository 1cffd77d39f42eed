/*
 * Writes and reads the recovery file format. FormatRecoveryFile emits a fixed first line, "name:
 * value" header lines, a blank line and the raw text, and ParseRecoveryFile walks the same layout
 * with HeaderReader. The reader keeps an offset into the bytes, so each Fail reports where reading
 * stopped. Field, NumberField and ChoiceField each look up one header value and fail through the
 * reader when it is missing or malformed.
 */
#include "settings/RecoveryFile.h"

#include <charconv>
#include <map>

#include "definition/BinaryFile.h"

namespace {

const std::string_view kFirstLine = "Quillmark recovery file 1\n";

// A backslash becomes two, and a line break becomes a backslash and its letter, so a path never
// ends its header line early and UnescapedPath restores it exactly.
std::string EscapedPath(std::string_view path) {
  std::string escaped;
  escaped.reserve(path.size());
  for (char c : path) {
    if (c == '\\')
      escaped += "\\\\";
    else if (c == '\n')
      escaped += "\\n";
    else if (c == '\r')
      escaped += "\\r";
    else
      escaped += c;
  }
  return escaped;
}

// Reads the header of one file, remembering where it stopped for the failure it reports.
class HeaderReader {
 public:
  // fileName_ is held by reference, so the reader must not outlive the name it was given.
  HeaderReader(std::string_view bytes, const std::string& fileName)
      : bytes_(bytes), fileName_(fileName) {}

  void ExpectFirstLine() {
    if (bytes_.substr(0, kFirstLine.size()) != kFirstLine) Fail("not a recovery file");
    offset_ = kFirstLine.size();
  }

  // The "name: value" lines up to the empty line that ends the header.
  std::map<std::string, std::string, std::less<>> Fields() {
    // The transparent std::less<> lets Field look up by string_view. A name seen twice keeps its
    // first value, since emplace does not overwrite.
    std::map<std::string, std::string, std::less<>> fields;
    for (;;) {
      const size_t end = bytes_.find('\n', offset_);
      if (end == std::string_view::npos) Fail("header not ended");
      const std::string_view line = bytes_.substr(offset_, end - offset_);
      offset_ = end + 1;
      if (line.empty()) return fields;
      // Only the first ": " splits, so "path: a: b" gives the value "a: b".
      const size_t colon = line.find(": ");
      if (colon == std::string_view::npos) Fail("header line without a name");
      fields.emplace(line.substr(0, colon), line.substr(colon + 2));
    }
  }

  std::string_view Rest() const { return bytes_.substr(offset_); }

  [[noreturn]] void Fail(const std::string& problem) const {
    throw FileFormatError(fileName_, offset_, problem);
  }

  std::string UnescapedPath(std::string_view escaped) const {
    std::string path;
    path.reserve(escaped.size());
    for (size_t i = 0; i < escaped.size(); ++i) {
      if (escaped[i] != '\\') {
        path += escaped[i];
        continue;
      }
      // The index steps onto the escaped letter; a backslash as the last character has none.
      if (++i == escaped.size()) Fail("path ends in a lone \\");
      switch (escaped[i]) {
        case '\\':
          path += '\\';
          break;
        case 'n':
          path += '\n';
          break;
        case 'r':
          path += '\r';
          break;
        default:
          Fail("unknown escape in the path");
      }
    }
    return path;
  }

 private:
  std::string_view bytes_;
  const std::string& fileName_;
  size_t offset_ = 0;
};

using Fields = std::map<std::string, std::string, std::less<>>;

const std::string& Field(const Fields& fields, std::string_view name, const HeaderReader& reader) {
  const auto found = fields.find(name);
  if (found == fields.end()) reader.Fail("no " + std::string(name) + " in the header");
  return found->second;
}

template <typename Number>
Number NumberField(const Fields& fields, std::string_view name, const HeaderReader& reader) {
  const std::string& text = Field(fields, name, reader);
  Number value{};
  // from_chars takes no "+" sign nor surrounding spaces, and the end check rejects trailing text,
  // so "12x" fails; an unsigned type also refuses "-1".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    reader.Fail(std::string(name) + " is not a number");
  return value;
}

// One of two words: true for `yes`, false for `no`.
bool ChoiceField(const Fields& fields, std::string_view name, std::string_view yes,
                 std::string_view no, const HeaderReader& reader) {
  const std::string& text = Field(fields, name, reader);
  // Any third word fails, so a value of "LF" is not read as lf.
  if (text != yes && text != no) reader.Fail("unknown " + std::string(name) + " " + text);
  return text == yes;
}

}  // namespace

std::string FormatRecoveryFile(const RecoveryRecord& record) {
  std::string bytes(kFirstLine);
  bytes += "path: " + EscapedPath(record.originalPath) + "\n";
  bytes += "untitled: " + std::to_string(record.untitledID) + "\n";
  bytes += "saved: " + std::to_string(record.savedAt) + "\n";
  bytes += std::string("line breaks: ") + (record.lfBreaks ? "lf" : "crlf") + "\n";
  bytes += std::string("encoding: ") + (record.utf8 ? "utf-8" : "windows-1252") + "\n";
  // The length counts the text's bytes ("ab\r\n" gives 4), and the blank line ends the header.
  bytes += "length: " + std::to_string(record.text.size()) + "\n\n";
  bytes += record.text;
  return bytes;
}

RecoveryRecord ParseRecoveryFile(std::string_view bytes, const std::string& fileName) {
  HeaderReader reader(bytes, fileName);
  reader.ExpectFirstLine();
  const Fields fields = reader.Fields();
  RecoveryRecord record;
  record.originalPath = reader.UnescapedPath(Field(fields, "path", reader));
  record.untitledID = NumberField<int>(fields, "untitled", reader);
  record.savedAt = NumberField<std::int64_t>(fields, "saved", reader);
  record.lfBreaks = ChoiceField(fields, "line breaks", "lf", "crlf", reader);
  record.utf8 = ChoiceField(fields, "encoding", "utf-8", "windows-1252", reader);
  // The length tells a whole text from one cut short.
  const size_t length = NumberField<size_t>(fields, "length", reader);
  // Rest is everything after the blank line, so both a shorter and a longer remainder fail.
  if (reader.Rest().size() != length) reader.Fail("the text is not as long as its header says");
  record.text = reader.Rest();
  return record;
}
