#pragma once

#include <cstdint>
#include <string>

// A fill-in field of a snippet: its placeholder in the body is "<" + FieldName + ">" (letter
// case ignored). The data type is a number kept with the field for the user; it has no other
// effect.
class CSnippetField {
 public:
  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(std::string name) { fieldName_ = std::move(name); }
  int16_t DataType() const { return dataType_; }
  void SetDataType(int16_t type) { dataType_ = type; }
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  std::string ToString() const { return fieldName_; }

 private:
  std::string fieldName_;
  int16_t dataType_ = 0;
  int index_ = 0;
};
