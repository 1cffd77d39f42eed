/*
 * Tests LentTexts, which lends stretches of a shared document to CBlock objects so that a block
 * reads its text from the document instead of keeping a copy. The document announces each change
 * to the lender before applying it. The lender then gives each block whose stretch the change
 * touches a copy of its old text, ending that loan, and moves the stretches after the change.
 * Expected follows the same rule the plain way, and each block is checked against it.
 * SharedDocumentParseTest shows that a CParser sharing the document lends its blocks' texts the
 * same way.
 */
#include "analysis/LentTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/CBlock.h"
#include "analysis/CParser.h"
#include "analysis/ConDefinition.h"

namespace {

// A document held in a string that announces each change to its lender first.
class StringDocument : public DocumentText {
 public:
  explicit StringDocument(std::string text) : text_(std::move(text)) {}
  size_t Length() const override { return text_.size(); }
  std::string_view Range(size_t start, size_t length) const override {
    return std::string_view(text_).substr(start, length);
  }
  std::string_view Whole() const { return text_; }

  // The announcement comes before the replace so the lender can still read the old text of any
  // stretch it must copy.
  void Replace(size_t position, size_t removed, const std::string& inserted,
               const std::function<void(size_t, size_t, size_t)>& announce) {
    announce(position, removed, inserted.size());
    text_.replace(position, removed, inserted);
  }

 private:
  std::string text_;
};

// Lent stretches of a document and what each must read, followed the plain way: every change
// moves each stretch after it and ends the loan of each stretch it touches.
struct Expected {
  size_t start;
  std::string text;
  bool lent = true;
};

// A stretch is touched when it overlaps the removed range, or, for a pure insertion, when the
// position lies strictly inside it. For the stretch [15, 28), an insertion at 15 gives 15 < 15,
// which is false, so the stretch moves by the inserted length. An insertion at 13 neither touches
// [0, 13) nor moves it. The subtraction cannot go below zero because start >= position + removed.
void FollowChange(Expected& stretch, size_t position, size_t removed, size_t inserted) {
  if (!stretch.lent) return;
  const size_t end = stretch.start + stretch.text.size();
  if (stretch.start < position + removed && end > position)
    stretch.lent = false;
  else if (stretch.start >= position + removed)
    stretch.start = stretch.start + inserted - removed;
}

class LentTextsTest : public ::testing::Test {
 protected:
  // The text at lending time is what the block must go on reading, whether it stays lent or gets a
  // copy.
  void Lend(size_t start, size_t length) {
    blocks.push_back(std::make_unique<CBlock>());
    blocks.back()->LendText(lender, start, length);
    expected.push_back({start, std::string(document.Range(start, length))});
  }
  void Replace(size_t position, size_t removed, const std::string& inserted) {
    document.Replace(position, removed, inserted,
                     [&](size_t p, size_t r, size_t i) { lender.DocumentChanging(p, r, i); });
    for (Expected& stretch : expected)
      FollowChange(stretch, position, removed, inserted.size());
  }
  // For a block still lent, also checks that the document holds the expected text at the expected
  // start, which proves the stretch was moved to the right place.
  void CheckEveryBlock(const std::string& when) {
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i]->Text(), expected[i].text) << "block " << i << " after " << when;
      EXPECT_EQ(blocks[i]->IsLent(), expected[i].lent) << "block " << i << " after " << when;
      if (expected[i].lent) {
        EXPECT_EQ(document.Range(expected[i].start, expected[i].text.size()), expected[i].text);
      }
    }
  }

  StringDocument document{"actor A\r\nenda\r\nstate s\r\nends\r\nactor B\r\nenda\r\n"};
  LentTexts lender{document};
  std::vector<std::unique_ptr<CBlock>> blocks;
  std::vector<Expected> expected;
};

