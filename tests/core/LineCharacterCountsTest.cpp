#include "core/LineCharacterCounts.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(LineCharacterCountsTest, CharactersOfBytes) {
  struct Case {
    std::string bytes;
    bool utf8;
    size_t characters;
    size_t bytesOfTwo;  // the bytes the first two characters take
  };
  const Case cases[] = {
      {"", true, 0, 0},
      {"ab\r\n", true, 4, 2},
      {"\xC3\xA9t\xC3\xA9", true, 3, 3},            // é t é
      {"\xE2\x80\x9Cx", true, 2, 4},                // a quote of three bytes, then x
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80z", true, 3, 8},  // two characters beyond U+FFFF
      {"\x93quoted\x94", false, 8, 2},             // Windows-1252: a byte is a character
      {"a", true, 1, 1},                           // fewer characters than asked for
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountCharacters(c.bytes, c.utf8), c.characters) << c.bytes;
    EXPECT_EQ(BytesOfCharacters(c.bytes, 2, c.utf8), c.bytesOfTwo) << c.bytes;
  }
}

// The tree against a plain list of counts, through random edits of every kind.
TEST(LineCharacterCountsTest, FollowsEditsAsAPlainListWould) {
  std::mt19937 random(7);
  auto draw = [&](size_t below) { return size_t(random() % below); };
  LineCharacterCounts tree;
  std::vector<size_t> plain;
  auto appendUpTo = [&](size_t lines) {
    while (tree.Known() < lines)
      tree.Append(plain[tree.Known()]);
  };
  for (size_t k = 0; k < 300; ++k) {
    plain.push_back(1 + draw(80));
    tree.Append(plain.back());
  }
  for (int round = 0; round < 3000; ++round) {
    appendUpTo(plain.size());
    switch (draw(4)) {
      case 0: {  // a line's count changes
        const size_t line = draw(plain.size());
        // Every line keeps at least its line break.
        const long delta = long(draw(20)) - long(std::min<size_t>(plain[line] - 1, 10));
        plain[line] = size_t(long(plain[line]) + delta);
        tree.Add(line, delta);
        break;
      }
      case 1: {  // lines replaced by other lines
        const size_t first = draw(plain.size());
        const size_t removed = std::min(draw(4), plain.size() - first);
        std::vector<size_t> counts(draw(4) + (plain.size() < 50 ? 2 : 0));
        for (size_t& count : counts)
          count = 1 + draw(80);
        plain.erase(plain.begin() + long(first), plain.begin() + long(first + removed));
        plain.insert(plain.begin() + long(first), counts.begin(), counts.end());
        tree.Replace(first, removed, counts);
        break;
      }
      case 2:  // counts forgotten, then read back in part
        tree.Forget(draw(plain.size()));
        appendUpTo(draw(plain.size() + 1));
        break;
      default:
        break;
    }
    const size_t line = draw(tree.Known() + 1);
    const size_t before = std::accumulate(plain.begin(), plain.begin() + long(line), size_t(0));
    ASSERT_EQ(tree.CharactersBefore(line), before) << "round " << round;
    if (line < tree.Known()) {
      const size_t offset = before + draw(plain[line]);
      ASSERT_EQ(tree.LineOfCharacter(offset), line) << "round " << round;
    }
  }
}

TEST(LineCharacterCountsTest, OffsetsAtTheEdges) {
  LineCharacterCounts tree;
  for (size_t count : {3, 1, 4, 0})  // the last line empty: the text ends with a line break
    tree.Append(count);
  EXPECT_EQ(tree.KnownCharacters(), 8u);
  EXPECT_EQ(tree.LineOfCharacter(0), 0u);
  EXPECT_EQ(tree.LineOfCharacter(3), 1u);
  EXPECT_EQ(tree.LineOfCharacter(7), 2u);
  EXPECT_EQ(tree.LineOfCharacter(8), 4u);  // at the end of the known lines
  tree.Forget(2);
  EXPECT_EQ(tree.Known(), 2u);
  EXPECT_EQ(tree.LineOfCharacter(5), 2u);
  tree.Clear();
  EXPECT_EQ(tree.LineOfCharacter(0), 0u);
  EXPECT_EQ(tree.KnownCharacters(), 0u);
}

}  // namespace
