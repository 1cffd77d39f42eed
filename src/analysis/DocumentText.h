#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A document's text as the model reads it: in stretches, so that work near one place never
// needs the whole of a large text. A view stays valid until the text changes or the next
// Range call.
class DocumentText {
 public:
  virtual ~DocumentText() = default;
  virtual size_t Length() const = 0;
  // The bytes of [start, start + length), clipped to the text.
  virtual std::string_view Range(size_t start, size_t length) const = 0;

  std::string_view All() const { return Range(0, Length()); }
};

// A text someone else holds, read as a document (valid while that text is).
class ViewText : public DocumentText {
 public:
  explicit ViewText(std::string_view text) : text_(text) {}
  size_t Length() const override { return text_.size(); }
  std::string_view Range(size_t start, size_t length) const override {
    return start >= text_.size() ? text_.substr(text_.size()) : text_.substr(start, length);
  }

 private:
  std::string_view text_;
};

// A text held in a string: a parser's own document when no editor lends it one.
class StringText : public DocumentText {
 public:
  StringText() = default;
  explicit StringText(std::string text) : text_(std::move(text)) {}

  size_t Length() const override { return text_.size(); }
  std::string_view Range(size_t start, size_t length) const override {
    const std::string_view all(text_);
    return start >= all.size() ? all.substr(all.size()) : all.substr(start, length);
  }
  std::string& Text() { return text_; }

 private:
  std::string text_;
};
