#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "analysis/FoldLevels.h"

// A text's lines and their fold levels, kept as a view keeps them: when a change adds or removes
// lines, the levels of the lines after it move with them.
class TextFoldLines : public FoldLines {
 public:
  explicit TextFoldLines(std::string_view text)
      : starts_(StartsOf(text)), levels_(starts_.size()) {}

  size_t LineCount() const override { return starts_.size(); }
  size_t LineOf(size_t position) const override {
    return size_t(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin()) - 1;
  }
  size_t LineStart(size_t line) const override { return starts_[line]; }
  FoldLevel Level(size_t line) const override { return levels_[line]; }
  void SetLevel(size_t line, FoldLevel level) override { levels_[line] = level; }
  const std::vector<FoldLevel>& Levels() const { return levels_; }

  // The text after a change at `position`: lines it added take the level of the line after
  // them, lines it removed take theirs along.
  void Changed(std::string_view text, size_t position) {
    const size_t line = LineOf(position);
    starts_ = StartsOf(text);
    const auto after = levels_.begin() + std::ptrdiff_t(line + 1);
    if (starts_.size() > levels_.size()) {
      const FoldLevel moved = line + 1 < levels_.size() ? levels_[line + 1] : FoldLevel{};
      levels_.insert(after, starts_.size() - levels_.size(), moved);
    } else {
      levels_.erase(after, after + std::ptrdiff_t(levels_.size() - starts_.size()));
    }
  }

 private:
  // Lines end at CR LF, a lone CR or a lone LF.
  static std::vector<size_t> StartsOf(std::string_view text) {
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (text[i] == '\r' || text[i] == '\n') starts.push_back(i + 1);
    }
    return starts;
  }

  std::vector<size_t> starts_;
  std::vector<FoldLevel> levels_;
};
