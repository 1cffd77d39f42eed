/*
 * Tests keep the editor's parser blocks in step with its text and build the context menu from what
 * lies under the caret. ParserLinkTest loads a script of one actor and one state. It compares
 * editor.Parser() with a fresh CParser over the same text by way of Describe. The
 * Code_DynamicParsing setting decides whether edits are parsed as they happen. CleanUpBlocks, or a
 * pause in typing, brings the blocks level with the text. ContextMenuTest right-clicks the view
 * and reads the menu's actions by object name.
 */
#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include "analysis/ParserComparison.h"
#include "editor/EditorFixture.h"

namespace {

// The lines are 12, 13, 10, 6, 9 and 6 bytes long, 56 in all; the state starts at 41.
const std::string kParserLinkScript =
    "actor A 10\r\n"
    "  move walk\r\n"
    "  killit\r\n"
    "enda\r\n"
    "state S\r\n"
    "ends\r\n";

class ParserLinkTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Load(kParserLinkScript);
  }
  long At(const std::string& piece) const { return long(editor.Text().find(piece)); }
  // Builds a block with the fixture definition's "Actors" structure that is not in the editor's
  // parser. GetRangeFromBlock therefore cannot find it.
  std::shared_ptr<CBlock> NewActor(const std::string& text) {
    auto block = std::make_shared<CBlock>();
    block->SetStructure(definition->Structures().FindItem("Actors"));
    block->SetText(text);
    return block;
  }
  // The editor's blocks against those of a fresh parse of its text.
  void ExpectBlocksOfAFreshParse(const std::string& after) {
    // The fresh parser uses the same definition, so any difference in Describe comes only from how
    // the editor followed its edits.
    CParser fresh;
    fresh.SetDefinition(definition.get());
    fresh.Parse(std::string(editor.Text()));
    EXPECT_EQ(Describe(editor.Parser()), Describe(fresh)) << "after " << after;
  }
};

// Inserted LF breaks become CRLF. Passing true selects the inserted text, and with dynamic parsing
// the new actor is a block at once, making 3.
TEST_F(ParserLinkTest, InsertTextParsesTheInsertedBlocksAndSelectsThem) {
  SetSetting("Code_DynamicParsing", "yes");
  editor.SetSelStart(long(kParserLinkScript.size()));
  editor.InsertText("actor B\nenda\n", true);
  EXPECT_EQ(editor.SelText(), "actor B\r\nenda\r\n");
  EXPECT_EQ(editor.Parser().Blocks().Count(), 3);
  EXPECT_TRUE(editor.IsDirty());
}

// Every way the text can change is followed by the blocks: after the clean-up they are those
// of a fresh parse, and the blocks the edit did not reach are the same objects.
TEST_F(ParserLinkTest, EveryKindOfEditIsFollowedByTheBlocks) {
  // Six actor/state pairs give 12 blocks. Each edit runs on the text the previous ones left.
  // Whether the first block survives is checked through its index, except after the whole text is
  // replaced.
  SetSetting("Code_DynamicParsing", "yes");
  std::string script;
  for (const char* name : {"A", "B", "C", "D", "E", "F"})
    script +=
        std::string("actor ") + name + " 1\r\n  killit\r\nenda\r\nstate s" + name + "\r\nends\r\n";
  Load(script);
  const auto first = editor.Parser().Blocks().Snapshot().front();
  auto caretAt = [&](const char* piece, long offset = 0) {
    editor.SetSelStart(long(editor.Text().find(piece)) + offset);
  };
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"type",
       [&] {
         caretAt("killit");
         Type("xy");
       }},
      {"backspace",
       [&] {
         caretAt("actor B", 3);
         Press(Qt::Key_Backspace);
       }},
      {"delete",
       [&] {
         caretAt("enda", 1);
         Press(Qt::Key_Delete);
       }},
      {"enter",
       [&] {
         caretAt("state sC", 2);
         Press(Qt::Key_Return);
       }},
      {"cut",
       [&] {
         // From "actor D", 30 bytes are "actor D 1\r\n", "  killit\r\n", "enda\r\n" and "sta". The
         // cut therefore ends inside the next state's first line and leaves a broken block behind.
         caretAt("actor D");
         editor.SetSelLength(30);
         editor.Cut();
       }},
      {"paste",
       [&] {
         caretAt("state sF");
         editor.Paste();
       }},
      {"undo",
       [&] {
         editor.Undo();
         editor.Undo();
       }},
      {"redo", [&] { editor.Redo(); }},
      {"insert",
       [&] {
         // Offset 6 is just after "actor ", so "zz" and a break split the actor's first line.
         caretAt("actor E", 6);
         editor.InsertText("zz\n", false);
       }},
      {"replace all", [&] { editor.SetText("actor X\r\nenda\r\n" + script); }},
  };
  for (const auto& [name, edit] : edits) {
    edit();
    editor.CleanUpBlocks();
    ExpectBlocksOfAFreshParse(name);
    if (std::string(name) != "replace all") {
      EXPECT_TRUE(editor.Parser().Blocks().Contains(first->Index())) << name;
    }
  }
}

