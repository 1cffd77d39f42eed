/*
 * Checks how CMRUList pads and shifts its entries. SetMaxItems fills an unloaded list with empty
 * entries. AddMRUItem puts the path in front and drops the last entry, so the length stays the
 * same. A loaded list keeps the length it was loaded with rather than taking the maximum.
 */
#include "settings/CMRUList.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

TEST(CMRUList, NewListGrowsToMaxItems) {
  CMRUList list;
  list.SetMaxItems(4);
  EXPECT_EQ(list.Items(), Entries(4));
  EXPECT_EQ(list.ToString(), "\t\t\t");
  list.AddMRUItem("P1");
  EXPECT_EQ(list.Items(), (Entries{"P1", "", "", ""}));
}

TEST(CMRUList, AddingPutsThePathInFront) {
  CMRUList list;
  list.SetMaxItems(4);
  list.LoadFromString("P1\tP2\tP3\tP4");
  list.AddMRUItem("P5");
  EXPECT_EQ(list.Items(), (Entries{"P5", "P1", "P2", "P3"}));
  // A path that is already in front is added again as a second copy, not moved, so "P5" appears
  // twice.
  list.AddMRUItem("P5");
  EXPECT_EQ(list.Items(), (Entries{"P5", "P5", "P1", "P2"}));
}

TEST(CMRUList, LoadedListsKeepTheirLength) {
  CMRUList list;
  list.SetMaxItems(2);
  list.LoadFromString("a\tb\tc\td");
  list.AddMRUItem("new");
  EXPECT_EQ(list.Items(), (Entries{"new", "a", "b", "c"}));
  EXPECT_EQ(list.ToString(), "new\ta\tb\tc");

  CMRUList fromEmpty;
  fromEmpty.SetMaxItems(4);
  // An empty string loads as no entries at all, so the next add grows the list to one item even
  // though the maximum is 4.
  fromEmpty.LoadFromString("");
  EXPECT_TRUE(fromEmpty.Items().empty());
  fromEmpty.AddMRUItem("p");
  EXPECT_EQ(fromEmpty.Items(), (Entries{"p"}));
}

TEST(CMRUList, NoMaxItemsAndNoEntriesStaysEmpty) {
  for (int max : {0, -1}) {
    CMRUList list;
    list.SetMaxItems(max);
    list.LoadFromString("");
    list.AddMRUItem("p");
    EXPECT_TRUE(list.Items().empty()) << max;
  }
  // Without SetMaxItems or a load, the list holds one empty entry, which the added path takes.
  CMRUList fresh;  // one empty entry: the path takes it
  fresh.AddMRUItem("p");
  EXPECT_EQ(fresh.Items(), (Entries{"p"}));
}

}  // namespace
