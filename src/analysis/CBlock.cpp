#include "analysis/CBlock.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "analysis/CParser.h"
#include "analysis/ModString.h"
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

// The words of a first line, one after the other: TABs count as spaces, CRs are dropped,
// every single space separates two words (so two spaces in a row give an empty word).
class FirstLineWords {
 public:
  explicit FirstLineWords(std::string_view line) : line_(line) {}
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

 private:
  std::string_view line_;
  size_t at_ = 0;
};

}  // namespace

const std::string& CBlock::Text() {
  if (IsBlankText(text_)) {
    std::string made = TemplateText();
    if (!made.empty()) StoreText(std::move(made));
  }
  return text_;
}

void CBlock::SetText(std::string text) {
  StoreText(std::move(text));
  problems_.clear();
  if (Primitive()) ReadValues();
  const auto opening = std::count(text_.begin(), text_.end(), '{');
  const auto closing = std::count(text_.begin(), text_.end(), '}');
  if (opening != closing) AddError(closing < opening ? kProblemExtraOpening : kProblemExtraClosing);
}

void CBlock::StoreText(std::string text) {
  const size_t crlf = text.find("\r\n");
  const size_t length = crlf == std::string::npos ? text.size() : crlf + 1;
  if (std::string_view(text).substr(0, length) != BeginSignature())
    if (parent_) parent_->NoteSignatureChange();
  text_ = std::move(text);
  signatureLength_ = length;
}

void CBlock::SetStructure(std::shared_ptr<CStructure> structure) {
  primitive_.reset();
  structure_ = std::move(structure);
  if (structure_ && structure_->Primitive()) ReadValues();
}

std::shared_ptr<CPrimitive> CBlock::Primitive() const {
  if (structure_ && structure_->Primitive()) return structure_->Primitive();
  return primitive_;
}

void CBlock::SetPrimitive(std::shared_ptr<CPrimitive> primitive) {
  structure_.reset();
  primitive_ = std::move(primitive);
  if (primitive_) ReadValues();
}

void CBlock::ReadValues() {
  const std::shared_ptr<CPrimitive> primitive = Primitive();
  FirstLineWords words(BeginSignature());
  words.Next();  // the marker itself
  values_.Clear();
  for (const auto& parameter : primitive->Parameters())
    values_.AddItem(parameter->ParameterName(), words.Next());
}

std::string CBlock::EndSignature() const {
  return LastLine(text_);
}

void CBlock::SetValue(const std::string& label, const std::string& value) {
  const CList::Pointer item = values_.Item(label);
  if (!item) throw std::out_of_range("The block has no value named " + label);
  item->SetValue(value);
  const std::shared_ptr<CPrimitive> primitive = Primitive();
  if (!primitive) return;
  std::string line = BuildFirstLine(*primitive);
  const size_t cr = text_.find('\r');
  if (cr != std::string::npos) line += text_.substr(cr);
  StoreText(std::move(line));
}

std::string CBlock::BuildFirstLine(const CPrimitive& primitive) {
  for (const auto& item : values_)
    for (const auto& parameter : primitive.Parameters())
      if (parameter->ParameterName() == item->Label()) parameter->SetValue(item->Value());
  std::string line = LowerCase(primitive.PrimitiveName()) + " ";
  for (const auto& parameter : primitive.Parameters()) {
    const std::string& value = parameter->Value();
    line += value;
    if (!IsBlankText(value)) line += ' ';
  }
  return line;
}

std::string CBlock::TemplateText() const {
  if (!structure_) {
    const std::shared_ptr<CPrimitive> primitive = Primitive();
    return primitive ? primitive->PrimitiveName() : std::string();
  }
  if (!parent_ || !parent_->Definition()) return std::string();
  std::string begin, end;
  for (const auto& token : parent_->Definition()->Tokens()) {
    if (!token->Structure() || token->Structure()->StructureName() != structure_->StructureName())
      continue;
    if (token->TokenType() == kTokenBegin) begin += token->Text();
    if (token->TokenType() == kTokenEnd)
      end += (token->BeginsOnNewLine() ? "\r\n" : "") + token->Text() + "\r\n";
  }
  return begin + end;
}

void CBlock::AddError(int code) {
  if (code != 0 && std::find(problems_.begin(), problems_.end(), code) == problems_.end())
    problems_.push_back(code);
}

std::string CBlock::ErrorString() const {
  // In ascending order: a block without end marker and with an open brace reads "1, 3"
  // although its brace problem is recorded first.
  // Entries holding the digit 0 are not shown (the list's first entry is "0").
  std::vector<int> shown;
  std::copy_if(problems_.begin(), problems_.end(), std::back_inserter(shown),
               [](int code) { return std::to_string(code).find('0') == std::string::npos; });
  std::sort(shown.begin(), shown.end());
  std::string joined;
  for (int code : shown)
    joined += (joined.empty() ? "" : ", ") + std::to_string(code);
  return joined;
}

std::string CBlock::ToString() const {
  const CList::Pointer first = values_.GetItemAtIndex(1);
  return first ? first->Value() : std::string();
}
