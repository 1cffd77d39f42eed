#include <gtest/gtest.h>

#include "snippets/CSnippet.h"
#include "snippets/SnippetFill.h"

namespace {

TEST(SnippetFill, FillsFieldByFieldInOnePassEach) {
  struct Case {
    const char* text;
    SnippetValues values;
    const char* filled;
  };
  const Case cases[] = {
      {"actor <Name> <Strength>", {{"Name", "PIGCOP"}, {"Strength", "100"}}, "actor PIGCOP 100"},
      // Letter case of the placeholder does not matter.
      {"<NAME> <name> <nAmE>", {{"Name", "x"}}, "x x x"},
      // Missing values empty the placeholder.
      {"a <Name> b <Strength>", {}, "a  b "},
      // A value holding its own placeholder stays as it is: the pass ends.
      {"<Name>", {{"Name", "<Name><Name>"}}, "<Name><Name>"},
      // Neighbouring text that would form the placeholder again with the value is not rescanned.
      {"<<Name>Name>>", {{"Name", "Name"}}, "<NameName>>"},
      {"<Na<Name>me>", {{"Name", ""}}, "<Name>"},
      // A value holding a later field's placeholder is filled when that field's turn comes...
      {"<Name>", {{"Name", "<Strength>"}, {"Strength", "5"}}, "5"},
      // ... an earlier field's is not.
      {"<Strength>", {{"Name", "N"}, {"Strength", "<Name>"}}, "<Name>"},
      // Placeholders of names that are not fields stay.
      {"<Other> <Name>", {{"Name", "x"}, {"Other", "y"}}, "<Other> x"},
      {"", {{"Name", "x"}}, ""},
  };
  for (const Case& c : cases) {
    CSnippet snippet;
    snippet.SetText(c.text);
    snippet.AddField("Name", 0);
    snippet.AddField("Strength", 0);
    EXPECT_EQ(FillInSnippet(snippet, c.values), c.filled) << c.text;
  }
}

TEST(SnippetFill, EndsOnValuesThatKeepFormingPlaceholders) {
  CSnippet snippet;
  snippet.AddField("A", 0);
  snippet.SetText(std::string(1000, '<') + "<A>" + std::string(1000, '>'));
  const std::string filled = FillInSnippet(snippet, {{"A", "<A>"}});
  EXPECT_EQ(filled, snippet.Text());
}

}  // namespace
