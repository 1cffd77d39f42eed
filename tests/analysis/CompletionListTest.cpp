/*
 * Tests CompletionList, which merges the primitive names of a definition with named definitions
 * and answers a prefix with the matches as one sorted span. The fixture fills both sources before
 * each test. Those sources include an empty primitive name and a define given twice, so the cases
 * show which entries are left out. They also show how letter case is ignored in matching and
 * sorting, and that SetNames replaces the earlier names while the primitives stay.
 */
#include "analysis/CompletionList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/ConDefinition.h"

// Failed comparisons print the entries.
void PrintTo(const CompletionItem& item, std::ostream* out) {
  *out << item.text << '/' << int(item.kind);
}

namespace {

using Kind = CompletionKind;

NameDefinition Name(NameKind kind, const char* name) {
  // Every name made here gets the same fixed spot, so entries differ only by kind and text.
  return {kind, name, {0, 1, 1, 1}};
}

// Matching gives a span, and copying it into a vector lets EXPECT_EQ compare whole lists and print
// them through PrintTo.
std::vector<CompletionItem> Items(std::span<const CompletionItem> span) {
  return {span.begin(), span.end()};
}

class CompletionListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The empty name has no text to offer, and the count of twelve in the second test leaves it
    // out.
    for (const char* name : {"ifpdistl", "ifp", "ifpdistg", "spawn", "money", "ifai", ""})
      AddPrimitive(definition, name);
    list.SetPrimitives(definition);
    // MONEY is given twice and also matches the primitive money apart from case. The count of
    // twelve shows that the repeated define is kept once, while the define and the primitive both
    // stay.
    list.SetNames(std::vector<NameDefinition>{
        Name(NameKind::State, "IfpJump"), Name(NameKind::Define, "MONEY"),
        Name(NameKind::Action, "A_WALK"), Name(NameKind::Move, "AB"), Name(NameKind::Ai, "AIX"),
        Name(NameKind::Gamevar, "spawned"), Name(NameKind::Define, "MONEY")});
  }
  CDefinition definition;
  CompletionList list;
};

TEST_F(CompletionListTest, OffersPrimitivesAndNamesThatBeginWithThePrefixIgnoringCase) {
  struct Case {
    const char* prefix;
    std::vector<CompletionItem> expected;
  };
  // Matching ignores case in both directions: "IFPD" finds lowercase primitives and "mo" finds
  // MONEY. Entries that compare equal when folded keep both spellings, with MONEY here placed
  // before money.
  const std::vector<Case> cases = {
      {"ifp",
       {{"ifp", Kind::Primitive},
        {"ifpdistg", Kind::Primitive},
        {"ifpdistl", Kind::Primitive},
        {"IfpJump", Kind::State}}},
      {"IFPD", {{"ifpdistg", Kind::Primitive}, {"ifpdistl", Kind::Primitive}}},
      {"mo", {{"MONEY", Kind::Define}, {"money", Kind::Primitive}}},
      {"sp", {{"spawn", Kind::Primitive}, {"spawned", Kind::Gamevar}}},
      // Letters sort as capitals: "AB" before "A_WALK" ("B" before "_").
      {"a", {{"AB", Kind::Move}, {"AIX", Kind::Ai}, {"A_WALK", Kind::Action}}},
      {"ifpz", {}},
      {"zz", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Items(list.Matching(c.prefix)), c.expected) << c.prefix;
}

TEST_F(CompletionListTest, AnEmptyPrefixOffersEverythingOnceInOrder) {
  const std::vector<CompletionItem> all = Items(list.Matching(""));
  ASSERT_EQ(all.size(), 12u);  // six named primitives, six different names
  EXPECT_EQ(all.front(), (CompletionItem{"AB", Kind::Move}));
  EXPECT_EQ(all.back(), (CompletionItem{"spawned", Kind::Gamevar}));
  // Size counts exactly the entries that an empty prefix returns.
  EXPECT_EQ(list.Size(), all.size());
}

TEST_F(CompletionListTest, NamesAreReplacedAndTakenFromEveryFileOfAnIndex) {
  NameIndex index;
  index.SetFile(0, {Name(NameKind::State, "ifpwalk")});
  index.SetFile(1, {Name(NameKind::Define, "IFPMAX")});
  // Loading the index drops the earlier names: spawned was a gamevar before and now matches
  // nothing, while the primitives are untouched.
  list.SetNames(index);
  const std::vector<CompletionItem> expected = {{"ifp", Kind::Primitive},
                                                {"ifpdistg", Kind::Primitive},
                                                {"ifpdistl", Kind::Primitive},
                                                {"IFPMAX", Kind::Define},
                                                {"ifpwalk", Kind::State}};
  EXPECT_EQ(Items(list.Matching("ifp")), expected);
  EXPECT_TRUE(list.Matching("spawned").empty());
}

}  // namespace
