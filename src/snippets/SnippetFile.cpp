#include "snippets/SnippetFile.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

#include "core/LineBreaks.h"
#include "core/ModMain.h"
#include "core/ModString.h"
#include "definition/BinaryFile.h"
#include "snippets/CSnippet.h"

namespace {

const std::string kSnippetOpener = "/** snippet";
const std::string kFieldOpener = "/** field";
const std::string kCloser = "*/";

// The line without the blanks, TABs and lone CRs around it. A body's last line loses its CRs
// when written, so a line reads as a comment line or not whatever CRs it ends with.
std::string TrimLine(const std::string& line) {
  const size_t begin = line.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return std::string();
  return line.substr(begin, line.find_last_not_of(" \t\r") + 1 - begin);
}

// A leading comment line: the text between its opener and its closing "*/", trimmed of
// spaces, when the line is made of nothing else (blanks aside).
std::optional<std::string> CommentInner(const std::string& line, const std::string& opener) {
  const std::string trimmed = TrimLine(line);
  if (trimmed.size() < opener.size() + kCloser.size()) return std::nullopt;
  if (!EqualIgnoringCase(trimmed.substr(0, opener.size()), opener)) return std::nullopt;
  const size_t closer = trimmed.find(kCloser, opener.size());
  if (closer != trimmed.size() - kCloser.size()) return std::nullopt;
  return TrimSpaces(trimmed.substr(opener.size(), closer - opener.size()));
}

// The value of the comment's item that begins with "[tag]=" (blanks before it aside); the empty
// text when there is none. Items are separated by commas, so a value runs to the next comma;
// only an item's beginning names its tag, so a label may hold "[category]=" and still read
// back as it was written.
std::string TagValue(const std::string& inner, const std::string& tag) {
  const std::string start = "[" + tag + "]=";
  for (const std::string& item : SplitText(inner, ',')) {
    const size_t begin = item.find_first_not_of(' ');
    if (begin != std::string::npos && item.compare(begin, start.size(), start) == 0)
      return item.substr(begin + start.size());
  }
  return std::string();
}

[[noreturn]] void Damaged(const std::string& fileName, const std::string& problem) {
  throw FileError(fileName + ": not a snippet file: " + problem);
}

// Reads lines one at a time, each without its CR LF.
class LineReader {
 public:
  explicit LineReader(const std::string& text) : text_(text) {}
  // The next line, or nothing at the end of the text; Take() moves past it and its break.
  std::optional<std::string> Peek() const {
    if (position_ >= text_.size()) return std::nullopt;
    return text_.substr(position_, LineEnd() - position_);
  }
  void Take() {
    const size_t end = LineEnd();
    position_ = end < text_.size() ? end + 2 : end;
  }
  std::string Rest() const { return text_.substr(std::min(position_, text_.size())); }

 private:
  size_t LineEnd() const {
    const size_t end = text_.find("\r\n", position_);
    return end == std::string::npos ? text_.size() : end;
  }
  const std::string& text_;
  size_t position_ = 0;
};

}  // namespace

std::string ReadSnippetFile(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxSnippetFileSize)
    throw FileError(path + ": not a snippet file: " + std::to_string(size) +
                    " bytes long, more than a snippet file may hold (" +
                    std::to_string(kMaxSnippetFileSize) + ")");
  return ReadWholeFile(path);
}

void ReadSnippetText(const std::string& bytes, const std::string& fileName, CSnippet& snippet) {
  if (bytes.size() > kMaxSnippetFileSize) Damaged(fileName, "too long");
  const std::string text = WithCrLf(bytes);
  LineReader lines(text);
  const std::optional<std::string> first = lines.Peek();
  const std::optional<std::string> header =
      first ? CommentInner(*first, kSnippetOpener) : std::nullopt;
  if (!header) Damaged(fileName, "the first line is not a \"/** snippet ... */\" header");
  lines.Take();
  snippet.SetLabel(TagValue(*header, "label"));
  // The category is written last, right before " */": trailing blanks could not come back.
  std::string category = TagValue(*header, "category");
  category.erase(category.find_last_not_of(' ') + 1);
  snippet.SetCategory(std::move(category));

  snippet.Fields().Clear();
  while (const std::optional<std::string> line = lines.Peek()) {
    const std::optional<std::string> field = CommentInner(*line, kFieldOpener);
    if (!field) break;
    std::string name = TagValue(*field, "fieldname");
    if (IsBlankText(name)) Damaged(fileName, "a field line without a name: " + *line);
    snippet.AddField(std::move(name), SnippetDataType(TagValue(*field, "datatype")));
    lines.Take();
  }
  snippet.SetText(lines.Rest());
}

std::string WriteSnippetText(const CSnippet& snippet) {
  std::string text = kSnippetOpener + " [label]=" + snippet.Label() +
                     ", [category]=" + snippet.Category() + " */\r\n";
  for (const auto& field : snippet.Fields())
    text += kFieldOpener + " [fieldname]=" + field->FieldName() +
            ", [datatype]=" + std::to_string(field->DataType()) + " */\r\n";
  return text + StoredBody(snippet.Text());
}

std::string StoredBody(const std::string& text) {
  const size_t length = static_cast<size_t>(LengthWithoutTrailingBreaks(text));
  return length == 0 ? std::string() : text.substr(0, length) + "\r\n";
}

bool BodyStartsWithFieldLine(const std::string& text) {
  return CommentInner(text.substr(0, text.find("\r\n")), kFieldOpener).has_value();
}

int16_t SnippetDataType(const std::string& text) {
  const std::optional<double> value = NumericValue(text);
  // Rounding may still carry 32767.5 past the range.
  if (!value || *value < std::numeric_limits<int16_t>::min() ||
      *value >= std::numeric_limits<int16_t>::max() + 0.5)
    return 0;
  return static_cast<int16_t>(ToInteger(text));
}

std::string SnippetNameProblem(const std::string& name) {
  if (name.find(',') != std::string::npos) return "It may not hold a comma (\",\").";
  if (name.find(kCloser) != std::string::npos) return "It may not hold \"*/\".";
  if (name.find_first_of("\r\n") != std::string::npos) return "It may not hold a line break.";
  return std::string();
}
