#pragma once

#include <memory>
#include <string>

#include "definition/CPrimitive.h"

// One occurrence of a primitive's name in a scanned text.
class CKeyWord {
 public:
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  // As written in the scanned text (its letter case may differ from the primitive's name).
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::shared_ptr<CPrimitive>& Primitive() const { return primitive_; }
  void SetPrimitive(std::shared_ptr<CPrimitive> primitive) { primitive_ = std::move(primitive); }
  // 1-based position in the scanned text preceded by CR LF: the text position plus 2.
  long BeginPosition() const { return beginPosition_; }
  void SetBeginPosition(long position) { beginPosition_ = position; }

  const std::string& ToString() const { return text_; }

 private:
  int index_ = 0;
  std::string text_;
  std::shared_ptr<CPrimitive> primitive_;
  long beginPosition_ = 0;
};
