#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include "editor/EditorFixture.h"

namespace {

const std::string kScript =
    "actor A 10\r\n"
    "  move walk\r\n"
    "  killit\r\n"
    "enda\r\n"
    "state S\r\n"
    "ends\r\n";

long CountOf(std::string_view text, const std::string& piece) {
  long count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++count;
  return count;
}

class ParserLinkTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Load(kScript);
  }
  long At(const std::string& piece) const { return long(editor.Text().find(piece)); }
  std::shared_ptr<CBlock> NewActor(const std::string& text) {
    auto block = std::make_shared<CBlock>();
    block->SetStructure(definition->Structures().FindItem("Actors"));
    block->SetText(text);
    return block;
  }
};

TEST_F(ParserLinkTest, InsertTextParsesTheInsertedBlocksAndSelectsThem) {
  SetSetting("Code_DynamicParsing", "yes");
  editor.SetSelStart(long(kScript.size()));
  editor.InsertText("actor B\nenda\n", true);
  EXPECT_EQ(editor.SelText(), "actor B\r\nenda\r\n");
  EXPECT_EQ(editor.Parser().Blocks().Count(), 3);
  EXPECT_TRUE(editor.IsDirty());
}

// The blocks of a loaded document refer to its bytes; whatever happens to the text, each
// block reads what was parsed until it is found again.
TEST_F(ParserLinkTest, BlocksKeepTheirTextsThroughEditsReloadsAndTheEditorGoing) {
  auto other = std::make_unique<CONEditor>();
  other->Parser().SetDefinition(definition.get());
  WriteBytes(Path("other.con"), kScript);
  other->LoadFile(Path("other.con"));
  const auto blocks = other->Parser().Blocks().Snapshot();
  ASSERT_EQ(blocks.size(), 2u);
  auto* text = other->findChild<RichEdit*>(QStringLiteral("rtb"));
  other->show();
  text->setFocus();
  other->SetSelStart(long(kScript.find("killit")));
  QTest::keyClicks(text, QStringLiteral("ab"));
  other->SetSelStart(0);
  QTest::keyClicks(text, QStringLiteral("// top\r"));
  other->Undo();
  EXPECT_EQ(blocks[0]->Text(), "actor A 10\r\n  move walk\r\n  killit\r\nenda");
  EXPECT_EQ(blocks[1]->Text(), "state S\r\nends");

  WriteBytes(Path("other.con"), "state T\r\nends\r\n");
  other->LoadFile(Path("other.con"));
  EXPECT_EQ(blocks[1]->Text(), "state S\r\nends");
  const auto reloaded = other->Parser().Blocks().Snapshot().front();
  other.reset();
  EXPECT_EQ(reloaded->Text(), "state T\r\nends");
  EXPECT_EQ(blocks[0]->Values().Item("tile")->Value(), "A");
}

// Every way the text can change is announced to the blocks that refer to it: whatever is done,
// each block reads the text it was parsed with.
TEST_F(ParserLinkTest, EveryKindOfEditLeavesTheParsedTextsAsTheyWere) {
  std::string script;
  for (const char* name : {"A", "B", "C", "D", "E", "F"})
    script +=
        std::string("actor ") + name + " 1\r\n  killit\r\nenda\r\nstate s" + name + "\r\nends\r\n";
  Load(script);
  std::vector<std::pair<std::shared_ptr<CBlock>, std::string>> parsed;
  for (const auto& block : editor.Parser().Blocks().Snapshot())
    parsed.emplace_back(block, std::string(block->Text()));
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
         caretAt("actor E", 6);
         editor.InsertText("zz\n", false);
       }},
      {"replace all", [&] { editor.SetText("actor X\r\nenda\r\n"); }},
  };
  for (const auto& [name, edit] : edits) {
    edit();
    for (const auto& [block, text] : parsed)
      ASSERT_EQ(block->Text(), text) << "after " << name;
  }
}

TEST_F(ParserLinkTest, WithoutDynamicParsingInsertTextOnlyInserts) {
  editor.SetSelStart(0);
  editor.InsertText("actor B\r\nenda\r\n", false);
  EXPECT_EQ(editor.Parser().Blocks().Count(), 2);
  EXPECT_EQ(editor.SelStart(), 15);
  EXPECT_EQ(editor.SelLength(), 0);
}

TEST_F(ParserLinkTest, ABlockAddedFromOutsideIsAppendedOnceAndSelected) {
  editor.Parser().Blocks().Add(NewActor("actor C\r\nenda"));
  EXPECT_EQ(CountOf(editor.Text(), "actor C"), 1);
  EXPECT_EQ(editor.Text(), kScript.substr(0, kScript.size() - 2) + "actor C\r\nenda\r\n");
  EXPECT_EQ(editor.SelText(), "actor C\r\nenda");
}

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

