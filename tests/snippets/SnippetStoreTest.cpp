/*
 * Tests the text of the snippets list setting, where paths are joined with commas after ',' and
 * '%' are percent-escaped. It also tests SnippetStore, which reads the files named by such a list.
 * The store reports damaged files through a callback and gives back a list of the files it loaded.
 */
#include <gtest/gtest.h>

#include "definition/TempFolder.h"
#include "snippets/SnippetFile.h"
#include "snippets/SnippetStore.h"

namespace {

// Worked cases: "/x,y/a.con" becomes "/x%2Cy/a.con" and "100%" becomes "100%25". A literal "%2C"
// in a path is written as "%252C", so splitting gives the original path back and not a comma.
TEST(SnippetStore, ListEscapesCommasAndPercents) {
  struct Case {
    std::vector<std::string> paths;
    const char* text;
  };
  const Case cases[] = {
      {{}, ""},
      {{"/a/b.con"}, "/a/b.con"},
      {{"/a/b.con", "/c.con"}, "/a/b.con,/c.con"},
      {{"/x,y/a.con", "/100%.con"}, "/x%2Cy/a.con,/100%25.con"},
      {{"/%2C.con"}, "/%252C.con"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinSnippetsList(c.paths), c.text);
    EXPECT_EQ(SplitSnippetsList(c.text), c.paths) << c.text;
  }
  // Lower-case escapes read too; other percents stay; a blank list names nothing.
  EXPECT_EQ(SplitSnippetsList("/a%2cb,/50%"), (std::vector<std::string>{"/a,b", "/50%"}));
  // A list of only blanks names no file, but an empty item between two commas is kept as "".
  EXPECT_EQ(SplitSnippetsList("   "), std::vector<std::string>{});
  EXPECT_EQ(SplitSnippetsList("a,,b"), (std::vector<std::string>{"a", "", "b"}));
}

// Snippet writes a minimal valid snippet file with the given label. Labels joins the store's
// labels with ';'. Read collects each reported failure as "path: reason".
class StoreTest : public ::testing::Test {
 protected:
  std::string Snippet(const std::string& name, const std::string& label) {
    return folder.Write(name, "/** snippet [label]=" + label + ", [category]=C */\r\nbody\r\n");
  }
  std::string Labels() const {
    std::string labels;
    for (const auto& snippet : store.Snippets())
      labels += snippet->Label() + ";";
    return labels;
  }
  void Read(const std::string& list) {
    store.Read(list, [this](const std::string& path, const std::string& reason) {
      failures.push_back(path + ": " + reason);
    });
  }

  TempFolder folder;
  SnippetStore store;
  std::vector<std::string> failures;
};

TEST_F(StoreTest, ReadsListedFilesAndLeavesOutMissingAndDamagedOnes) {
  const std::string a = Snippet("a.con", "A");
  const std::string b = Snippet("b,%.con", "B");
  const std::string damaged = folder.Write("d.con", "no header");
  // A missing file and an empty path are left out without a report; only the damaged file reaches
  // the failure callback.
  Read(JoinSnippetsList({folder.File("gone.con"), a, "", damaged, b}));
  EXPECT_EQ(Labels(), "A;B;");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("d.con"), std::string::npos);
  // The list written back names the loaded files only, without a trailing comma.
  EXPECT_EQ(store.ListText(), JoinSnippetsList({a, b}));
  // The path holding ',' and '%' comes back whole after being written and split again.
  EXPECT_EQ(SplitSnippetsList(store.ListText())[1], b);
}

// Each read replaces the store's snippets. A second read of the same list gives the same labels
// with larger Index keys, and a blank list empties the store and its list text.
TEST_F(StoreTest, ReadingAgainGivesTheSameSnippetsUnderNewKeys) {
  const std::string list = JoinSnippetsList({Snippet("a.con", "A"), Snippet("b.con", "B")});
  Read(list);
  const int firstKey = store.Snippets().Snapshot().front()->Index();
  Read(list);
  EXPECT_EQ(Labels(), "A;B;");
  EXPECT_GT(store.Snippets().Snapshot().front()->Index(), firstKey);
  Read(" ");
  EXPECT_EQ(store.Snippets().Count(), 0);
  EXPECT_EQ(store.ListText(), "");
  EXPECT_TRUE(failures.empty());
}

}  // namespace
