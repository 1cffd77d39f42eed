#include "analysis/CBlock.h"

#include <algorithm>
#include <stdexcept>

#include "analysis/CParser.h"
#include "analysis/LentTexts.h"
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

 private:
  std::string_view line_;
  size_t at_ = 0;
};

}  // namespace

CBlock::~CBlock() {
  EndLoan();
}

std::string_view CBlock::Text() {
  if (IsBlankText(StoredText())) {
    std::string made = TemplateText();
    if (!made.empty()) {
      KeepValues();
      StoreText(std::move(made));
    }
  }
  return StoredText();
}

std::string_view CBlock::StoredText() const {
  if (lender_) return lender_->TextOf(*this);
  return ownText_ ? std::string_view(*ownText_) : std::string_view();
}

void CBlock::SetText(std::string text) {
  ReplaceText([&] { StoreText(std::move(text)); });
}

void CBlock::LendText(LentTexts& lender, size_t start, size_t length) {
  ReplaceText([&] {
    NoteNewText(lender.Document().Range(start, length));
    EndLoan();
    ownText_.reset();
    lender.Lend(*this, start, length);
  });
}

// Stores a new text (`store`), then makes Values follow it and records its brace problems.
template <typename Store>
void CBlock::ReplaceText(Store store) {
  const bool readsValues = Primitive() != nullptr;
  if (!readsValues) KeepValues();
  store();
  if (readsValues) ReadValuesAgain();
  problems_ = 0;
  const std::string_view stored = StoredText();
  const auto opening = std::count(stored.begin(), stored.end(), '{');
  const auto closing = std::count(stored.begin(), stored.end(), '}');
  if (opening != closing) AddError(closing < opening ? kProblemExtraOpening : kProblemExtraClosing);
}

// The parser's index of first lines follows a change of the first line.
void CBlock::NoteNewText(std::string_view text) {
  if (parent_ && FirstLineOf(text) != BeginSignature()) parent_->NoteSignatureChange();
}

void CBlock::StoreText(std::string text) {
  NoteNewText(text);
  EndLoan();
  ownText_ = text.empty() ? nullptr : std::make_unique<std::string>(std::move(text));
}

void CBlock::EndLoan() {
  if (!lender_) return;
  lender_->GiveBack(*this);
  lender_ = nullptr;
}

void CBlock::KeepLentText(std::string_view text) {
  ownText_ = std::make_unique<std::string>(text);
  lender_ = nullptr;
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
  const CList::Pointer item = Values().Item(label);
  if (!item) throw std::out_of_range("The block has no value named " + label);
  item->SetValue(value);
  const std::shared_ptr<CPrimitive> primitive = Primitive();
  if (!primitive) return;
  std::string line = BuildFirstLine(*primitive);
  const std::string_view text = StoredText();
  const size_t cr = text.find('\r');
  if (cr != std::string_view::npos) line += text.substr(cr);
  StoreText(std::move(line));
}

std::string CBlock::BuildFirstLine(const CPrimitive& primitive) {
  for (const auto& item : Values())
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
  // The tree names every block: the first word is read without building the whole list.
  if (valuesUnread_) {
    const std::shared_ptr<CPrimitive> primitive = Primitive();
    if (!primitive || primitive->Parameters().Count() == 0) return std::string();
    return ParameterWords(BeginSignature()).Next();
  }
  const CList::Pointer first = values_ ? values_->GetItemAtIndex(1) : nullptr;
  return first ? first->Value() : std::string();
}
