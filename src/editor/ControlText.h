#pragma once

#include "analysis/DocumentText.h"
#include "ui/RichEdit.h"

// The control's text as the parser reads it: in ranges, which leave Scintilla's gap where it
// is unless they straddle it.
class ControlText : public DocumentText {
 public:
  explicit ControlText(const RichEdit& control) : control_(control) {}
  size_t Length() const override { return size_t(control_.Length()); }
  std::string_view Range(size_t start, size_t length) const override {
    return control_.RangeView(long(start), long(length));
  }

 private:
  const RichEdit& control_;
};
