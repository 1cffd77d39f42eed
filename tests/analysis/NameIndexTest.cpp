#include "analysis/NameIndex.h"

#include <gtest/gtest.h>

namespace {

NameDefinition Name(NameKind kind, const char* name, size_t offset, int line) {
  return {kind, name, {offset, 1, line, 1}};
}

TEST(NameIndex, LooksNamesUpIgnoringCaseAndByKind) {
  NameIndex index;
  index.SetFile(0, {Name(NameKind::State, "JibFood", 0, 1), Name(NameKind::Define, "MAX", 9, 2)});
  EXPECT_TRUE(index.Defines(NameKind::State, "jibfood"));
  EXPECT_FALSE(index.Defines(NameKind::Action, "jibfood"));
  EXPECT_TRUE(index.DefinesAny("max"));
  EXPECT_FALSE(index.DefinesAny("min"));
}

TEST(NameIndex, AFilesNamesAreReplacedAsAWhole) {
  NameIndex index;
  index.SetFile(0, {Name(NameKind::State, "a", 0, 1)});
  index.SetFile(1, {Name(NameKind::State, "b", 0, 1)});
  index.SetFile(0, {Name(NameKind::State, "c", 0, 1)});
  EXPECT_FALSE(index.Defines(NameKind::State, "a"));
  EXPECT_TRUE(index.Defines(NameKind::State, "b"));
  EXPECT_TRUE(index.Defines(NameKind::State, "c"));
  index.RemoveFile(1);
  EXPECT_FALSE(index.Defines(NameKind::State, "b"));
  EXPECT_EQ(index.NamesOf(0).size(), 1u);
}

TEST(NameIndex, TheFirstDefinitionFollowsTheReadingOrder) {
  NameIndex index;
  index.SetFile(0, {Name(NameKind::Ai, "x", 50, 7), Name(NameKind::Ai, "X", 10, 2)});
  index.SetFile(1, {Name(NameKind::Ai, "x", 0, 1)});
  EXPECT_EQ(index.First(NameKind::Ai, "x").definition->spot.line, 2);
  index.SetReadingOrder({1, 0});
  const NameIndex::Entry first = index.First(NameKind::Ai, "x");
  EXPECT_EQ(first.file, 1);
  EXPECT_EQ(first.definition->spot.line, 1);
}

}  // namespace
