/*
 * Tests KeywordIndex, which is built from the primitive names of a definition. ForEachKeyword
 * scans a window of a lexed document and reports each whole word that matches a primitive, with
 * its start, the word as written and a pattern number that PrimitiveOf maps back to the primitive.
 * The lexer's reading is what lets the scan skip comments and quoted text.
 */
#include "analysis/KeywordIndex.h"

#include <gtest/gtest.h>

namespace {

struct Found {
  size_t start;
  std::string written;
  std::string primitive;
  bool operator==(const Found&) const = default;
};

// Lexes the whole text first; ForEachKeyword takes both the read window and the lexer that marked
// comments and quoted text.
std::vector<Found> Scan(const KeywordIndex& index, std::string_view text) {
  const ViewText document(text);
  ScriptLexer lexer;
  lexer.Lex(document);
  std::vector<Found> found;
  index.ForEachKeyword(
      ReadWindow(document, 0, text.size()), lexer,
      [&](size_t start, std::string_view written, int pattern) {
        found.push_back({start, std::string(written), index.PrimitiveOf(pattern)->PrimitiveName()});
      });
  return found;
}

KeywordIndex IndexOf(std::initializer_list<const char*> names) {
  CDefinition definition;
  for (const char* name : names) {
    auto primitive = std::make_shared<CPrimitive>();
    primitive->SetPrimitiveName(name);
    definition.Primitives().Add(primitive);
  }
  return KeywordIndex(definition);
}

TEST(KeywordIndexTest, FindsWholeWordsOutsideCommentsAndQuotedText) {
  const KeywordIndex index = IndexOf({"ai", "", "aim", "move", "state", "shoot", "{"});
  struct Case {
    const char* text;
    std::vector<Found> found;
  };
  // In "ifaim\tmove\r\n{", "move" starts at 6 and "{" at 12 (5 + 1 + 4 + 2). The longer words
  // "ifaim" and "AINEWBEASTSHOOT" match nothing, even though they contain primitive names.
  const Case cases[] = {
      {"", {}},
      {"ai", {{0, "ai", "ai"}}},
      {"AIM x mOvE", {{0, "AIM", "aim"}, {6, "mOvE", "move"}}},  // letter case ignored
      {"ai AINEWBEASTSHOOT // state here", {{0, "ai", "ai"}}},
      {"state newbeaststate", {{0, "state", "state"}}},
      {"ifaim\tmove\r\n{", {{6, "move", "move"}, {12, "{", "{"}}},
      {"/* ai\r\nmove */ ai", {{15, "ai", "ai"}}},
      {"definequote 5 ai move", {}},  // the rest of the line is text
      {"move//ai", {}},               // a word runs up to white space
  };
  for (const Case& c : cases)
    EXPECT_EQ(Scan(index, c.text), c.found) << c.text;
}

}  // namespace