// Without dynamic parsing the count stays 2 and NeedsCleanUp is set. Passing false leaves the
// caret after the 15 inserted bytes with nothing selected.
TEST_F(ParserLinkTest, WithoutDynamicParsingInsertTextOnlyInserts) {
  editor.SetSelStart(0);
  editor.InsertText("actor B\r\nenda\r\n", false);
  EXPECT_EQ(editor.Parser().Blocks().Count(), 2);
  EXPECT_TRUE(editor.Parser().NeedsCleanUp());
  EXPECT_EQ(editor.SelStart(), 15);
  EXPECT_EQ(editor.SelLength(), 0);
}

// Without a final break the text goes before the last character: "ab" gives "aXb". With one it
// goes before the break, and empty text takes it as a whole.
TEST_F(ParserLinkTest, AppendTextGoesBeforeTheLastCharacterOrTheFinalBreak) {
  Load("ab");
  editor.AppendText("X", false);
  EXPECT_EQ(editor.Text(), "aXb");
  Load("ab\r\n");
  editor.AppendText("X", true);
  EXPECT_EQ(editor.Text(), "abX\r\n");
  EXPECT_EQ(editor.SelText(), "X");
  Load("");
  editor.AppendText("X", false);
  EXPECT_EQ(editor.Text(), "X");
}

// Each block knows its place: blocks with equal first lines are told apart.
TEST_F(ParserLinkTest, GotoBlockSelectsTheBlocksOwnFirstLine) {
  // The second block starts at 15, the length of "actor A\r\nenda\r\n". Its range ends at 28 = 15
  // + 13, so it excludes the block's final break. A block the parser does not hold gives -1 for
  // both ends.
  Load("actor A\r\nenda\r\nactor A\r\nenda\r\n");
  const auto blocks = editor.Parser().Blocks().Snapshot();
  ASSERT_EQ(blocks.size(), 2u);
  QSignalSpy moved(&editor, &CONEditor::SelChange);
  editor.GotoBlock(*blocks[1]);
  EXPECT_EQ(editor.SelStart(), 15);
  EXPECT_EQ(editor.SelText(), "actor A\r\n");  // the first line with its whole line break
  EXPECT_EQ(moved.count(), 1);  // the status bar follows the jump
  long begin = 0, end = 0;
  editor.GetRangeFromBlock(*blocks[1], begin, end);
  EXPECT_EQ(begin, 15);
  EXPECT_EQ(end, 28);
  editor.GetRangeFromBlock(*NewActor("actor Z\r\nenda"), begin, end);
  EXPECT_EQ(begin, -1);
  EXPECT_EQ(end, -1);
}

// The replacement text has no final break, so the document's "\r\n" after "enda" and the state
// that follows are kept as they were.
TEST_F(ParserLinkTest, UpdateBlockReplacesTheBlockTextAndSelectsIt) {
  const auto actor = editor.Parser().Blocks().Snapshot().front();
  auto changed = NewActor("actor A 20\r\n  killit\r\nenda");
  editor.UpdateBlock(*actor, *changed);
  EXPECT_EQ(editor.Text(), "actor A 20\r\n  killit\r\nenda\r\nstate S\r\nends\r\n");
  EXPECT_EQ(editor.SelText(), "actor A 20\r\n  killit\r\nenda");
}

// Without dynamic parsing, moving the caret raises no SelBlockChange. With it, the event carries
// the block under the caret, or a null pointer at the end of the text outside every block.
TEST_F(ParserLinkTest, TheBlockUnderTheCaretIsAnnouncedWithDynamicParsing) {
  QSignalSpy blockChanged(&editor, &CONEditor::SelBlockChange);
  editor.SetSelStart(At("walk"));
  EXPECT_EQ(blockChanged.count(), 0);
  SetSetting("Code_DynamicParsing", "yes");
  editor.SetSelStart(At("killit"));
  ASSERT_EQ(blockChanged.count(), 1);
  auto block = blockChanged.at(0).at(0).value<std::shared_ptr<CBlock>>();
  ASSERT_TRUE(block);
  EXPECT_EQ(block->ToString(), "A");
  editor.SetSelStart(long(kParserLinkScript.size()));
  EXPECT_FALSE(blockChanged.at(1).at(0).value<std::shared_ptr<CBlock>>());
}

