#include "analysis/LentTexts.h"

#include <algorithm>
#include <limits>

#include "analysis/CBlock.h"

namespace {

constexpr uint64_t kLastPosition = std::numeric_limits<uint32_t>::max();

}  // namespace

LentTexts::~LentTexts() {
  CallInAll();
}

bool LentTexts::CanLend(size_t start, size_t length) const {
  return length > 0 && length <= kLongestLoan && uint64_t(start) + length <= kLastPosition;
}

void LentTexts::Lend(CBlock& block, size_t start, size_t length) {
  Settle();
  if (!loans_.empty() && start < StartOf(loans_.size() - 1)) sorted_ = false;
  block.lender_ = this;
  block.loan_ = uint32_t(loans_.size());
  loans_.push_back({uint32_t(start), uint32_t(length), &block});
  longest_ = std::max(longest_, length);
}

void LentTexts::GiveBack(const CBlock& block) {
  loans_[block.loan_].block = nullptr;
  ++givenBack_;
  // Tidied when half are given back, so that a parse that replaces every block does not
  // leave the old ones behind.
  if (givenBack_ * 2 >= loans_.size()) Tidy();
}

std::string_view LentTexts::TextOf(const CBlock& block) const {
  return document_.Range(StartOf(block.loan_), loans_[block.loan_].length);
}

void LentTexts::DocumentChanging(size_t position, size_t removed, size_t inserted) {
  if (LoanCount() == 0) return;
  if (document_.Length() + inserted > kLastPosition) {
    CallInAll();
    return;
  }
  if (!sorted_) Tidy();
  const uint64_t removedEnd = uint64_t(position) + removed;
  const size_t first = FirstStartingAtOrAfter(position);
  // Stretches that begin before the change and reach into it.
  for (size_t i = first; i-- > 0 && StartOf(i) + longest_ > position;)
    if (loans_[i].block && StartOf(i) + loans_[i].length > position) CallIn(i);
  // Stretches that begin inside the removed text: called in, and kept in order at its start.
  size_t after = first;
  for (; after < loans_.size() && StartOf(after) < removedEnd; ++after) {
    if (loans_[after].block) CallIn(after);
    SetStartOf(after, position);
  }
  MoveFrom(after, uint32_t(inserted) - uint32_t(removed));
  if (givenBack_ * 2 >= loans_.size()) Tidy();
}

void LentTexts::CallInAll() {
  for (size_t i = 0; i < loans_.size(); ++i)
    if (loans_[i].block) CallIn(i);
  loans_.clear();
  givenBack_ = 0;
  stepFrom_ = 0;
  step_ = 0;
  sorted_ = true;
  longest_ = 0;
}

void LentTexts::CallIn(size_t index) {
  CBlock& block = *loans_[index].block;
  block.KeepLentText(document_.Range(StartOf(index), loans_[index].length));
  loans_[index].block = nullptr;
  ++givenBack_;
}

// Stretches before the new step's index take the old step for good; those between it and the
// old index take it back, so that the new step covers them.
void LentTexts::MoveFrom(size_t index, uint32_t delta) {
  if (step_ != 0) {
    if (index >= stepFrom_)
      for (size_t i = stepFrom_; i < index; ++i)
        loans_[i].start += step_;
    else
      for (size_t i = index; i < stepFrom_; ++i)
        loans_[i].start -= step_;
  }
  stepFrom_ = index;
  step_ += delta;
}

void LentTexts::Settle() {
  if (step_ == 0) return;
  for (size_t i = stepFrom_; i < loans_.size(); ++i)
    loans_[i].start += step_;
  stepFrom_ = 0;
  step_ = 0;
}

void LentTexts::Tidy() {
  Settle();
  std::erase_if(loans_, [](const Loan& loan) { return loan.block == nullptr; });
  if (!sorted_)
    std::stable_sort(loans_.begin(), loans_.end(),
                     [](const Loan& a, const Loan& b) { return a.start < b.start; });
  longest_ = 0;
  for (size_t i = 0; i < loans_.size(); ++i) {
    loans_[i].block->loan_ = uint32_t(i);
    longest_ = std::max<size_t>(longest_, loans_[i].length);
  }
  givenBack_ = 0;
  sorted_ = true;
}

size_t LentTexts::FirstStartingAtOrAfter(uint64_t position) const {
  size_t low = 0, high = loans_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (StartOf(middle) < position)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}
