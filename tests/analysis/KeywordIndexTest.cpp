#include "analysis/KeywordIndex.h"

#include <gtest/gtest.h>

namespace {

struct Found {
  long start;
  std::string written;
  std::string primitive;
  bool operator==(const Found&) const = default;
};

std::vector<Found> Scan(const KeywordIndex& index, std::string_view text) {
  std::vector<Found> found;
  index.ForEachKeyword(text, [&](long start, std::string_view written, int pattern) {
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

TEST(KeywordIndexTest, ScanFindsLeftmostNamesAsWrittenFromTheTextsStart) {
  const KeywordIndex index = IndexOf({"ai", "", "aim", "move"});
  struct Case {
    const char* text;
    std::vector<Found> found;
  };
  const Case cases[] = {
      {"", {}},
      {"ai", {{0, "ai", "ai"}}},
      {"AIM x mOvE", {{0, "AI", "ai"}, {6, "mOvE", "move"}}},  // ai is listed first
      {"ifaim", {{2, "ai", "ai"}}},                            // no word boundaries
  };
  for (const Case& c : cases)
    EXPECT_EQ(Scan(index, c.text), c.found) << c.text;
}

// The text counts as following a line break: a name can begin in it, before the text.
TEST(KeywordIndexTest, ANameMayBeginInTheLineBreakBeforeTheText) {
  const KeywordIndex index = IndexOf({"\r\nactor", "\nstate", "ends"});
  EXPECT_EQ(Scan(index, "actor x"), (std::vector<Found>{{-2, "\r\nactor", "\r\nactor"}}));
  EXPECT_EQ(Scan(index, "STATE s\r\nends\nstate"),
            (std::vector<Found>{
                {-1, "\nSTATE", "\nstate"}, {9, "ends", "ends"}, {13, "\nstate", "\nstate"}}));
  EXPECT_EQ(Scan(index, "xactor ends"), (std::vector<Found>{{7, "ends", "ends"}}));
}

}  // namespace
