#pragma once

#include <string>

#include "definition/CList.h"

// DataType codes of a parameter.
enum ParameterType : int {
  kTypeText = 0,
  kTypeNumber = 1,
  kTypeFlag = 2,
  kTypeChoice = 3,
};

// One parameter of a primitive: its kind of value and the data describing allowed values.
class CParameter {
 public:
  const std::string& ParameterName() const { return name_; }
  void SetParameterName(std::string name) { name_ = std::move(name); }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }
  int DataType() const { return dataType_; }
  void SetDataType(int dataType) { dataType_ = dataType; }
  // A negative number means no value builder.
  int Builder() const { return builder_; }
  void SetBuilder(int builder) { builder_ = builder; }
  bool IsOptional() const { return isOptional_; }
  void SetIsOptional(bool isOptional) { isOptional_ = isOptional; }
  bool HasSpaces() const { return hasSpaces_; }
  void SetHasSpaces(bool hasSpaces) { hasSpaces_ = hasSpaces; }
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  const std::string& Data() const { return data_; }
  // Stores the text; a choice parameter (DataType already 3) also rebuilds List from it.
  void SetData(std::string data);

  // The working value; when it is blank and the parameter is not optional, the default of
  // its DataType is stored and returned (and sticks until SetValue).
  const std::string& Value();
  void SetValue(std::string value) { value_ = std::move(value); }

  const CList& List() const { return list_; }
  CList& List() { return list_; }

  // The name, in square brackets when optional.
  std::string ToString() const;

 private:
  std::string DefaultValue() const;

  std::string name_;
  std::string description_;
  int dataType_ = kTypeText;
  int builder_ = -1;
  bool isOptional_ = false;
  bool hasSpaces_ = false;
  int index_ = 0;
  std::string data_;
  std::string value_;
  CList list_;
};
