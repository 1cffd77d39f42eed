/*
 * Drives the Insert Structure window through the main window. The fixture opens a script, either a
 * copy of the shared GAME.CON or a short text. Each test opens FrmStructure by the menu, the
 * toolbar button, a double click or menu on a tree node, or the editor's context menu, retypes
 * value boxes picked by their Tag, and presses Save or Cancel. Once the window has closed, the
 * tests check the editor's text and selection, reparse with CleanUpBlocks and look up the tree
 * node. They also check that the background parse timer is stopped while the window is open and
 * runs again afterwards, and that one Undo restores the text.
 */
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "analysis/CParser.h"
#include "app/MainCommands.h"
#include "app/MainWindowFixture.h"
#include "definition/BinaryFile.h"
#include "insertion/CONPrimitive.h"
#include "insertion/FrmStructure.h"
#include "ui/ModalWindow.h"

namespace {

// A modder's Insert Structure: adding and editing actors of a real script through the menu,
// the code toolbar, the object tree and the editor's context menu.
class StructureTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // UseShippedLanguage is called after the base SetUp, so it works on the window that SetUp has
    // just built.
    UseShippedLanguage();
  }

  // The shared script, opened from a copy.
  CONEditor& OpenGameScript() {
    // The shared script is read and written as a new file with WriteScript, so edits and saves in
    // these tests go to that copy.
    const std::string text =
        ReadWholeFile(std::string(QM_SHARED_DIR) + "/testdata/con/duke3d-atomic15/GAME.CON");
    // These helpers use EXPECT, not ASSERT, because ASSERT_* can only be used in functions
    // returning void; a failed load still returns whatever editor is current.
    EXPECT_TRUE(window->LoadCON(WriteScript("GAME.CON", text)));
    return CurrentEditor();
  }
  CONEditor& OpenScript(const std::string& text) {
    EXPECT_TRUE(window->LoadCON(WriteScript("small.con", text)));
    return CurrentEditor();
  }
  // Dereferenced at once, so a script must be open before any helper that uses the tree is called.
  CONTree& Tree() const { return *window->Tree(window->CurrentCON()); }

  // Runs `act` on the Insert Structure window that `open` shows; false when none was shown.
  static bool WithForm(const std::function<void()>& open,
                       const std::function<void(FrmStructure&)>& act) {
    return WithModalWindow<FrmStructure>(open, act);
  }
  // Of all line edits named txtParam in the form's panel, returns the one whose Tag property
  // equals index; nullptr when none matches, which Retype then asserts on.
  static QLineEdit* Value(FrmStructure& form, int index) {
    for (auto* box : form.Panel().findChildren<QLineEdit*>("txtParam"))
      if (box->property("Tag").toInt() == index) return box;
    return nullptr;
  }
  static void Retype(QLineEdit* box, const char* text) {
    // ASSERT_NE in this void helper returns only from Retype, so a missing box fails the test
    // without typing anything.
    ASSERT_NE(box, nullptr);
    // Selecting all first makes the typed keys replace the whole value instead of being inserted
    // at the caret.
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static void Click(FrmStructure& form, const char* button) {
    // The button is found by its object name, such as cmdSave or cmdCancel, so the name must exist
    // on the form.
    form.findChild<QPushButton*>(QLatin1String(button))->click();
  }

  // The tree's node of the block whose name is `name`, the `nth` of that name.
  QTreeWidgetItem* BlockNode(const QString& name, int nth = 0) const {
    // MatchRecursive searches below the top level, where block nodes sit under category nodes;
    // MatchExactly keeps "PIG" from matching "PIG (enemy)".
    const auto found = Tree().View()->findItems(name, Qt::MatchRecursive | Qt::MatchExactly);
    // Checked before indexing so that nth past the end gives nullptr and a failure message naming
    // the block.
    EXPECT_GT(found.size(), nth) << name.toStdString();
    return found.size() > nth ? found[nth] : nullptr;
  }
  void DoubleClickNode(QTreeWidgetItem* node) const {
    QTreeWidget* view = Tree().View();
    // The node is scrolled into view and made current first, so visualItemRect gives its visible
    // row and the double click lands on its centre.
    view->scrollToItem(node);
    view->setCurrentItem(node);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(node).center());
    QCoreApplication::processEvents();  // the tree answers a double click after it
  }
  std::shared_ptr<CBlock> ParsedBlock(CONEditor& editor, const std::string& name) const {
    // CleanUpBlocks brings the parser's block list in line with the current text, so a block just
    // added or undone is found or missing here.
    editor.CleanUpBlocks();
    // Returns the first block whose ToString equals name, or nullptr; the shared_ptr lets a test
    // compare it with an earlier result for identity, as the Cancel test does.
    for (const auto& block : editor.Parser().Blocks())
      if (block->ToString() == name) return block;
    return nullptr;
  }
  void Undo() const { window->Commands().Item("mnuEditUndo")->trigger(); }
  bool ParseTimerRuns() const {
    // tmrCodeUpdate is the background parse timer; the tests use it to see it paused while the
    // structure window is open and running again after.
    return window->findChild<QTimer*>(QStringLiteral("tmrCodeUpdate"))->isActive();
  }
};

