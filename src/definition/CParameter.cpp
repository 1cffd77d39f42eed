/*
 * Works out a parameter's fallback value and keeps a choice parameter's List in step with its
 * data. Value() stores the default lazily, taking it from data_ according to DataType: text as it
 * is, number and flag from tags, and choice from its first value field.
 */
#include "definition/CParameter.h"

#include "core/ModString.h"
#include "core/ModTag.h"

namespace {

const char kEmptyMarker[] = "[empty]";

std::string TagOr(const std::string& tagList, const std::string& tag, const char* fallback) {
  std::string value = GetTag(tagList, tag);
  return value.empty() ? fallback : value;
}

// The second TAB-separated field, or the first when there is only one.
std::string FirstChoiceValue(const std::string& data) {
  const size_t tab = data.find('\t');
  if (tab == std::string::npos) return data;
  const size_t next = data.find('\t', tab + 1);
  // "a\tA\tb" gives "A", "a\tA" gives "A", and "a" gives "a".
  return data.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1);
}

}  // namespace

void CParameter::SetData(std::string data) {
  data_ = std::move(data);
  if (dataType_ == kTypeChoice) {
    // A fresh CList drops the old items. For other types the List is left as it was.
    list_ = CList();
    list_.ProcessString(data_);
  }
}

const std::string& CParameter::Value() {
  // An optional parameter keeps its blank value and gets no default.
  if (!isOptional_ && IsBlankText(value_)) value_ = DefaultValue();
  return value_;
}

std::string CParameter::DefaultValue() const {
  switch (dataType_) {
    case kTypeText:
      return IsBlankText(data_) ? kEmptyMarker : data_;
    case kTypeNumber:
      return TagOr(data_, "min", "0");
    case kTypeFlag:
      return TagOr(data_, "no", "no");
    case kTypeChoice:
      return data_.empty() ? kEmptyMarker : FirstChoiceValue(data_);
    default:
      return std::string();
  }
}

std::string CParameter::ToString() const {
  return isOptional_ ? "[" + name_ + "]" : name_;
}
