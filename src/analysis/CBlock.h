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
// character of its begin marker to the last character of its end marker. The words of the
// first line are kept as Values, one per parameter of the block's primitive.
//
// A block found in a document is placed: its parser knows where it lies, and its text is the
// document's text there (a view, valid until the document next changes). A block made
// elsewhere (a template of the insertion windows) holds its own text.
//
// A parse makes one block per structure in the script, tens of thousands for a large one, and
// few of them are ever asked for their Values: those are read from the first line when first
// asked for, and the block itself stays small.
class CBlock {
 public:
  CBlock() = default;

  // The text; a blank own text is first replaced by a template of the block's markers (or
  // its primitive's name), see TemplateText.
  std::string_view Text();
  // Stores an own text, makes Values follow its first line and records brace problems. A
  // placed block changes only with its document: setting its text throws std::logic_error.
  void SetText(std::string text);
  bool IsPlaced() const { return rank_ != kUnplaced; }

  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  // The parser whose definition gives the markers of a template text.
  void SetParent(CParser* parent) { parent_ = parent; }

  std::shared_ptr<CStructure> Structure() const;
  // Clears the block's own primitive; Values follow the first line when the structure has
  // a primitive, else they stay as they are.
  void SetStructure(std::shared_ptr<CStructure> structure);
  // The structure's primitive, else the block's own primitive, else none.
  std::shared_ptr<CPrimitive> Primitive() const;
  // Clears the structure; Values follow the first line when the primitive is not null.
  void SetPrimitive(std::shared_ptr<CPrimitive> primitive);

  // One item per parameter of the primitive, with the word of the first line. The list is
  // the block's own from its first reading: changes to it last until the next write of the
  // text, structure or primitive reads the first line again.
  const CList& Values() const { return ReadValues(); }
  CList& Values() { return ReadValues(); }

  // The stored text's first line with the CR that ends it (the whole text without CR LF).
  std::string_view BeginSignature() const;
  // The stored text's last line with the CR before it.
  std::string EndSignature() const;

  // Changes one value (the label must exist: std::out_of_range otherwise) and rewrites the
  // first line from the primitive's name and the values.
  void SetValue(const std::string& label, const std::string& value);

  // Records one of the BlockProblem codes; other codes are not recorded.
  void AddError(int code);
  // The problem codes in ascending order joined with ", "; empty for a block without
  // problems.
  std::string ErrorString() const;

  // The name under which the tree shows the block: the value of its first parameter that is
  // not a choice list, with the choices before it in brackets ("LIZTROOP (enemy)"); the first
  // value when there is no such parameter or it is empty. Where that value is a bare number
  // or empty, the first line's values ("1660 PROJ_WORKSLIKE 2", "0 AUTO AIMING"); a line
  // whose one parameter is a list of values (gamestartup), its structure's name.
  std::string ToString() const;

 private:
  friend class CParser;
  static constexpr size_t kUnplaced = static_cast<size_t>(-1);

  std::string_view StoredText() const;
  void RequireOwnText() const;
  void StoreText(std::string text);
  // Braces are counted outside comments and quoted text: `unbalanced` is the count of "{"
  // less the count of "}".
  void NoteBraces(long unbalanced);
  void SetLink(std::shared_ptr<void> link, bool isStructure, bool readsValues);
  void KeepValues();
  void ReadValuesAgain();
  CList& ReadValues() const;
  std::vector<std::string> ValueWords() const;
  // The value ToString starts from.
  std::string NameValue() const;
  std::string TemplateText() const;
  std::string BuildFirstLine(const CPrimitive& primitive);

  // An own text (null when empty), unless the block is placed.
  std::unique_ptr<std::string> ownText_;
  // The structure, or the own primitive: setting one clears the other, so one link and a
  // flag hold either.
  std::shared_ptr<void> link_;
  // Null until Values are first read.
  mutable std::unique_ptr<CList> values_;
  CParser* parent_ = nullptr;
  size_t rank_ = kUnplaced;  // in the parser's text order, while placed
  int index_ = 0;
  uint8_t problems_ = 0;  // bit n set: problem code n recorded
  bool linkIsStructure_ = false;
  // Values are still to be read from the first line, as the last write of the text,
  // structure or primitive asked for.
  mutable bool valuesUnread_ = false;
};
