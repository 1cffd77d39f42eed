#include "analysis/CBlock.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "analysis/CParser.h"
#include "analysis/ScriptLexer.h"
#include "core/ModString.h"
#include "definition/CDefinition.h"

namespace {

// The lower-case form of a Windows-1252 text (the inverse of UpperCase).
std::string LowerCase(const std::string& text) {
  std::string lower(text);
  for (char& c : lower) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
      c = static_cast<char>(u + 32);
    else if (u == 0x8A || u == 0x8C || u == 0x8E)
      c = static_cast<char>(u + 0x10);
    else if (u == 0x9F)
      c = static_cast<char>(0xFF);
  }
  return lower;
}

// The first line with the CR that ends it; the whole text when it holds no CR LF.
std::string_view FirstLineOf(std::string_view text) {
  const size_t crlf = text.find("\r\n");
  return crlf == std::string_view::npos ? text : text.substr(0, crlf + 1);
}

// A whole number written in digits, with or without a sign.
bool IsBareNumber(std::string_view word) {
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The words of a first line after its marker, up to a comment, one blank between each.
std::string LineValuesText(std::string_view line) {
  line = line.substr(0, line.find("//"));
  std::string text;
  bool marker = true;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    at = std::min(line.find_first_of(" \t\r", start), line.size());
    if (std::exchange(marker, false)) continue;
    if (!text.empty()) text += ' ';
    text.append(line.substr(start, at - start));
  }
  return text;
}

// The words of a first line after the marker, one after the other: TABs count as spaces, CRs
// are dropped, every single space separates two words (so two spaces in a row give an empty
// word).
class ParameterWords {
 public:
  explicit ParameterWords(std::string_view line) : line_(line) { Next(); }
  // The next word; the empty text once the line is used up.
  std::string Next() {
    std::string word;
    while (at_ < line_.size()) {
      const char c = line_[at_++];
      if (c == ' ' || c == '\t') return word;
      if (c != '\r') word.push_back(c);
    }
    return word;
  }
  // What follows the words read so far, without CRs: the words beyond the parameters, or a
  // comment.
  std::string Rest() const {
    std::string rest(line_.substr(std::min(at_, line_.size())));
    rest.erase(std::remove(rest.begin(), rest.end(), '\r'), rest.end());
    return rest;
  }

 private:
  std::string_view line_;
  size_t at_ = 0;
};

// The count of "{" less the count of "}" outside the text's comments and quoted text.
long UnbalancedBraces(std::string_view text) {
  ScriptLexer lexer;
  lexer.Lex(ViewText(text));
  long unbalanced = 0;
  lexer.ForEachCodeStretch(0, text.size(), [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      unbalanced += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
  });
  return unbalanced;
}

}  // namespace

std::string_view CBlock::Text() {
  if (!IsPlaced() && IsBlankText(StoredText())) {
    std::string made = TemplateText();
    if (!made.empty()) {
      KeepValues();
      StoreText(std::move(made));
    }
  }
  return StoredText();
}

std::string_view CBlock::StoredText() const {
  if (IsPlaced()) return parent_->PlacedText(*this);
  return ownText_ ? std::string_view(*ownText_) : std::string_view();
}

void CBlock::SetText(std::string text) {
  RequireOwnText();
  const bool readsValues = Primitive() != nullptr;
  if (!readsValues) KeepValues();
  StoreText(std::move(text));
  if (readsValues) ReadValuesAgain();
  problems_ = 0;
  NoteBraces(UnbalancedBraces(StoredText()));
}

void CBlock::RequireOwnText() const {
  if (IsPlaced())
    throw std::logic_error("A block in a document changes only with the document's text");
}

void CBlock::NoteBraces(long unbalanced) {
  if (unbalanced != 0) AddError(unbalanced > 0 ? kProblemExtraOpening : kProblemExtraClosing);
}

void CBlock::StoreText(std::string text) {
  ownText_ = text.empty() ? nullptr : std::make_unique<std::string>(std::move(text));
}

std::shared_ptr<CStructure> CBlock::Structure() const {
  return linkIsStructure_ ? std::static_pointer_cast<CStructure>(link_) : nullptr;
}

void CBlock::SetStructure(std::shared_ptr<CStructure> structure) {
  const bool readsValues = structure && structure->Primitive();
  SetLink(std::move(structure), true, readsValues);
}

std::shared_ptr<CPrimitive> CBlock::Primitive() const {
  if (!linkIsStructure_) return std::static_pointer_cast<CPrimitive>(link_);
  return link_ ? static_cast<const CStructure*>(link_.get())->Primitive() : nullptr;
}

void CBlock::SetPrimitive(std::shared_ptr<CPrimitive> primitive) {
  const bool readsValues = primitive != nullptr;
  SetLink(std::move(primitive), false, readsValues);
}

void CBlock::SetLink(std::shared_ptr<void> link, bool isStructure, bool readsValues) {
  if (!readsValues) KeepValues();
  link_ = std::move(link);
  linkIsStructure_ = isStructure;
  if (readsValues) ReadValuesAgain();
}

// Before the first line or the primitive changes without the values being read again: values
// still to be read are read from the state they belong to.
void CBlock::KeepValues() {
  if (valuesUnread_) ReadValues();
}

// After the first line or the primitive changed: the values are to be read from the new
// state. A list already handed out is refilled at once, for those who hold it.
void CBlock::ReadValuesAgain() {
  valuesUnread_ = true;
  if (values_) ReadValues();
}