// Typing a block's first line keeps its block; a new block appears once the typing pauses,
// and no stale one is left behind.
TEST_F(ParserLinkTest, TypingIsFollowedOnceTheTypingPauses) {
  // Typing "01" after "actor A 10" renames the first line to "actor A 1001", yet the block is
  // kept, not deleted and re-added. The new state stays unparsed until the typing pauses, which
  // the loop waits for in 20 ms steps for up to 2 seconds. A typed "\r" ends up as "\r\n" in the
  // text.
  SetSetting("Code_DynamicParsing", "yes");
  std::vector<int> deleted, added;
  editor.Parser().BlockDeleted.Connect([&](int index) { deleted.push_back(index); });
  editor.Parser().BlockAdded.Connect([&](CBlock& block) { added.push_back(block.Index()); });
  editor.SetSelStart(At("\r\n  move"));
  Type("01");
  editor.SetSelStart(long(editor.Text().size()));
  Type("state T\rends\r");
  EXPECT_EQ(editor.Parser().Blocks().Count(), 2);  // not yet
  for (int waited = 0; waited < 2000 && editor.Parser().NeedsCleanUp(); waited += 20)
    QTest::qWait(20);
  EXPECT_FALSE(editor.Parser().NeedsCleanUp());
  EXPECT_TRUE(deleted.empty());
  ASSERT_EQ(added.size(), 1u);
  const auto blocks = editor.Parser().Blocks().Snapshot();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0]->Text(), "actor A 1001\r\n  move walk\r\n  killit\r\nenda");
  EXPECT_EQ(blocks[2]->Text(), "state T\r\nends");
  ExpectBlocksOfAFreshParse("typing");
}

// Context menu -----------------------------------------------------------------------

class ContextMenuTest : public ParserLinkTest {
 protected:
  QAction* Item(const char* name) { return editor.findChild<QAction*>(QString::fromLatin1(name)); }
  // The caret is set before the click, and the click point does not move it. The "mnuEdit" menu is
  // hidden afterwards so the test can go on.
  void RightClickWithCaretAt(long position) {
    editor.SetSelStart(position);
    QTest::mouseClick(Rtb().viewport(), Qt::RightButton, {}, QPoint(200, 200));
    editor.findChild<QMenu*>(QStringLiteral("mnuEdit"))->hide();
  }
};

// On the "  move walk" line, the separator, the block item with the block's name and the primitive
// item with its keyword are all shown; "&" marks the accelerator letter.
TEST_F(ContextMenuTest, OffersTheBlockAndThePrimitiveOfTheCaretsLine) {
  RightClickWithCaretAt(At("walk"));
  EXPECT_TRUE(Item("mnuEditBar3")->isVisible());
  EXPECT_TRUE(Item("mnuEditProperties")->isVisible());
  EXPECT_EQ(Item("mnuEditProperties")->text(), QStringLiteral("&Edit Block A..."));
  EXPECT_TRUE(Item("mnuEditPrimitive")->isVisible());
  EXPECT_EQ(Item("mnuEditPrimitive")->text(), QStringLiteral("Edit P&rimitive move..."));
  EXPECT_EQ(editor.SelStart(), At("walk"));  // the click does not move the caret
}

// "killit" takes no parameters, so only the block item shows. Offset 3 lies in "plain text"
// outside every block, so all three items are hidden.
TEST_F(ContextMenuTest, APrimitiveWithoutParametersOffersNoEditItem) {
  RightClickWithCaretAt(At("killit"));
  EXPECT_TRUE(Item("mnuEditProperties")->isVisible());
  EXPECT_FALSE(Item("mnuEditPrimitive")->isVisible());
  Load("\r\nplain text\r\n");
  RightClickWithCaretAt(3);
  EXPECT_FALSE(Item("mnuEditProperties")->isVisible());
  EXPECT_FALSE(Item("mnuEditPrimitive")->isVisible());
  EXPECT_FALSE(Item("mnuEditBar3")->isVisible());
}

// The primitive event carries the primitive and its line text without the indent. It selects the
// whole line with its break, "  move walk\r\n".
TEST_F(ContextMenuTest, TheEditItemsRaiseTheirEvents) {
  QSignalSpy objectEdit(&editor, &CONEditor::ObjectEdit);
  QSignalSpy keyWordEdit(&editor, &CONEditor::KeyWordEdit);
  RightClickWithCaretAt(At("walk"));
  Item("mnuEditProperties")->trigger();
  ASSERT_EQ(objectEdit.count(), 1);
  EXPECT_EQ(objectEdit.at(0).at(0).value<std::shared_ptr<CBlock>>()->ToString(), "A");
  Item("mnuEditPrimitive")->trigger();
  ASSERT_EQ(keyWordEdit.count(), 1);
  EXPECT_EQ(keyWordEdit.at(0).at(0).value<std::shared_ptr<CPrimitive>>()->PrimitiveName(), "move");
  EXPECT_EQ(keyWordEdit.at(0).at(1).value<std::string>(), "move walk");
  EXPECT_EQ(editor.SelText(), "  move walk\r\n");
}

// The typed "x" is the only edit since loading, so undoing it restores the script byte for byte.
TEST_F(ContextMenuTest, TheUndoItemUndoes) {
  editor.SetSelStart(0);
  Type("x");
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(editor.Text(), kParserLinkScript);
}

}  // namespace
