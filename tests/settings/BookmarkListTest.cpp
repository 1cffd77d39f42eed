/*
 * Checks BookmarkList: how its positions move through TextChanging(position, removed, inserted)
 * calls, how the saved snapshot is kept apart from the current positions, how labels are cleaned,
 * and how Merge reads the stored form of repeated "position TAB label TAB" entries. Each case
 * builds a fresh list, so no state carries over between cases.
 */
#include "settings/BookmarkList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<long> Positions(const BookmarkList& list) {
  std::vector<long> positions;
  for (const BookmarkList::Bookmark& item : list.Items())
    positions.push_back(item.position);
  return positions;
}

// Mirrors the argument order of TextChanging.
struct Change {
  long position, removed, inserted;
};

// Bookmarks at 10, 20 and 30 through a run of changes.
TEST(BookmarkList, PositionsFollowTheText) {
  struct Case {
    const char* what;
    std::vector<Change> changes;
    std::vector<long> expected;
  };
  // Worked case "delete around": removing 18..22 leaves 10, pulls 20 back to the start of the cut
  // (18) and moves 30 to 26. When the same 4 characters are reinserted at 18 next, 20 comes back.
  // Any other change in between forgets the removal: after the insert at 0 the list is 11, 19, 27,
  // and an insert at 19 then pushes that bookmark to 23.
  const std::vector<Case> cases = {
      {"insert above", {{0, 0, 5}}, {15, 25, 35}},
      {"insert at a bookmark pushes it on", {{20, 0, 3}}, {10, 23, 33}},
      {"insert below", {{31, 0, 4}}, {10, 20, 30}},
      {"delete above", {{2, 4, 0}}, {6, 16, 26}},
      {"delete ending at a bookmark", {{15, 5, 0}}, {10, 15, 25}},
      {"delete around a bookmark", {{18, 4, 0}}, {10, 18, 26}},
      {"replace around a bookmark", {{18, 4, 1}}, {10, 18, 27}},
      {"delete around and its undo", {{18, 4, 0}, {18, 0, 4}}, {10, 20, 30}},
      {"an insert elsewhere forgets the removal",
       {{18, 4, 0}, {0, 0, 1}, {19, 0, 4}},
       {11, 23, 31}},
      {"indent of every line (a TAB at 0, 10, 20, 30 after each other)",
       {{0, 0, 1}, {11, 0, 1}, {22, 0, 1}, {33, 0, 1}},
       {12, 23, 34}},
      {"whole text removed", {{0, 40, 0}}, {0, 0, 0}},
      {"whole text removed and undone", {{0, 40, 0}, {0, 0, 40}}, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    BookmarkList list;
    for (long position : {10, 20, 30})
      list.Add("b", position);
    for (const Change& change : c.changes)
      list.TextChanging(change.position, change.removed, change.inserted);
    EXPECT_EQ(Positions(list), c.expected) << c.what;
  }
}

TEST(BookmarkList, ReportsWhetherAnyMoved) {
  BookmarkList list;
  list.Add("b", 10);
  EXPECT_FALSE(list.TextChanging(11, 0, 3));
  // Returns true only if a bookmark moved: an insert just after 10 leaves it, one at 10 pushes it.
  EXPECT_TRUE(list.TextChanging(10, 0, 3));
}

TEST(BookmarkList, StoresSavedPositionsAndRevertsToThem) {
  BookmarkList list;
  list.Add("start", 10);
  list.TextChanging(0, 0, 5);
  // StoredText reports the saved positions: 10 until MarkSaved, 15 afterwards. RevertToSaved then
  // drops the later +2.
  EXPECT_EQ(list.StoredText(), "10\tstart\t");
  list.MarkSaved();
  EXPECT_EQ(list.StoredText(), "15\tstart\t");
  list.TextChanging(0, 0, 2);
  list.RevertToSaved();
  EXPECT_EQ(Positions(list), std::vector<long>{15});
}

TEST(BookmarkList, LabelsLoseTabsAndLineBreaks) {
  BookmarkList list;
  list.Add("a\tb\r\nc", 3);
  // Each tab, CR and LF becomes one space, so "\r\n" leaves two spaces.
  EXPECT_EQ(list.Items().front().label, "a b  c");
  EXPECT_EQ(list.StoredText(), "3\ta b  c\t");
}

TEST(BookmarkList, MergeSkipsDamagedEntriesAndLoadsTheRest) {
  struct Case {
    std::string stored;
    std::vector<long> expected;
    int skipped;
  };
  const std::vector<Case> cases = {
      {"", {}, 0},
      {"5\ta\t12\tb\t", {5, 12}, 0},
      {"x\ta\t12\tb\t", {12}, 1},
      {"-1\ta\t12\tb\t", {12}, 1},
      {"1.5\ta\t12\tb\t", {12}, 1},
      {"2147483647\ta\t", {2147483647}, 0},
      {"2147483648\ta\t12\tb\t", {12}, 1},
      {"99999999999999999999\ta\t", {}, 1},
      {"\ta\t7\tb\t", {7}, 1},
      {"7\ta\t7\tb\t", {7}, 1},
      // A form cut short loses its unfinished entry, as the list form always did.
      {"7\ta\t8", {7}, 0},
  };
  for (const Case& c : cases) {
    BookmarkList list;
    // Merge returns how many entries it skipped. A position that is not a whole number from 0 to
    // 2147483647, an empty position, or a position already held is each skipped once.
    EXPECT_EQ(list.Merge(c.stored), c.skipped) << c.stored;
    EXPECT_EQ(Positions(list), c.expected) << c.stored;
  }
}

TEST(BookmarkList, MergeAppendsToTheBookmarksHeld) {
  BookmarkList list;
  list.Add("new", 4);
  list.Merge("4\told\t9\tstored\t");
  // The stored entry at 4 is skipped because "new" already holds that position; only the entry at
  // 9 is appended.
  EXPECT_EQ(list.StoredText(), "4\tnew\t9\tstored\t");
}

TEST(BookmarkList, RemoveTakesTheFirstAtThePosition) {
  BookmarkList list;
  list.Add("a", 1);
  list.Add("b", 2);
  EXPECT_TRUE(list.Contains(2));
  // Remove reports whether something was removed; the second call finds nothing at 2.
  EXPECT_TRUE(list.Remove(2));
  EXPECT_FALSE(list.Remove(2));
  EXPECT_FALSE(list.Contains(2));
  EXPECT_EQ(Positions(list), std::vector<long>{1});
}

}  // namespace