CList& CBlock::ReadValues() const {
  if (!values_) values_ = std::make_unique<CList>();
  if (valuesUnread_) {
    valuesUnread_ = false;
    values_->Clear();
    // A structure may have lost its primitive since: then there is nothing to read.
    if (const std::shared_ptr<CPrimitive> primitive = Primitive()) {
      ParameterWords words(BeginSignature());
      for (const auto& parameter : primitive->Parameters())
        values_->AddItem(parameter->ParameterName(), words.Next());
    }
  }
  return *values_;
}

std::string_view CBlock::BeginSignature() const {
  return FirstLineOf(StoredText());
}

std::string CBlock::EndSignature() const {
  return LastLine(StoredText());
}

void CBlock::SetValue(const std::string& label, const std::string& value) {
  RequireOwnText();
  const CList::Pointer item = Values().Item(label);
  if (!item) throw std::out_of_range("The block has no value named " + label);
  item->SetValue(value);
  const std::shared_ptr<CPrimitive> primitive = Primitive();
  if (!primitive) return;
  // Words the parameters do not take (more flags, a comment) stay at the line's end.
  ParameterWords oldWords(BeginSignature());
  for (size_t k = 0; k < size_t(primitive->Parameters().Count()); ++k)
    oldWords.Next();
  const std::string rest = oldWords.Rest();
  std::string line = BuildFirstLine(*primitive) + (rest.empty() ? "" : " " + rest);
  const std::string_view text = StoredText();
  const size_t cr = text.find('\r');
  if (cr != std::string_view::npos) line += text.substr(cr);
  StoreText(std::move(line));
}

std::string CBlock::BuildFirstLine(const CPrimitive& primitive) {
  for (const auto& item : Values())
    for (const auto& parameter : primitive.Parameters())
      if (parameter->ParameterName() == item->Label()) parameter->SetValue(item->Value());
  // One blank before each value, none after the last: a line ends with its last word.
  std::string line = LowerCase(primitive.PrimitiveName());
  for (const auto& parameter : primitive.Parameters()) {
    const std::string& value = parameter->Value();
    if (!IsBlankText(value)) line += ' ' + value;
  }
  return line;
}

std::string CBlock::TemplateText() const {
  const std::shared_ptr<CStructure> structure = Structure();
  if (!structure) {
    const std::shared_ptr<CPrimitive> primitive = Primitive();
    return primitive ? primitive->PrimitiveName() : std::string();
  }
  if (!parent_ || !parent_->Definition()) return std::string();
  std::string begin, end;
  for (const auto& token : parent_->Definition()->Tokens()) {
    if (!token->Structure() || token->Structure()->StructureName() != structure->StructureName())
      continue;
    if (token->TokenType() == kTokenBegin) begin += token->Text();
    if (token->TokenType() == kTokenEnd)
      end += (token->BeginsOnNewLine() ? "\r\n" : "") + token->Text() + "\r\n";
  }
  return begin + end;
}

void CBlock::AddError(int code) {
  if (code >= kProblemNoEndMarker && code <= kProblemExtraOpening) problems_ |= 1u << code;
}

std::string CBlock::ErrorString() const {
  // In ascending order: a block without end marker and with an open brace reads "1, 3"
  // although its brace problem is recorded first.
  std::string joined;
  for (int code = kProblemNoEndMarker; code <= kProblemExtraOpening; ++code)
    if (problems_ & (1u << code)) joined += (joined.empty() ? "" : ", ") + std::to_string(code);
  return joined;
}

std::string CBlock::ToString() const {
  const std::shared_ptr<CPrimitive> primitive = Primitive();
  const std::shared_ptr<CStructure> structure = Structure();
  // A line that hands over one list of values (gamestartup) is named by what it is.
  if (primitive && structure && primitive->Parameters().Count() == 1 &&
      primitive->Parameters().Item(1)->HasSpaces())
    return structure->StructureName();
  const std::string name = NameValue();
  // A number alone says nothing (the same tile on every line of a defineprojectile, a quote's
  // number): the line's values say what it defines.
  if (name.empty() || IsBareNumber(name)) return LineValuesText(BeginSignature());
  return name;
}

std::string CBlock::NameValue() const {
  const std::vector<std::string> words = ValueWords();
  const std::shared_ptr<CPrimitive> primitive = Primitive();
  if (primitive) {
    std::string choices;
    size_t k = 0;
    for (const auto& parameter : primitive->Parameters()) {
      if (k >= words.size()) break;
      const std::string& word = words[k++];
      if (parameter->DataType() != kTypeChoice) {
        if (word.empty()) break;
        return choices.empty() ? word : word + " (" + choices + ")";
      }
      if (!word.empty()) choices += (choices.empty() ? "" : ", ") + word;
    }
  }
  return words.empty() ? std::string() : words.front();
}

// The values in order: the list's when it was read (it may have been changed since, or kept
// from a primitive the block no longer has), else the words of the first line.
std::vector<std::string> CBlock::ValueWords() const {
  std::vector<std::string> words;
  if (!valuesUnread_ && values_) {
    for (const auto& item : *values_)
      words.push_back(item->Value());
    return words;
  }
  const std::shared_ptr<CPrimitive> primitive = Primitive();
  const size_t count = primitive ? size_t(primitive->Parameters().Count()) : 0;
  if (count == 0) return words;
  ParameterWords line(BeginSignature());
  while (words.size() < count)
    words.push_back(line.Next());
  return words;
}
