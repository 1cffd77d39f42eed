#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Finds many texts at once in one pass over a text (an Aho-Corasick automaton). Each text is
// matched either byte for byte or ignoring letter case (Windows-1252, as FindText does): the
// automaton runs on upper-cased bytes and exact texts are checked byte for byte on a hit.
// A pattern's number is its position in the list given to the constructor; on equal
// positions the lower number wins, as the definition's collection order does.
class TextMatcher {
 public:
  struct Pattern {
    std::string text;
    bool ignoreCase = true;
  };
  struct Match {
    size_t start = 0;  // 0-based
    int pattern = -1;
  };

  TextMatcher() : TextMatcher(std::vector<Pattern>{}) {}
  explicit TextMatcher(std::vector<Pattern> patterns);

  size_t PatternLength(int pattern) const { return patterns_[pattern].text.size(); }
  size_t MaxLength() const { return maxLength_; }

  // Every occurrence of every pattern, overlapping ones included, in order of end position.
  template <typename OnMatch>
  void ForEachMatch(std::string_view text, OnMatch onMatch) const {
    int state = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (state == 0 && (i = SkipToStart(text, i)) == text.size()) return;
      state = Step(state, text[i]);
      if (hasOutput_[state]) ForEachOutput(text, i + 1, state, onMatch);
    }
  }

  // The patterns that occur at `start` (and end within the text), shortest first;
  // `onMatch(pattern)` is called for each.
  template <typename OnMatch>
  void ForEachMatchAt(std::string_view text, size_t start, OnMatch onMatch) const {
    int state = 0;
    for (size_t i = start; i < text.size(); ++i) {
      const int next = Step(state, text[i]);
      if (depth_[next] != depth_[state] + 1) return;  // the text left every pattern's path
      state = next;
      for (int k = ownBegin_[state]; k < ownBegin_[state + 1]; ++k)
        if (Verify(text, start, ownPatterns_[k])) onMatch(ownPatterns_[k]);
    }
  }

  // Successive leftmost matches that do not overlap: each is the match with the smallest
  // start at or after the end of the previous one (lowest pattern number on equal starts).
  // Reads every byte once between restarts; an optional filter rejects matches.
  class Scanner {
   public:
    Scanner(const TextMatcher& matcher, std::string_view text, size_t from);
    // Forgets everything read and goes on from another position.
    void Restart(size_t from);
    // The next match, or false at the end of the text.
    template <typename Accept>
    bool Next(Match& match, Accept&& accept);
    bool Next(Match& match) {
      return Next(match, [](const Match&) { return true; });
    }

   private:
    const TextMatcher& matcher_;
    std::string_view text_;
    size_t from_;      // matches start here or later
    size_t position_;  // next byte to read
    int state_ = 0;
    std::vector<Match> pending_;  // seen, start >= from_, not yet known to be leftmost
  };

 private:
  friend class Scanner;

  // The first position at or after `from` whose byte can begin a pattern (or the end): the
  // automaton rests in its start state until then.
  size_t SkipToStart(std::string_view text, size_t from) const {
    if (onlyStart_ >= 0) {
      const void* found = std::memchr(text.data() + from, onlyStart_, text.size() - from);
      return found ? static_cast<const char*>(found) - text.data() : text.size();
    }
    while (from < text.size() && !startsPattern_[static_cast<uint8_t>(text[from])])
      ++from;
    return from;
  }
  int Step(int state, char c) const {
    return delta_[static_cast<size_t>(state) * classCount_ + classOf_[static_cast<uint8_t>(c)]];
  }
  bool Verify(std::string_view text, size_t start, int pattern) const {
    const Pattern& p = patterns_[pattern];
    return p.ignoreCase || text.compare(start, p.text.size(), p.text) == 0;
  }
  // The patterns that end just before `end` in `state`: the state's own, then those of
  // shorter suffixes.
  template <typename OnMatch>
  void ForEachOutput(std::string_view text, size_t end, int state, OnMatch& onMatch) const {
    for (int s = state; s > 0; s = outputLink_[s])
      for (int k = ownBegin_[s]; k < ownBegin_[s + 1]; ++k) {
        const int pattern = ownPatterns_[k];
        const size_t start = end - patterns_[pattern].text.size();
        if (Verify(text, start, pattern)) onMatch(Match{start, pattern});
      }
  }
  void Build();

  std::vector<Pattern> patterns_;
  size_t maxLength_ = 0;
  uint16_t classOf_[256] = {};  // up to 256 byte classes and class 0
  size_t classCount_ = 1;
  bool startsPattern_[256] = {};  // by byte
  int onlyStart_ = -1;            // the one byte that can begin a pattern, if there is one
  std::vector<int> delta_;        // state * classCount_ + class -> state
  std::vector<int> depth_;        // length of the state's text
  std::vector<int> outputLink_;   // nearest shorter suffix state that ends a pattern, or 0
  std::vector<uint8_t> hasOutput_;
  // The patterns whose whole text is state s: ownPatterns_[ownBegin_[s] .. ownBegin_[s + 1]),
  // in ascending number.
  std::vector<int> ownBegin_;
  std::vector<int> ownPatterns_;
};

template <typename Accept>
bool TextMatcher::Scanner::Next(Match& match, Accept&& accept) {
  const TextMatcher& m = matcher_;
  for (;;) {
    const Match* best = nullptr;
    for (const Match& candidate : pending_)
      if (!best || candidate.start < best->start ||
          (candidate.start == best->start && candidate.pattern < best->pattern))
        best = &candidate;
    // Later matches start at or after position_ - depth: a pending match before that is final.
    if (best && (position_ == text_.size() || best->start + m.depth_[state_] < position_)) {
      match = *best;
      from_ = match.start + m.PatternLength(match.pattern);
      std::erase_if(pending_, [this](const Match& p) { return p.start < from_; });
      return true;
    }
    if (position_ == text_.size()) return false;
    // Read ahead until something is found or the text ends.
    while (position_ < text_.size()) {
      if (state_ == 0 && pending_.empty() &&
          (position_ = m.SkipToStart(text_, position_)) == text_.size())
        break;
      state_ = m.Step(state_, text_[position_++]);
      if (!m.hasOutput_[state_]) {
        if (pending_.empty()) continue;
        break;
      }
      auto onMatch = [&](const Match& found) {
        if (found.start >= from_ && accept(found)) pending_.push_back(found);
      };
      m.ForEachOutput(text_, position_, state_, onMatch);
      if (!pending_.empty()) break;
    }
  }
}
