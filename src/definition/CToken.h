#pragma once

#include <memory>
#include <string>

#include "definition/CStructure.h"

// TokenType codes.
enum TokenKind : int {
  kTokenBegin = 0,
  kTokenEnd = 1,
};

// One marker text of a structure: a begin or an end marker.
class CToken {
 public:
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int TokenType() const { return tokenType_; }
  void SetTokenType(int tokenType) { tokenType_ = tokenType; }
  bool IsCaseSensitive() const { return isCaseSensitive_; }
  void SetIsCaseSensitive(bool value) { isCaseSensitive_ = value; }
  // The marker must stand at the start of a line (only spaces, TABs and LFs before it).
  bool BeginsOnNewLine() const { return beginsOnNewLine_; }
  void SetBeginsOnNewLine(bool value) { beginsOnNewLine_ = value; }
  bool IsInsideStructure() const { return isInsideStructure_; }
  void SetIsInsideStructure(bool value) { isInsideStructure_ = value; }
  // May be empty: a marker that belongs to no structure.
  const std::shared_ptr<CStructure>& Structure() const { return structure_; }
  void SetStructure(std::shared_ptr<CStructure> structure) { structure_ = std::move(structure); }

  const std::string& ToString() const { return text_; }

 private:
  int index_ = 0;
  std::string text_;
  int tokenType_ = kTokenBegin;
  bool isCaseSensitive_ = false;
  bool beginsOnNewLine_ = false;
  bool isInsideStructure_ = false;
  std::shared_ptr<CStructure> structure_;
};
