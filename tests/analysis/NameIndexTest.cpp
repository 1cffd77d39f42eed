/*
 * Tests NameIndex, which keeps the names each file defines under the file's number. SetFile
 * replaces a file's names as a whole and RemoveFile drops them. Lookups ignore letter case and go
 * by kind. First picks a definition following the reading order of the files. Revision changes
 * when the set of names changes, but not when names only move.
 */
#include "analysis/NameIndex.h"

#include <gtest/gtest.h>

namespace {

// Makes a definition of the given kind and name at the given offset and line. The other two place
// fields are both 1.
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

// Most edits only move the names: the index keeps its entries, at the new places, and its
// revision; a name added, renamed or gone gives a new revision, as does another index.
TEST(NameIndex, NamesThatOnlyMovedKeepTheRevision) {
  NameIndex index;
  index.SetFile(0, {Name(NameKind::State, "a", 0, 1), Name(NameKind::Define, "b", 9, 2)});
  const uint64_t first = index.Revision();
  // The same names and kinds at new places: the entries take the new offset and line, and the
  // revision stays the same.
  index.SetFile(0, {Name(NameKind::State, "a", 4, 1), Name(NameKind::Define, "b", 20, 3)});
  EXPECT_EQ(index.Revision(), first);
  EXPECT_EQ(index.First(NameKind::Define, "b").definition->spot.offset, 20u);
  EXPECT_EQ(index.NamesOf(0)[1].spot.line, 3);
  struct Change {
    const char* what;
    std::vector<NameDefinition> names;
  };
  const Change changes[] = {
      {"renamed", {Name(NameKind::State, "a", 4, 1), Name(NameKind::Define, "c", 20, 3)}},
      {"other kind", {Name(NameKind::State, "a", 4, 1), Name(NameKind::Gamevar, "c", 20, 3)}},
      {"one more",
       {Name(NameKind::State, "a", 4, 1), Name(NameKind::Gamevar, "c", 20, 3),
        Name(NameKind::Ai, "d", 30, 4)}},
      {"one less", {Name(NameKind::State, "a", 4, 1)}},
  };
  uint64_t last = first;
  for (const Change& change : changes) {
    index.SetFile(0, change.names);
    EXPECT_NE(index.Revision(), last) << change.what;
    last = index.Revision();
    EXPECT_EQ(index.NamesOf(0).size(), change.names.size()) << change.what;
    // After each change, the last name given is found under its new kind.
    EXPECT_TRUE(index.Defines(change.names.back().kind, change.names.back().name)) << change.what;
  }
  EXPECT_FALSE(index.Defines(NameKind::Define, "b"));
  NameIndex other;
  other.SetFile(0, {Name(NameKind::State, "a", 4, 1)});
  // Another index holding the same single name still has a revision different from this one.
  EXPECT_NE(other.Revision(), index.Revision());
}

}  // namespace
