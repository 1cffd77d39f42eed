#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CBlock;

// A document's text as blocks read it back. A view stays valid until the document next
// changes; reading through this interface never spoils views taken before.
class DocumentText {
 public:
  virtual ~DocumentText() = default;
  virtual size_t Length() const = 0;
  virtual std::string_view Range(size_t start, size_t length) const = 0;
};

// Stretches of a document lent to blocks in place of copies: the blocks of a parse cover
// nearly the whole script, and holding their texts apart would hold a large script twice.
//
// The document reports each change before it happens (DocumentChanging): blocks whose stretch
// the change touches take a copy of it then, and the stretches after it move with the text.
// A loan ends when the block's text is set again, when the block goes, or when the lender
// goes (every block still lent to takes a copy).
//
// Stretches are kept in text order. The move that a change gives every stretch after it is
// kept as a step (the stretches from one index on are off by an amount) that the next change
// carries from its index to the new one: typing at one place moves no stretch per key.
class LentTexts {
 public:
  // Longer stretches are not lent: finding the stretches a change falls into looks back
  // over the stretches that begin up to this far before it.
  static constexpr size_t kLongestLoan = size_t(1) << 20;

  explicit LentTexts(const DocumentText& document) : document_(document) {}
  ~LentTexts();
  LentTexts(const LentTexts&) = delete;
  LentTexts& operator=(const LentTexts&) = delete;

  const DocumentText& Document() const { return document_; }
  // Whether the stretch may be lent: not empty, not longer than kLongestLoan, and within the
  // first 4 GB of the document.
  bool CanLend(size_t start, size_t length) const;

  // Called by CBlock::LendText, which ends the block's old loan first.
  void Lend(CBlock& block, size_t start, size_t length);
  // Called by a lent block whose text is set again or that goes.
  void GiveBack(const CBlock& block);
  std::string_view TextOf(const CBlock& block) const;

  // Before the document replaces `removed` characters at `position` by `inserted` ones.
  void DocumentChanging(size_t position, size_t removed, size_t inserted);
  // Every block lent to takes a copy: the document goes, or its text is replaced whole
  // without DocumentChanging.
  void CallInAll();

  size_t LoanCount() const { return loans_.size() - givenBack_; }

 private:
  struct Loan {
    uint32_t start;  // stored; see StartOf
    uint32_t length;
    CBlock* block;  // null once given back or called in
  };

  uint64_t StartOf(size_t index) const {
    return uint32_t(loans_[index].start + (index >= stepFrom_ ? step_ : 0));
  }
  void SetStartOf(size_t index, uint64_t start) {
    loans_[index].start = uint32_t(start) - (index >= stepFrom_ ? step_ : 0);
  }
  // Stretches from `index` on move by `delta` (modulo 2^32, so a negative one too).
  void MoveFrom(size_t index, uint32_t delta);
  void Settle();
  // Sorts the stretches into text order and drops the ended loans.
  void Tidy();
  size_t FirstStartingAtOrAfter(uint64_t position) const;
  void CallIn(size_t index);

  const DocumentText& document_;
  std::vector<Loan> loans_;
  size_t stepFrom_ = 0;
  uint32_t step_ = 0;
  size_t givenBack_ = 0;
  bool sorted_ = true;
  size_t longest_ = 0;  // of the stretches lent since the last Tidy
};
