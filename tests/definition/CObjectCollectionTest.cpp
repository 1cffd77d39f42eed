/*
 * Checks CObjectCollection, which stores shared objects under key numbers it hands out itself,
 * counting up from 1 and never reusing one, even after Delete or Clear. Add gives each object its
 * key through SetIndex and, when the collection has a parent and the type has SetParent, passes
 * the parent on. Iteration follows insertion order; Item, Add and Delete fire the ItemAccessed,
 * ItemAdded and ItemDeleted events, while Clear fires none. FindItem compares each object's
 * ToString with exact case.
 */
#include "definition/CObjectCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The minimal stored type: SetIndex receives the key from Add and ToString gives the text FindItem
// compares.
struct Thing {
  std::string name;
  int index = 0;
  void SetIndex(int key) { index = key; }
  const std::string& ToString() const { return name; }
};

struct Owner {};

// Adds SetParent so the collection can hand its parent to the object.
struct OwnedThing : Thing {
  Owner* parent = nullptr;
  void SetParent(Owner* owner) { parent = owner; }
};

std::shared_ptr<Thing> Make(const std::string& name) {
  return std::make_shared<Thing>(Thing{name});
}

std::vector<std::string> Names(const CObjectCollection<Thing>& things) {
  std::vector<std::string> names;
  for (const auto& thing : things)
    names.push_back(thing->name);
  return names;
}

TEST(CObjectCollection, KeyNumbersArePermanentAndNeverReused) {
  CObjectCollection<Thing> things;
  EXPECT_EQ(things.Add(Make("a")), 1);
  EXPECT_EQ(things.Add(Make("b")), 2);
  EXPECT_EQ(things.Add(Make("c")), 3);
  // Deleting key 2 leaves a gap that the next Add does not fill: "d" gets 4.
  things.Delete(2);
  EXPECT_EQ(things.Add(Make("d")), 4);
  EXPECT_EQ(things.Item(3)->name, "c");
  // Add wrote the key into the object through SetIndex.
  EXPECT_EQ(things.Item(4)->index, 4);
  EXPECT_EQ(things.Count(), 3);
  EXPECT_EQ(Names(things), (std::vector<std::string>{"a", "c", "d"}));

  int deleted = 0;
  things.ItemDeleted.Connect([&](int) { ++deleted; });
  things.Clear();
  // Clear removed three objects without firing ItemDeleted.
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(things.Count(), 0);
  // Clear keeps the counter, so keys go on from 5 instead of restarting at 1.
  EXPECT_EQ(things.Add(Make("e")), 5);
}

TEST(CObjectCollection, AbsentKeysThrow) {
  CObjectCollection<Thing> things;
  things.Add(Make("a"));
  things.Delete(1);
  EXPECT_THROW(things.Item(1), MissingKeyError);
  EXPECT_THROW(things.Delete(1), MissingKeyError);
  // Key 0 is never handed out, so it throws like a deleted key.
  EXPECT_THROW(things.Item(0), MissingKeyError);
  EXPECT_FALSE(things.Contains(1));
}

TEST(CObjectCollection, EventsCarryTheObjectOrKey) {
  CObjectCollection<Thing> things;
  std::vector<std::string> log;
  things.ItemAdded.Connect([&](Thing& t) { log.push_back("added " + t.name); });
  things.ItemAccessed.Connect([&](Thing& t) { log.push_back("accessed " + t.name); });
  things.ItemDeleted.Connect([&](int key) { log.push_back("deleted " + std::to_string(key)); });
  things.Add(Make("a"));
  things.Item(1);
  things.Delete(1);
  EXPECT_EQ(log, (std::vector<std::string>{"added a", "accessed a", "deleted 1"}));
}

TEST(CObjectCollection, FindItemMatchesExactCaseInInsertionOrder) {
  CObjectCollection<Thing> things;
  things.Add(Make("actor"));
  things.Add(Make("state"));
  things.Add(Make("state"));
  // Two objects are named "state"; the one added first, key 2, wins.
  EXPECT_EQ(things.FindItem("state")->index, 2);
  EXPECT_EQ(things.FindItem("Actor"), nullptr);
  things.Delete(2);
  // With key 2 deleted, the search goes on to the later duplicate.
  EXPECT_EQ(things.FindItem("state")->index, 3);
}

TEST(CObjectCollection, ParentGoesOnlyToObjectsThatTakeOne) {
  Owner owner;
  CObjectCollection<OwnedThing> owned;
  owned.SetParent(&owner);
  owned.Add(std::make_shared<OwnedThing>());
  EXPECT_EQ(owned.Item(1)->parent, &owner);

  CObjectCollection<Thing> plain;
  // The parent is skipped for a type without SetParent, and the object is still stored.
  plain.SetParent(&owner);  // Thing has no SetParent: added all the same
  EXPECT_EQ(plain.Add(Make("a")), 1);
}

TEST(CObjectCollection, ManyDeletionsKeepOrderAndLookups) {
  CObjectCollection<Thing> things;
  const int total = 50000;
  for (int i = 1; i <= total; ++i)
    things.Add(Make(std::to_string(i)));
  for (int key = 1; key <= total; ++key)
    if (key % 3 != 0) things.Delete(key);
  EXPECT_EQ(things.Count(), total / 3);
  EXPECT_EQ(things.Item(30000)->name, "30000");
  // Survivors must come out in key order 3, 6, 9, ... with no gaps left by the deleted keys.
  int expected = 3;
  for (const auto& thing : things) {
    ASSERT_EQ(thing->index, expected);
    expected += 3;
  }
  // Snapshot copies out exactly the surviving objects.
  EXPECT_EQ(things.Snapshot().size(), static_cast<size_t>(total / 3));
}

// Keys found whether or not they still run without gaps from the first stored one.
TEST(CObjectCollection, KeysAreFoundAfterHolesAreClosedAndAfterClear) {
  CObjectCollection<Thing> things;
  for (int i = 1; i <= 200; ++i)
    things.Add(Make(std::to_string(i)));
  // Of the 200 keys, 50 remain: 4, 8, ..., 200.
  for (int key = 1; key <= 200; ++key)
    if (key % 4 != 0) things.Delete(key);  // closes the holes: keys 4, 8, 12, ...
  things.Add(Make("201"));
  // Survivors and the key added after the deletions are all found, each holding its own object.
  for (int key : {4, 8, 100, 200, 201}) {
    ASSERT_TRUE(things.Contains(key)) << key;
    EXPECT_EQ(things.Item(key)->name, std::to_string(key));
  }
  // Deleted keys, key 0 and a key never handed out are all reported absent.
  for (int key : {0, 1, 5, 9, 199, 202})
    EXPECT_FALSE(things.Contains(key)) << key;

  things.Clear();
  things.Add(Make("202"));
  things.Add(Make("203"));
  things.Delete(202);
  // After Clear an old key is gone, and a key added and deleted after the Clear is absent as well.
  EXPECT_FALSE(things.Contains(4));
  EXPECT_FALSE(things.Contains(202));
  EXPECT_EQ(things.Item(203)->name, "203");
}

}  // namespace