TEST_F(StructureTest, InsertStructureNeedsADocument) {
  QAction* item = window->Commands().Item("mnuInsertStructure");
  QAction* button = window->Commands().Button("InsertStructure");
  // With no document, both the menu item and the toolbar button are disabled; NewDocument enables
  // both.
  EXPECT_FALSE(item->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  window->NewDocument();
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(StructureTest, MenuAndButtonAppendANewActorThatTheParseFinds) {
  CONEditor& editor = OpenGameScript();
  const std::string before(editor.Text());
  ASSERT_TRUE(ParseTimerRuns());
  // Both cases start from the same text, since each one is undone before the next runs.
  struct Case {
    const char* command;
    std::function<void()> trigger;
    const char* name;
  };
  const Case cases[] = {
      {"menu", [this] { window->Commands().Item("mnuInsertStructure")->trigger(); }, "NEWGUY"},
      {"button", [this] { window->Commands().Button("InsertStructure")->trigger(); }, "OTHERGUY"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WithForm(c.trigger, [&](FrmStructure& form) {
      EXPECT_TRUE(form.IsAdding());
      EXPECT_FALSE(ParseTimerRuns()) << c.command;
      // A new block starts as the bare actor keyword and enda, with CRLF line ends.
      EXPECT_EQ(form.Block()->Text(), "actor\r\nenda\r\n") << c.command;
      // Value box 1 holds the actor's name, so the saved text becomes "actor NEWGUY" then enda.
      Retype(Value(form, 1), c.name);
      Click(form, "cmdSave");
    })) << c.command;
    const std::string added = "actor " + std::string(c.name) + "\r\nenda\r\n";
    // The new block is appended after the last character of the document and left selected.
    EXPECT_EQ(editor.Text(), before + added) << c.command;
    EXPECT_EQ(editor.SelText(), added) << c.command;
    // Closing the window starts the parse timer again.
    EXPECT_TRUE(ParseTimerRuns()) << c.command;
    const auto block = ParsedBlock(editor, c.name);
    ASSERT_NE(block, nullptr) << c.command;
    // The reparsed block is recognised as the Actor structure.
    EXPECT_EQ(block->Structure()->StructureName(), "Actor");
    EXPECT_NE(BlockNode(c.name), nullptr) << c.command;

    // One Undo removes the whole insertion, and after the reparse the block is gone.
    Undo();
    EXPECT_EQ(editor.Text(), before) << c.command;
    EXPECT_EQ(ParsedBlock(editor, c.name), nullptr) << c.command;
  }
}

TEST_F(StructureTest, TheTreesAddUsesTheStructureOfTheNode) {
  CONEditor& editor = OpenScript("useractor enemy PIG 10\r\nenda\r\n");
  // A useractor's node shows its kind in parentheses, so the exact match needs the full "PIG
  // (enemy)".
  Tree().View()->setCurrentItem(BlockNode("PIG (enemy)"));
  ASSERT_TRUE(
      WithForm([this] { Tree().BlockMenu()->findChild<QAction*>("mnuBlockAdd")->trigger(); },
               [](FrmStructure& form) {
                 // Adding from a node's menu takes that node's structure, here User Actor, not
                 // Actor.
                 EXPECT_EQ(form.Block()->Structure()->StructureName(), "User Actor");
                 Click(form, "cmdSave");
               }));
  // Saving the new block without typing appends the bare "useractor" line and enda.
  EXPECT_EQ(editor.Text(), "useractor enemy PIG 10\r\nenda\r\nuseractor\r\nenda\r\n");
}

TEST_F(StructureTest, EditingAnActorFromTheTreeReplacesItsTextInPlace) {
  CONEditor& editor = OpenGameScript();
  const std::string before(editor.Text());
  // Value box 2 of this actor holds TOUGH, which both ways of opening replace with 5.
  const std::string old = "actor SATELLITE TOUGH\r\n";
  // at is the byte offset of the line, so the expected text is the original with just that line
  // replaced.
  const size_t at = before.find(old);
  ASSERT_NE(at, std::string::npos);
  const std::pair<const char*, std::function<void()>> opens[] = {
      {"double click", [this] { DoubleClickNode(BlockNode("SATELLITE")); }},
      {"Edit...",
       [this] {
         Tree().View()->setCurrentItem(BlockNode("SATELLITE"));
         Tree().BlockMenu()->findChild<QAction*>("mnuBlockEdit")->trigger();
       }},
  };
  for (const auto& [how, open] : opens) {
    ASSERT_TRUE(WithForm(open, [&](FrmStructure& form) {
      EXPECT_FALSE(form.IsAdding());
      // When editing, the window's title is the block's name followed by its structure in
      // parentheses.
      EXPECT_EQ(form.windowTitle(), "SATELLITE (Actor)");
      Retype(Value(form, 2), "5");
      Click(form, "cmdSave");
    })) << how;
    std::string expected = before;
    expected.replace(at, old.size(), "actor SATELLITE 5\r\n");
    EXPECT_EQ(editor.Text(), expected) << how;
    // The selection covers the saved block and starts with its new first line of 19 characters:
    // "actor SATELLITE 5" is 17, plus CRLF.
    EXPECT_EQ(editor.SelText().substr(0, 19), "actor SATELLITE 5\r\n") << how;
    // After the reparse, the block's strength value, which box 2 edits, reads 5.
    EXPECT_EQ(ParsedBlock(editor, "SATELLITE")->Values().Item("strength")->Value(), "5") << how;
    EXPECT_NE(BlockNode("SATELLITE"), nullptr) << how;

    Undo();
    EXPECT_EQ(editor.Text(), before) << how;
  }
}

TEST_F(StructureTest, SavingAnUnchangedBlockLeavesTheDocumentClean) {
  CONEditor& editor = OpenGameScript();
  const std::string before(editor.Text());
  ASSERT_TRUE(WithForm([&] { DoubleClickNode(BlockNode("SATELLITE")); },
                       [](FrmStructure& form) { Click(form, "cmdSave"); }));
  // Saving with no value changed writes nothing, so the text is the same and the document is not
  // marked dirty.
  EXPECT_EQ(editor.Text(), before);
  EXPECT_FALSE(editor.IsDirty());
}

TEST_F(StructureTest, CancelLeavesTheBlockAndTheTextAlone) {
  CONEditor& editor = OpenGameScript();
  const std::string before(editor.Text());
  const auto block = ParsedBlock(editor, "SATELLITE");
  ASSERT_NE(block, nullptr);
  const std::string blockText(block->Text());
  // Both ways out of the window, the Cancel button and the Escape key, must discard the retyped
  // value.
  for (const char* how : {"Cancel", "Escape"}) {
    ASSERT_TRUE(WithForm([&] { DoubleClickNode(BlockNode("SATELLITE")); },
                         [&](FrmStructure& form) {
                           Retype(Value(form, 2), "5");
                           // Leaving from the second tab, not the first, is part of each case.
                           form.findChild<QTabWidget*>("tabMain")->setCurrentIndex(1);
                           if (std::string(how) == "Cancel")
                             Click(form, "cmdCancel");
                           else
                             QTest::keyClick(&form, Qt::Key_Escape);
                         }))
        << how;
    EXPECT_EQ(editor.Text(), before) << how;
    EXPECT_FALSE(editor.IsDirty()) << how;
    // The parser still holds the very same block object, not a reparsed one, with its old text and
    // strength.
    EXPECT_EQ(ParsedBlock(editor, "SATELLITE"), block) << how;
    EXPECT_EQ(block->Text(), blockText) << how;
    EXPECT_EQ(block->Values().Item("strength")->Value(), "TOUGH") << how;
    EXPECT_TRUE(ParseTimerRuns());
  }
}

TEST_F(StructureTest, TheEditorsContextMenuEditsTheBlockUnderTheCaret) {
  CONEditor& editor = OpenGameScript();
  const std::string before(editor.Text());
  // The caret sits inside SATELLITE's first line; the editor's Properties action opens the block
  // that holds the caret.
  editor.SetSelStart(long(before.find("SATELLITE TOUGH")));
  ASSERT_TRUE(
      WithForm([&] { editor.findChild<QAction*>(QStringLiteral("mnuEditProperties"))->trigger(); },
               [](FrmStructure& form) {
                 EXPECT_EQ(form.windowTitle(), "SATELLITE (Actor)");
                 // Box 1 is the name, so SATELLITE becomes MOON while TOUGH is kept.
                 Retype(Value(form, 1), "MOON");
                 Click(form, "cmdSave");
               }));
  EXPECT_NE(editor.Text().find("actor MOON TOUGH\r\n"), std::string::npos);
  EXPECT_EQ(editor.Text().find("actor SATELLITE"), std::string::npos);
}

TEST_F(StructureTest, OfTwoBlocksWithTheSameFirstLineTheOneOpenedIsSaved) {
  CONEditor& editor =
      OpenScript("actor TWIN 1\r\n  move 1\r\nenda\r\nactor TWIN 1\r\n  move 2\r\nenda\r\n");
  // Both first lines read "actor TWIN 1", so the first line alone cannot tell the blocks apart;
  // nth = 1 opens the second, and only its line becomes "actor TWIN 7".
  ASSERT_TRUE(WithForm([&] { DoubleClickNode(BlockNode("TWIN", 1)); },
                       [](FrmStructure& form) {
                         Retype(Value(form, 2), "7");
                         Click(form, "cmdSave");
                       }));
  EXPECT_EQ(editor.Text(),
            "actor TWIN 1\r\n  move 1\r\nenda\r\nactor TWIN 7\r\n  move 2\r\nenda\r\n");
}

TEST_F(StructureTest, SaveIsRefusedWhenTheBlocksTextChangedMeanwhile) {
  CONEditor& editor = OpenGameScript();
  std::string changed;
  ASSERT_TRUE(WithForm([&] { DoubleClickNode(BlockNode("SATELLITE")); },
                       [&](FrmStructure& form) {
                         Retype(Value(form, 2), "5");
                         // Something else changes the block's text while the window is open.
                         editor.SetSelStart(long(editor.Text().find("SATELLITE TOUGH")));
                         editor.SetSelText("X");
                         changed = editor.Text();
                         // Queues an Ok answer for the warning that the refused save shows.
                         dialogs.AnswerMessage(Dialogs::Answer::Ok);
                         Click(form, "cmdSave");
                         // A refused save keeps the window open and marks it cancelled; Cancel
                         // then closes it so WithForm can return.
                         EXPECT_TRUE(form.isVisible());
                         EXPECT_TRUE(form.IsCancelled());
                         Click(form, "cmdCancel");
                       }));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text,
            "The block the Insert Structure window was opened for has changed since. Nothing was "
            "saved: open the window again on the block.");
  EXPECT_EQ(dialogs.Messages()[0].icon, Dialogs::Icon::Warning);
  // The editor keeps the other edit and none of the form's values.
  EXPECT_EQ(editor.Text(), changed);
}

TEST_F(StructureTest, AChangeAboveTheBlockMovesItsPlace) {
  CONEditor& editor = OpenScript("// top\r\nactor PIG 1\r\nenda\r\n");
  ASSERT_TRUE(WithForm([&] { DoubleClickNode(BlockNode("PIG")); },
                       [&](FrmStructure& form) {
                         // Inserting "// more" plus CRLF above the block moves it 9 characters
                         // down while the window is open; the save still finds it, writes "actor
                         // PIG 2" and shows no message.
                         editor.SetSelStart(0);
                         editor.SetSelText("// more\r\n");
                         Retype(Value(form, 2), "2");
                         Click(form, "cmdSave");
                       }));
  EXPECT_EQ(editor.Text(), "// more\r\n// top\r\nactor PIG 2\r\nenda\r\n");
  EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