TEST_F(ParserLinkTest, GotoBlockSelectsTheFirstLineWithoutSelectionEvents) {
  QSignalSpy moved(&editor, &CONEditor::SelChange);
  const auto state = editor.Parser().Blocks().Snapshot().back();
  editor.GotoBlock(*state);
  EXPECT_EQ(editor.SelStart(), At("state S"));
  EXPECT_EQ(editor.SelText(), "state S\r");
  EXPECT_EQ(moved.count(), 0);
}

TEST_F(ParserLinkTest, GotoBlockWithAVanishedFirstLineChangesNothing) {
  const auto state = editor.Parser().Blocks().Snapshot().back();
  editor.SetSelStart(At("state S"));
  editor.SetSelLength(7);
  editor.SetSelText("renamed");
  editor.SetSelStart(2);
  editor.GotoBlock(*state);
  EXPECT_EQ(editor.SelStart(), 2);
  EXPECT_EQ(editor.SelLength(), 0);
  QSignalSpy change(&editor, &CONEditor::Change);
  Type("x");
  EXPECT_EQ(change.count(), 1);
}

TEST_F(ParserLinkTest, BlocksAreFoundByTheirFirstLineIgnoringCase) {
  Load("ACTOR A\r\nenda\r\nactor A\r\nenda\r\n");
  const auto blocks = editor.Parser().Blocks().Snapshot();
  ASSERT_EQ(blocks.size(), 2u);
  editor.GotoBlock(*blocks[1]);
  EXPECT_EQ(editor.SelStart(), 0);
  long begin = 0, end = 0;
  editor.GetRangeFromBlock(*blocks[1], begin, end);
  EXPECT_EQ(begin, 0);
  EXPECT_EQ(end, 7);  // the first "CR LF enda" from there
  editor.GetRangeFromSignature("nowhere\r", "\r\nenda", true, begin, end);
  EXPECT_EQ(begin, -1);
  EXPECT_EQ(end, -1);
}

TEST_F(ParserLinkTest, UpdateBlockReplacesTheBlockTextAndSelectsIt) {
  const auto actor = editor.Parser().Blocks().Snapshot().front();
  auto changed = NewActor("actor A 20\r\n  killit\r\nenda");
  editor.UpdateBlock(*actor, *changed);
  EXPECT_EQ(editor.Text(), "actor A 20\r\n  killit\r\nenda\r\nstate S\r\nends\r\n");
  EXPECT_EQ(editor.SelText(), "actor A 20\r\n  killit\r\nenda");
}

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
  editor.SetSelStart(long(kScript.size()));
  EXPECT_FALSE(blockChanged.at(1).at(0).value<std::shared_ptr<CBlock>>());
}

TEST_F(ParserLinkTest, TypingOnAFirstLineCleansUpOnceTheTypingPauses) {
  SetSetting("Code_DynamicParsing", "yes");
  std::vector<int> deleted;
  editor.Parser().BlockDeleted.Connect([&](int index) { deleted.push_back(index); });
  editor.SetSelStart(At("\r\n  move"));
  Type("0");  // the lookup after the key meets "actor A 100" and adds it
  Type("1");
  EXPECT_EQ(editor.Parser().Blocks().Count(), 4);
  EXPECT_TRUE(deleted.empty());
  for (int waited = 0; waited < 2000 && editor.Parser().Blocks().Count() != 2; waited += 20)
    QTest::qWait(20);
  EXPECT_EQ(editor.Parser().Blocks().Count(), 2);
  EXPECT_EQ(deleted.size(), 2u);
  const auto blocks = editor.Parser().Blocks().Snapshot();
  EXPECT_EQ(blocks.back()->Text(), "actor A 1001\r\n  move walk\r\n  killit\r\nenda");
}

// Context menu -----------------------------------------------------------------------

class ContextMenuTest : public ParserLinkTest {
 protected:
  QAction* Item(const char* name) { return editor.findChild<QAction*>(QString::fromLatin1(name)); }
  void RightClickWithCaretAt(long position) {
    editor.SetSelStart(position);
    QTest::mouseClick(Rtb().viewport(), Qt::RightButton, {}, QPoint(200, 200));
    editor.findChild<QMenu*>(QStringLiteral("mnuEdit"))->hide();
  }
};

TEST_F(ContextMenuTest, OffersTheBlockAndThePrimitiveOfTheCaretsLine) {
  RightClickWithCaretAt(At("walk"));
  EXPECT_TRUE(Item("mnuEditBar3")->isVisible());
  EXPECT_TRUE(Item("mnuEditProperties")->isVisible());
  EXPECT_EQ(Item("mnuEditProperties")->text(), QStringLiteral("&Edit Block A..."));
  EXPECT_TRUE(Item("mnuEditPrimitive")->isVisible());
  EXPECT_EQ(Item("mnuEditPrimitive")->text(), QStringLiteral("Edit P&rimitive move..."));
  EXPECT_EQ(editor.SelStart(), At("walk"));  // the click does not move the caret
}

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

TEST_F(ContextMenuTest, TheUndoItemUndoes) {
  editor.SetSelStart(0);
  Type("x");
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(editor.Text(), kScript);
}

}  // namespace