TEST_F(LentTextsTest, AChangeCopiesTheStretchesItTouchesAndMovesTheOnesAfterIt) {
  struct Case {
    const char* name;
    size_t position, removed;
    const char* inserted;
  };
  // Blocks: [0, 13) "actor A..enda", [15, 28) "state s..ends", [30, 43) "actor B..enda".
  const Case cases[] = {
      {"insert before every block", 0, 0, "// x\r\n"},
      {"insert right after a block", 13, 0, "!"},
      {"insert right before a block", 15, 0, "  "},
      {"insert inside a block", 20, 0, "q"},
      {"delete a block's first character", 15, 1, ""},
      {"delete across two blocks", 10, 10, ""},
      {"replace the break between blocks", 13, 2, "\r\n\r\n"},
      {"delete everything", 0, 45, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning to document keeps the same object, so the lender, which was built on it, still
    // follows it.
    document = StringDocument("actor A\r\nenda\r\nstate s\r\nends\r\nactor B\r\nenda\r\n");
    blocks.clear();
    expected.clear();
    Lend(0, 13);
    Lend(15, 13);
    Lend(30, 13);
    Replace(c.position, c.removed, c.inserted);
    CheckEveryBlock(c.name);
    // A second change shows that the moved starts are the ones the lender uses from then on.
    Replace(0, 0, "x");  // the next change finds the stretches where they moved to
    CheckEveryBlock(std::string(c.name) + ", then one more");
  }
}

// Many changes at wandering places, over stretches lent out of order, overlapping and
// repeated, as a clean-up lends them: each block reads its own text throughout, and only the
// stretches a change touched are copied.
TEST_F(LentTextsTest, BlocksReadTheirTextsThroughManyChanges) {
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += "actor a" + std::to_string(i) + "\r\n  killit\r\nenda\r\n";
  document = StringDocument(text);
  std::mt19937 random(7);
  for (int i = 0; i < 400; ++i) {
    // start is below size - 1, and the length is at most size - start - 1, so every stretch ends
    // before the last character.
    const size_t start = random() % (text.size() - 1);
    Lend(start, 1 + random() % std::min<size_t>(80, text.size() - start - 1));
  }
  // Lends a stretch that another block already has, so the same stretch is on loan twice.
  Lend(expected[5].start, expected[5].text.size());  // the same stretch twice
  size_t place = 0;
  for (int step = 0; step < 600; ++step) {
    const size_t length = document.Length();
    // Changes mostly near the last one, as typing makes them, now and then anywhere.
    place = step % 50 == 0 ? random() % length : std::min(length, place + random() % 5);
    // Text is removed only about one step in three, and never past the end of the document.
    const size_t removed = random() % 3 == 0 ? std::min<size_t>(random() % 4, length - place) : 0;
    Replace(place, removed, std::string(random() % 3, 'z'));
    if (step % 100 == 99) {
      // Destroying a block must return its loan. LoanCount at the end must equal only the
      // stretches still lent.
      blocks.erase(blocks.begin() + 3);  // a block goes and gives its stretch back
      expected.erase(expected.begin() + 3);
    }
  }
  CheckEveryBlock("the changes");
  size_t stillLent = 0;
  for (const Expected& stretch : expected)
    stillLent += stretch.lent;
  EXPECT_EQ(lender.LoanCount(), stillLent);
  EXPECT_GT(stillLent, 0u);
}

TEST_F(LentTextsTest, SettingATextEndsTheLoanAndALenderGoingLeavesCopies) {
  Lend(0, 13);
  Lend(15, 13);
  // Setting a text ends the block's loan, so the lender's count drops from 2 to 1.
  blocks[0]->SetText("actor C\r\nenda");
  EXPECT_FALSE(blocks[0]->IsLent());
  EXPECT_EQ(lender.LoanCount(), 1u);

  auto shortLived = std::make_unique<LentTexts>(document);
  // Lending from another lender ends the loan from the first one. When that other lender is
  // destroyed, the block keeps a copy of its text.
  blocks[1]->LendText(*shortLived, 30, 13);  // ends the old loan
  EXPECT_EQ(lender.LoanCount(), 0u);
  shortLived.reset();
  EXPECT_FALSE(blocks[1]->IsLent());
  EXPECT_EQ(blocks[1]->Text(), "actor B\r\nenda");
}

class SharedDocumentParseTest : public ::testing::Test {
 protected:
  SharedDocumentParseTest() {
    const auto actor = AddPrimitive(definition, "Actor", {"name"});
    const auto structure = AddStructure(definition, "Actor", actor);
    AddToken(definition, "actor", 0, structure);
    AddToken(definition, "enda", 1, structure, true, true);
    parser.SetDefinition(&definition);
    parser.ShareDocument(&document);
  }
  void Replace(size_t position, size_t removed, const std::string& inserted) {
    document.Replace(position, removed, inserted,
                     [&](size_t p, size_t r, size_t i) { parser.DocumentChanging(p, r, i); });
  }

  CDefinition definition;
  StringDocument document{"actor A\r\n  killit\r\nenda\r\nactor B\r\nenda\r\n"};
  CParser parser;
};

TEST_F(SharedDocumentParseTest, BlocksOfTheDocumentsOwnTextReferToIt) {
  parser.Parse(document.Whole());
  ASSERT_EQ(parser.Blocks().Count(), 2);
  auto first = parser.Blocks().Item(1);
  auto second = parser.Blocks().Item(2);
  EXPECT_TRUE(first->IsLent());
  EXPECT_TRUE(second->IsLent());

  // Position 10 falls between the two spaces before "killit" ("actor A\r\n" is 9 characters), so
  // the first block gets a copy of its old text. The insertion at 0 only moves the second block.
  Replace(10, 0, "x");  // inside the first block
  Replace(0, 0, "// top\r\n");
  EXPECT_FALSE(first->IsLent());
  EXPECT_EQ(first->Text(), "actor A\r\n  killit\r\nenda");
  EXPECT_TRUE(second->IsLent());
  EXPECT_EQ(second->Text(), "actor B\r\nenda");

  // The inserted "x" now appears in the first block's text. The block is lent again, and its
  // "name" value is read anew.
  parser.CleanUpBlocks(document.Whole());  // the first block takes its new text, lent again
  EXPECT_EQ(first->Text(), "actor A\r\n x killit\r\nenda");
  EXPECT_TRUE(first->IsLent());
  EXPECT_EQ(first->Values().Item("name")->Value(), "A");
}

TEST_F(SharedDocumentParseTest, OtherTextsAreCopiedAndBlocksOutliveTheParser) {
  const std::string copy(document.Whole());
  // A separate copy of the text is not the shared document, so the blocks it yields copy their
  // text instead of borrowing it.
  parser.Parse(copy);
  EXPECT_FALSE(parser.Blocks().Item(1)->IsLent());

  parser.Parse(document.Whole());
  const auto kept = parser.Blocks().Item(4);
  ASSERT_TRUE(kept->IsLent());
  // Stopping the sharing ends every loan, leaving the block with a copy of its text.
  parser.ShareDocument(nullptr);
  EXPECT_FALSE(kept->IsLent());
  EXPECT_EQ(kept->Text(), "actor B\r\nenda");
}

}  // namespace
