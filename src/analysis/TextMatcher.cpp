/*
 * Builds the matcher's tables once, from the constructor, and sets up Scanner positions. Build
 * gives each byte a class, grows a trie over the classes, turns it breadth first into a full
 * transition table with failure and output links, then marks the bytes that can begin a pattern
 * and lays out each state's own patterns in one flat array. ForEachMatch, ForEachMatchAt and
 * Scanner only read these tables afterwards. A Scanner keeps its own read position, state and
 * pending matches, and Restart resets all three together.
 */
#include "analysis/TextMatcher.h"

#include <algorithm>

#include "core/ModString.h"

TextMatcher::TextMatcher(std::vector<Pattern> patterns) : patterns_(std::move(patterns)) {
  Build();
}

void TextMatcher::Build() {
  // Bytes that no pattern holds share class 0; case variants share their upper-case class.
  uint16_t classOfUpper[256] = {};
  // Class 0 is kept for bytes that occur in no pattern, so numbering starts at 1; for the single
  // pattern "ab", 'A' gets class 1 and 'B' class 2.
  classCount_ = 1;
  for (const Pattern& pattern : patterns_) {
    maxLength_ = std::max(maxLength_, pattern.text.size());
    for (char c : pattern.text) {
      uint16_t& cls = classOfUpper[static_cast<uint8_t>(UpperCase(c))];
      if (cls == 0) cls = static_cast<uint16_t>(classCount_++);
    }
  }
  // Each byte takes its upper-case form's class, so 'a' and 'A' step alike; exact-case patterns
  // are told apart only later by Verify.
  for (int b = 0; b < 256; ++b)
    classOf_[b] = classOfUpper[static_cast<uint8_t>(UpperCase(static_cast<char>(b)))];

  // The trie; -1 marks a missing edge until the breadth-first pass fills it in.
  std::vector<std::vector<int>> own(1);
  delta_.assign(classCount_, -1);
  depth_.assign(1, 0);
  for (size_t p = 0; p < patterns_.size(); ++p) {
    const std::string& text = patterns_[p].text;
    // An empty pattern adds no state and is never reported.
    if (text.empty()) continue;
    int state = 0;
    for (char c : text) {
      int& next =
          delta_[static_cast<size_t>(state) * classCount_ + classOf_[static_cast<uint8_t>(c)]];
      if (next < 0) {
        next = static_cast<int>(depth_.size());
        const int depth = depth_[state] + 1;
        depth_.push_back(depth);
        own.emplace_back();
        // A new state gets a whole row of classCount_ entries, all -1 (missing).
        delta_.resize(delta_.size() + classCount_, -1);
      }
      // Read again instead of using `next`, because the resize above may move delta_'s storage and
      // leave that reference dangling.
      state = delta_[static_cast<size_t>(state) * classCount_ + classOf_[static_cast<uint8_t>(c)]];
    }
    // Patterns are added in ascending number, so each state's own list stays ascending, which the
    // lowest-number tie rule relies on.
    own[state].push_back(static_cast<int>(p));
  }

  const size_t stateCount = depth_.size();
  std::vector<int> fail(stateCount, 0);
  outputLink_.assign(stateCount, 0);
  hasOutput_.assign(stateCount, 0);
  std::vector<int> queue{0};
  // Breadth-first order guarantees fail[u] is shallower and already finished when u's edges are
  // set.
  for (size_t head = 0; head < queue.size(); ++head) {
    const int u = queue[head];
    for (size_t c = 0; c < classCount_; ++c) {
      int& edge = delta_[static_cast<size_t>(u) * classCount_ + c];
      const int viaFail = u == 0 ? 0 : delta_[static_cast<size_t>(fail[u]) * classCount_ + c];
      if (edge < 0) {
        // A missing edge takes the failure state's edge, so delta_ becomes complete and Step never
        // meets -1.
        edge = viaFail;
        continue;
      }
      const int v = edge;
      fail[v] = viaFail;
      // The output link skips suffix states that end no pattern, so ForEachOutput visits only
      // states that report something.
      outputLink_[v] = own[viaFail].empty() ? outputLink_[viaFail] : viaFail;
      hasOutput_[v] = !own[v].empty() || outputLink_[v] != 0;
      queue.push_back(v);
    }
  }

  int startCount = 0;
  for (int b = 0; b < 256; ++b)
    if ((startsPattern_[b] = delta_[classOf_[b]] != 0)) onlyStart_ = startCount++ == 0 ? b : -1;
  if (startCount == 0) onlyStart_ = -1;

  // The extra last entry makes ownBegin_[s + 1] valid for every state.
  ownBegin_.assign(stateCount + 1, 0);
  ownPatterns_.clear();
  for (size_t s = 0; s < stateCount; ++s) {
    ownBegin_[s] = static_cast<int>(ownPatterns_.size());
    ownPatterns_.insert(ownPatterns_.end(), own[s].begin(), own[s].end());
  }
  ownBegin_[stateCount] = static_cast<int>(ownPatterns_.size());
}

TextMatcher::Scanner::Scanner(const TextMatcher& matcher, std::string_view text, size_t from)
    : matcher_(matcher), text_(text), from_(from), position_(std::min(from, text.size())) {}

// Pending matches are dropped because they were gathered for the old from_.
void TextMatcher::Scanner::Restart(size_t from) {
  from_ = from;
  position_ = std::min(from, text_.size());
  state_ = 0;
  pending_.clear();
}
