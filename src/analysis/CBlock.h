#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "definition/CList.h"
#include "definition/CPrimitive.h"
#include "definition/CStructure.h"

class CParser;

// Problem codes of a block.
enum BlockProblem : int {
  kProblemNoEndMarker = 1,   // the block runs to the end of the text
  kProblemExtraClosing = 2,  // more "}" than "{"
  kProblemExtraOpening = 3,  // more "{" than "}"
};

// One occurrence of a structure in a script (or a single primitive's line), from the first
// character of its begin marker to the last character of its end marker. Blocks carry no
// position: they are found again in the text by their first line (BeginSignature). The words
// of the first line are kept as Values, one per parameter of the block's primitive.
class CBlock {
 public:
  // The stored text; a blank one is first replaced by a template of the block's markers
  // (or its primitive's name), see TemplateText.
  const std::string& Text();
  // Stores the text, reads Values from its first line and records brace problems.
  void SetText(std::string text);

  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  // The parser whose definition gives the markers of a template text.
  void SetParent(CParser* parent) { parent_ = parent; }

  const std::shared_ptr<CStructure>& Structure() const { return structure_; }
  // Clears the block's own primitive; Values are read again when the structure has one.
  void SetStructure(std::shared_ptr<CStructure> structure);
  // The structure's primitive, else the block's own primitive, else none.
  std::shared_ptr<CPrimitive> Primitive() const;
  // Clears the structure; Values are read again when the primitive is set.
  void SetPrimitive(std::shared_ptr<CPrimitive> primitive);

  const CList& Values() const { return values_; }
  CList& Values() { return values_; }

  // The stored text's first line with the CR that ends it (the whole text without CR LF).
  std::string_view BeginSignature() const {
    return std::string_view(text_).substr(0, signatureLength_);
  }
  // The stored text's last line with the CR before it.
  std::string EndSignature() const;

  // Changes one value (the label must exist: std::out_of_range otherwise) and rewrites the
  // first line from the primitive's name and the values.
  void SetValue(const std::string& label, const std::string& value);

  void AddError(int code);
  // The problem codes joined with ", "; empty for a block without problems.
  std::string ErrorString() const;

  // The first value: the name under which the object tree shows the block.
  std::string ToString() const;

 private:
  void StoreText(std::string text);
  void ReadValues();
  std::string TemplateText() const;
  std::string BuildFirstLine(const CPrimitive& primitive);

  std::string text_;
  size_t signatureLength_ = 0;
  std::vector<int> problems_;  // the error list after its first entry "0", in recording order
  int index_ = 0;
  CParser* parent_ = nullptr;
  std::shared_ptr<CStructure> structure_;
  std::shared_ptr<CPrimitive> primitive_;
  CList values_;
};
