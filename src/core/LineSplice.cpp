#include "core/LineSplice.h"

#include <algorithm>

namespace {

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

LineSplice::LineSplice(std::vector<TextEdit> edits)
    : edits_(std::make_shared<const std::vector<TextEdit>>(std::move(edits))) {}

// A change may neither hold a line break nor split or join the CR and LF of one.
bool LineSplice::KeepsLines(std::string_view text, const std::vector<TextEdit>& edits) {
  for (const TextEdit& edit : edits) {
    const size_t end = edit.position + edit.removed;
    if (end > text.size()) return false;
    if (HasLineBreak(edit.inserted) || HasLineBreak(text.substr(edit.position, edit.removed)))
      return false;
    if (edit.position > 0 && text[edit.position - 1] == '\r' && end < text.size() &&
        text[end] == '\n')
      return false;
  }
  return true;
}

// Reversed, the k-th edit's change starts where the edit left its text, and takes its
// inserted bytes back out.
template <typename OnChange>
void LineSplice::ForEachChange(OnChange onChange) const {
  if (!edits_) return;
  long shift = 0;
  for (const TextEdit& edit : *edits_) {
    const size_t inserted = edit.inserted.size();
    if (reversed_)
      onChange(Change{size_t(long(edit.position) + shift), inserted, edit.removed}, -shift);
    else
      onChange(Change{edit.position, edit.removed, inserted}, shift);
    shift += long(inserted) - long(edit.removed);
  }
}

size_t LineSplice::Start() const {
  return !edits_ || edits_->empty() ? 0 : edits_->front().position;
}

size_t LineSplice::OldEnd() const {
  size_t end = 0;
  ForEachChange([&](const Change& change, long) { end = change.position + change.removed; });
  return end;
}

size_t LineSplice::NewEnd() const {
  size_t end = 0;
  ForEachChange([&](const Change& change, long shift) {
    end = size_t(long(change.position + change.inserted) + shift);
  });
  return end;
}

void LineSplice::AppendInOrder(std::vector<TextChange>& made) const {
  made.reserve(made.size() + (edits_ ? edits_->size() : 0));
  ForEachChange([&](const Change& change, long shift) {
    made.push_back({size_t(long(change.position) + shift), change.removed, change.inserted});
  });
}

LineSplice LineSplice::Reversed() const {
  LineSplice back = *this;
  back.reversed_ = !reversed_;
  return back;
}

// A place at the end of a removed stretch, or where text is only inserted, stays after what
// takes its place.
std::vector<size_t> LineSplice::Moved(const std::vector<size_t>& ascending) const {
  std::vector<size_t> moved;
  moved.reserve(ascending.size());
  size_t next = 0;  // the first place not yet moved
  long shiftAfter = 0;
  ForEachChange([&](const Change& change, long shift) {
    for (; next < ascending.size() && ascending[next] < change.position + change.removed; ++next)
      moved.push_back(size_t(long(std::min(ascending[next], change.position)) + shift));
    shiftAfter = shift + long(change.inserted) - long(change.removed);
  });
  for (; next < ascending.size(); ++next)
    moved.push_back(size_t(long(ascending[next]) + shiftAfter));
  return moved;
}
