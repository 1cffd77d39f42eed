/*
 * Checks CList, a list of label/value items with a tab-separated text form. GenerateString writes
 * every label and value each followed by a tab, and ProcessString replaces the contents with items
 * read from such text. Lookups match labels and values exactly and return the first match, and
 * positions count from 1. Move exchanges an item's label and value with its neighbour's rather
 * than reordering the item objects.
 */
#include "definition/CList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Turns a list into plain label/value pairs so a whole list can be checked in one expectation.
Pairs Items(const CList& list) {
  Pairs pairs;
  for (const auto& item : list)
    pairs.emplace_back(item->Label(), item->Value());
  return pairs;
}

TEST(CList, TextFormRoundTrips) {
  CList list;
  list.AddItem("A", "1");
  list.AddItem("B", "2");
  EXPECT_EQ(list.GenerateString(), "A\t1\tB\t2\t");
  CList read;
  read.ProcessString(list.GenerateString());
  EXPECT_EQ(Items(read), (Pairs{{"A", "1"}, {"B", "2"}}));
  // An empty list writes empty text, with no lone separator.
  EXPECT_EQ(CList().GenerateString(), "");
}

TEST(CList, ProcessStringOfIncompleteTexts) {
  // Each case pins down how text ending without a closing tab for a label or value is read,
  // including a lone tab that yields one empty item.
  const std::vector<std::pair<std::string, Pairs>> cases = {
      {"", {}},
      {"A", {{"A", ""}}},
      {"A\t1\tB\t2", {{"A", "1"}, {"B", ""}}},
      {"A\t1\tB", {{"A", "1"}}},
      {"\t", {{"", ""}}},
  };
  for (const auto& [text, expected] : cases) {
    CList list;
    // The "old" item must be gone afterwards, showing that ProcessString replaces the contents
    // instead of appending to them.
    list.AddItem("old", "x");
    list.ProcessString(text);
    EXPECT_EQ(Items(list), expected) << text;
  }
}

TEST(CList, LookupsMatchExactly) {
  CList list;
  list.AddItem("a", "1");
  list.AddItem("b", "2");
  list.AddItem("a", "3");
  // Two items share label "a", so the first one added, valued "1", is the one returned.
  EXPECT_EQ(list.Item("a")->Value(), "1");
  EXPECT_EQ(list.Item("A"), nullptr);
  EXPECT_TRUE(list.HasItem("b"));
  EXPECT_FALSE(list.HasItem("c"));
  EXPECT_EQ(list.FindValue("3")->Label(), "a");
  EXPECT_EQ(list.Item("b")->ToString(), "2");
  // Positions start at 1: 0 and -1 fall below the range, and 4 lies past the three items.
  EXPECT_EQ(list.GetItemAtIndex(0), nullptr);
  EXPECT_EQ(list.GetItemAtIndex(-1), nullptr);
  EXPECT_EQ(list.GetItemAtIndex(4), nullptr);
  EXPECT_EQ(list.GetItemAtIndex(3)->Value(), "3");
  // Only the first "a" goes, and a label that is absent is ignored without error.
  list.Delete("a");
  list.Delete("missing");
  EXPECT_EQ(Items(list), (Pairs{{"b", "2"}, {"a", "3"}}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(CList, MoveSwapsContentsNotItems) {
  CList list;
  list.AddItem("A", "1");
  list.AddItem("B", "2");
  list.AddItem("C", "3");
  // Holds the object at position 1, which carries A/1 before the move.
  const auto first = list.GetItemAtIndex(1);
  // The first item cannot move up and the last cannot move down, so both calls report false, as
  // does an absent label.
  EXPECT_FALSE(list.Move("A", true));
  EXPECT_FALSE(list.Move("C", false));
  EXPECT_FALSE(list.Move("missing", true));
  EXPECT_TRUE(list.Move("B", true));
  EXPECT_EQ(Items(list), (Pairs{{"B", "2"}, {"A", "1"}, {"C", "3"}}));
  // The same object still sits at position 1 but now holds B/2, so Move swaps contents between
  // objects.
  EXPECT_EQ(list.GetItemAtIndex(1), first);
  EXPECT_TRUE(list.Move("A", false));
  EXPECT_EQ(Items(list), (Pairs{{"B", "2"}, {"C", "3"}, {"A", "1"}}));

  CList single;
  single.AddItem("A", "1");
  // With one item there is no neighbour in either direction.
  EXPECT_FALSE(single.Move("A", false));
}

}  // namespace
