#pragma once

#include "analysis/LentTexts.h"
#include "ui/RichEdit.h"

// The control's text as the parser's blocks read it back: in place, so that reading one block
// never spoils the view another holds.
class ControlText : public DocumentText {
 public:
  explicit ControlText(const RichEdit& control) : control_(control) {}
  size_t Length() const override { return size_t(control_.Length()); }
  std::string_view Range(size_t start, size_t length) const override {
    return control_.RangeViewInPlace(long(start), long(length));
  }

 private:
  const RichEdit& control_;
};
