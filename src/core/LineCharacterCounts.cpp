#include "core/LineCharacterCounts.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsUtf8Follower(char byte) {
  return (uint8_t(byte) & 0xC0) == 0x80;
}

size_t LowestBit(size_t index) {
  return index & (~index + 1);
}

}  // namespace

size_t CountCharacters(std::string_view bytes, bool utf8) {
  if (!utf8) return bytes.size();
  size_t followers = 0;
  for (char byte : bytes)
    followers += IsUtf8Follower(byte);
  return bytes.size() - followers;
}

size_t BytesOfCharacters(std::string_view bytes, size_t characters, bool utf8) {
  if (!utf8) return std::min(characters, bytes.size());
  size_t position = 0;
  for (size_t counted = 0; position < bytes.size(); ++position) {
    if (IsUtf8Follower(bytes[position])) continue;
    if (counted++ == characters) return position;
  }
  return position;
}

void LineCharacterCounts::Clear() {
  counts_.clear();
  nodes_.clear();
  builtLines_ = 0;
}

void LineCharacterCounts::Append(size_t count) {
  counts_.push_back(count);
}

void LineCharacterCounts::Forget(size_t line) {
  if (line >= counts_.size()) return;
  counts_.resize(line);
  builtLines_ = std::min(builtLines_, line);
  nodes_.resize(builtLines_);
}

void LineCharacterCounts::Add(size_t line, long delta) {
  counts_[line] = size_t(long(counts_[line]) + delta);
  // Nodes 1-based: node i covers lines [i - LowestBit(i), i - 1].
  for (size_t node = line + 1; node <= builtLines_; node += LowestBit(node))
    nodes_[node - 1] = size_t(long(nodes_[node - 1]) + delta);
}

void LineCharacterCounts::Replace(size_t first, size_t removed,
                                  const std::vector<size_t>& counts) {
  if (removed == counts.size()) {
    for (size_t k = 0; k < removed; ++k)
      Add(first + k, long(counts[k]) - long(counts_[first + k]));
    return;
  }
  counts_.erase(counts_.begin() + long(first), counts_.begin() + long(first + removed));
  counts_.insert(counts_.begin() + long(first), counts.begin(), counts.end());
  builtLines_ = std::min(builtLines_, first);
  nodes_.resize(builtLines_);
}

// A node is its own line's count plus the nodes of its children, which all lie before it: the
// nodes are built in order, each once.
void LineCharacterCounts::BuildUpTo(size_t lines) const {
  lines = std::min(lines, counts_.size());
  for (size_t node = builtLines_ + 1; node <= lines; ++node) {
    size_t sum = counts_[node - 1];
    const size_t first = node - LowestBit(node);
    for (size_t child = node - 1; child > first; child -= LowestBit(child))
      sum += nodes_[child - 1];
    nodes_.push_back(sum);
  }
  builtLines_ = std::max(builtLines_, lines);
}

size_t LineCharacterCounts::CharactersBefore(size_t line) const {
  line = std::min(line, counts_.size());
  BuildUpTo(line);
  size_t sum = 0;
  for (size_t node = line; node > 0; node -= LowestBit(node))
    sum += nodes_[node - 1];
  return sum;
}

// The classic descent: from the highest power of two down, step over every node whose characters
// all lie before the offset.
size_t LineCharacterCounts::LineOfCharacter(size_t offset) const {
  const size_t known = counts_.size();
  BuildUpTo(known);
  size_t step = 1;
  while (step * 2 <= known)
    step *= 2;
  size_t line = 0;  // lines before it: their characters all lie before the offset
  size_t before = 0;
  for (; step > 0; step /= 2) {
    const size_t next = line + step;
    if (next <= known && before + nodes_[next - 1] <= offset) {
      line = next;
      before += nodes_[next - 1];
    }
  }
  return line;
}
