#pragma once

#include <memory>
#include <string>
#include <vector>

// One label/value pair of a CList.
class CListItem {
 public:
  CListItem() = default;
  CListItem(std::string label, std::string value)
      : label_(std::move(label)), value_(std::move(value)) {}

  const std::string& Label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& Value() const { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }
  const std::string& ToString() const { return value_; }

 private:
  std::string label_;
  std::string value_;
};

// An ordered list of label/value pairs with a one-line text form: label TAB value TAB for
// every item. Labels are matched exactly; positions are 1-based.
class CList {
 public:
  using Pointer = std::shared_ptr<CListItem>;

  void AddItem(std::string label, std::string value);
  int Count() const { return static_cast<int>(items_.size()); }

  // The first item with that label, or nullptr.
  Pointer Item(const std::string& label) const;
  bool HasItem(const std::string& label) const { return Item(label) != nullptr; }
  // The first item with that value, or nullptr.
  Pointer FindValue(const std::string& value) const;
  // The item at a 1-based position, or nullptr outside 1..Count().
  Pointer GetItemAtIndex(int position) const;

  // Removes the first item with that label, if any.
  void Delete(const std::string& label);
  // Exchanges the label and value of the first item with that label with its neighbour's
  // (the item objects stay in place); false when nothing moved.
  bool Move(const std::string& label, bool towardsStart);
  void Clear() { items_.clear(); }

  std::string GenerateString() const;
  // Replaces the items by those of a text form; a text without its final TAB loses the last
  // value, as the form's readers always did.
  void ProcessString(const std::string& text);

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<Pointer>::const_iterator FindLabel(const std::string& label) const;

  std::vector<Pointer> items_;
};
