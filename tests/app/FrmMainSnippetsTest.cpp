/*
 * Tests the main window's Snippets menu and its Filter window. SnippetsMenuTest clears the shared
 * snippet store before the window is built and again at teardown, adds snippets by driving Manage
 * Snippets and its edit window through nested modal handlers, and reads the menu's snippet entries
 * by object name. The FilterTest cases tick nodes in the filter tree and check the new document
 * holding the chosen blocks under a summary of counts per structure.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "analysis/CParser.h"
#include "app/FrmFilter.h"
#include "app/MainCommands.h"
#include "app/MainWindowFixture.h"
#include "snippets/SnippetStore.h"
#include "snippets/ui/FrmInsertSnippet.h"
#include "snippets/ui/FrmManageSnippets.h"
#include "snippets/ui/FrmSnippet.h"
#include "ui/ModalWindows.h"

namespace {

class SnippetsMenuTest : public MainWindowFixture {
 protected:
  // Cleared before the base set-up so the window's menu is built from an empty store, and again at
  // teardown so no snippet reaches later tests.
  void SetUp() override {
    AppSnippets().Snippets().Clear();
    MainWindowFixture::SetUp();
  }
  void TearDown() override { AppSnippets().Snippets().Clear(); }

  // The entries between "[None]" and the separator.
  QList<QAction*> Entries() const {
    // Keeps the actions whose names start with mnuSnippet, leaving out the mnuSnippet0 placeholder
    // and mnuSnippetsManage, which shares that prefix; the entries keep their menu order.
    QList<QAction*> entries;
    for (QAction* action : window->Commands().Menu("mnuSnippets")->actions())
      if (action->objectName().startsWith("mnuSnippet") && action->objectName() != "mnuSnippet0" &&
          action->objectName() != "mnuSnippetsManage")
        entries << action;
    return entries;
  }
  QStringList Captions() const {
    QStringList captions;
    for (const QAction* entry : Entries())
      captions << entry->text();
    return captions;
  }
  // Adds a snippet through Manage Snippets, saved as `file`.
  void AddThroughManage(const QString& label, const QString& body, const QString& field,
                        const std::string& file) {
    // The file answer is queued before Manage opens. The edit window's handler is queued from
    // inside Manage's, so it is waiting when cmdAdd opens that window.
    dialogs.AnswerFile(QPath(file));
    OnNextModal<FrmManageSnippets>([label, body, field](FrmManageSnippets& manage) {
      OnNextModal<FrmSnippet>([label, body, field](FrmSnippet& edit) {
        QTest::keyClicks(edit.findChild<QLineEdit*>("txtLabel"), label);
        edit.findChild<QPlainTextEdit*>("txtText")->setPlainText(body);
        // With no field given the snippet has none, which the test below relies on to insert it
        // without the insert window.
        if (!field.isEmpty()) {
          QTest::keyClicks(edit.findChild<QLineEdit*>("txtTagLabel"), field);
          edit.findChild<QPushButton*>("cmdTagAdd")->click();
        }
        edit.findChild<QPushButton*>("cmdSave")->click();
      });
      manage.findChild<QPushButton*>("cmdAdd")->click();
      manage.findChild<QPushButton*>("cmdDone")->click();
    });
    window->Commands().Item("mnuSnippetsManage")->trigger();
  }
};

// Two snippets with one label both get entries. mnuSnippet0 is shown disabled while the list is
// empty and hidden once there are entries, and entries are disabled until a document exists. The
// field-less snippet goes in at once, selected: "// plain" plus the CR LF break makes 10
// characters. The one with a field asks through FrmInsertSnippet, whose value replaces <Name>, and
// Cancel there inserts nothing.
TEST_F(SnippetsMenuTest, MenuIsRebuiltAfterEveryChangeAndInsertsTheChosenSnippet) {
  EXPECT_TRUE(window->Commands().Item("mnuSnippet0")->isVisible());
  EXPECT_FALSE(window->Commands().Item("mnuSnippet0")->isEnabled());
  EXPECT_TRUE(Entries().isEmpty());

  AddThroughManage("Guard", "state <Name>\nends", "Name", "guard.con");
  AddThroughManage("Guard", "// plain", "", "plain.con");
  EXPECT_EQ(Captions(), (QStringList{"Guard", "Guard"}));
  EXPECT_FALSE(window->Commands().Item("mnuSnippet0")->isVisible());
  // Without a document the entries are greyed; a document enables them.
  EXPECT_FALSE(Entries()[0]->isEnabled());
  window->NewDocument();
  EXPECT_TRUE(Entries()[0]->isEnabled());

  // The second "Guard" has no fields: it goes in at once, selected.
  Entries()[1]->trigger();
  EXPECT_EQ(std::string(CurrentEditor().Text()), "// plain\r\n");
  EXPECT_EQ(CurrentEditor().SelLength(), 10);

  CurrentEditor().SetText("");
  OnNextModal<FrmInsertSnippet>([](FrmInsertSnippet& insert) {
    QTest::keyClicks(insert.findChild<QLineEdit*>("txtValue"), "guard_walk");
    insert.findChild<QPushButton*>("cmdInsert")->click();
  });
  Entries()[0]->trigger();
  EXPECT_EQ(std::string(CurrentEditor().Text()), "state guard_walk\r\nends\r\n");

  // Cancel inserts nothing.
  OnNextModal<FrmInsertSnippet>(
      [](FrmInsertSnippet& insert) { insert.findChild<QPushButton*>("cmdCancel")->click(); });
  Entries()[0]->trigger();
  EXPECT_EQ(std::string(CurrentEditor().Text()), "state guard_walk\r\nends\r\n");

  // Deleting the first one leaves the entry of the second.
  dialogs.AnswerMessage(Dialogs::Answer::No);
  OnNextModal<FrmManageSnippets>([](FrmManageSnippets& manage) {
    auto* list = manage.findChild<QListWidget*>("lvwSnippets");
    list->setCurrentRow(0);
    manage.findChild<QPushButton*>("cmdDelete")->click();
    manage.findChild<QPushButton*>("cmdDone")->click();
  });
  window->Commands().Item("mnuSnippetsManage")->trigger();
  ASSERT_EQ(Captions(), QStringList{"Guard"});
  CurrentEditor().SetText("");
  // The entry left is the field-less snippet, so it inserts without the insert window.
  Entries()[0]->trigger();
  EXPECT_EQ(std::string(CurrentEditor().Text()), "// plain\r\n");
}

using FilterTest = MainWindowFixture;

// Ticks the nodes with these texts in the filter's tree.
void Tick(FrmFilter& filter, const QStringList& texts) {
  // Walks every node at any depth and ticks each whose first-column text is listed, so a text
  // shared by several nodes ticks all of them.
  auto* tree = filter.findChild<QTreeWidget*>("tvwFilter");
  for (QTreeWidgetItemIterator node(tree); *node; ++node)
    if (texts.contains((*node)->text(0))) (*node)->setCheckState(0, Qt::Checked);
}

// The menu item and the button need a document; the window alone shows what it does without.
TEST_F(FilterTest, WithoutADocumentOnlyCancelIsEnabled) {
  EXPECT_FALSE(window->Commands().Item("mnuToolsFilter")->isEnabled());
  EXPECT_FALSE(window->Commands().Button("CONFilter")->isEnabled());
  // Built outside the main window with nullptr and an empty list, the filter disables every input
  // and the Filter button, leaving only Cancel.
  FrmFilter filter(window->Definition(), nullptr, {});
  for (const char* name : {"lblDocument", "cboDocument", "lblFilterBy", "tvwFilter", "cmdFilter"})
    EXPECT_FALSE(filter.findChild<QWidget*>(name)->isEnabled()) << name;
  EXPECT_TRUE(filter.findChild<QWidget*>("cmdCancel")->isEnabled());
}

// The text inserted at the end may not be parsed yet, but the filter lists s2 all the same. Each
// case ticks nodes, and the new document starts with a summary comment of counts per structure,
// then each chosen block followed by a blank line. Ticking the actor node takes both actors;
// ticking s2 and A2 takes only those two.
TEST_F(FilterTest, ChosenBlocksGoToANewDocumentWithTheirSummary) {
  window->LoadCON(
      WriteScript("level.con", "actor A1\r\nenda\r\nstate s1\r\nends\r\nactor A2\r\nenda\r\n"));
  // Typed after the last pause: the filter lists it too.
  CurrentEditor().SetSelStart(static_cast<long>(CurrentEditor().Text().size()));
  CurrentEditor().InsertText("state s2\r\nends\r\n", false);
  dialogs.AnswerAllMessages(Dialogs::Answer::No);  // the results are not saved
  struct Case {
    QStringList ticked;
    const char* counts;
    const char* blocks;
  };
  const Case cases[] = {
      {{}, "/* actor: 0\r\n/* useractor: 0\r\n/* state: 0\r\n/* notes: 0\r\n", ""},
      // A structure node ticks its blocks; a block alone is taken alone.
      {{"actor"},
       "/* actor: 2\r\n/* useractor: 0\r\n/* state: 0\r\n/* notes: 0\r\n",
       "actor A1\r\nenda\r\n\r\nactor A2\r\nenda\r\n\r\n"},
      {{"s2", "A2"},
       "/* actor: 1\r\n/* useractor: 0\r\n/* state: 1\r\n/* notes: 0\r\n",
       "actor A2\r\nenda\r\n\r\nstate s2\r\nends\r\n\r\n"},
  };
  for (const Case& c : cases) {
    const int source = window->CurrentCON();
    OnNextModal<FrmFilter>([&c](FrmFilter& filter) {
      EXPECT_EQ(filter.findChild<QComboBox*>("cboDocument")->itemText(1), "level.con");
      Tick(filter, c.ticked);
      filter.findChild<QPushButton*>("cmdFilter")->click();
    });
    window->Commands().Button("CONFilter")->trigger();
    // Each filter run opens a new tab, which is closed before the next case.
    ASSERT_NE(window->CurrentCON(), source);
    EXPECT_EQ(std::string(CurrentEditor().Text()),
              std::string("/* Filter Results for \"level.con\"\r\n") + c.counts + "*/\r\n\r\n" +
                  c.blocks);
    window->CloseDocument(window->CurrentCON());
  }
}

// Ticking the actors node ticks its child and unticking unticks it, but ticking the child alone
// leaves the parent unticked; Cancel opens no document, leaving one tab.
TEST_F(FilterTest, UntickingAStructureUnticksItsBlocksAndCancelMakesNoDocument) {
  window->LoadCON(WriteScript("a.con", "actor A1\r\nenda\r\n"));
  OnNextModal<FrmFilter>([](FrmFilter& filter) {
    auto* tree = filter.findChild<QTreeWidget*>("tvwFilter");
    QTreeWidgetItem* actors = tree->topLevelItem(0);
    actors->setCheckState(0, Qt::Checked);
    EXPECT_EQ(actors->child(0)->checkState(0), Qt::Checked);
    actors->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(actors->child(0)->checkState(0), Qt::Unchecked);
    actors->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(actors->checkState(0), Qt::Unchecked);
    filter.findChild<QPushButton*>("cmdCancel")->click();
  });
  window->Commands().Item("mnuToolsFilter")->trigger();
  EXPECT_EQ(window->Tabs().Count(), 1);
}

// With the shipped language, GAME.CON has over a hundred State blocks. Ticking the State node
// gives a document whose summary starts with Actor: 0 and counts every state, and whose blocks,
// once CleanUpBlocks has run, are all states, the same number.
TEST_F(FilterTest, GameConFiltersDownToItsStates) {
  UseShippedLanguage();
  window->LoadCON(QStringLiteral(QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON"));
  int states = 0;
  for (const auto& block : CurrentEditor().Parser().Blocks())
    if (block->Structure() && block->Structure()->StructureName() == "State") ++states;
  ASSERT_GT(states, 100);
  OnNextModal<FrmFilter>([](FrmFilter& filter) {
    Tick(filter, {"State"});
    filter.findChild<QPushButton*>("cmdFilter")->click();
  });
  window->Commands().Item("mnuToolsFilter")->trigger();
  CurrentEditor().CleanUpBlocks();
  const std::string text(CurrentEditor().Text());
  // rfind from position 0 only matches at the start, so this checks that the text begins with the
  // summary.
  EXPECT_EQ(text.rfind("/* Filter Results for \"GAME.CON\"\r\n/* Actor: 0\r\n", 0), 0u);
  EXPECT_NE(text.find("/* State: " + std::to_string(states) + "\r\n"), std::string::npos);
  int filtered = 0;
  for (const auto& block : CurrentEditor().Parser().Blocks()) {
    ASSERT_TRUE(block->Structure());
    EXPECT_EQ(block->Structure()->StructureName(), "State");
    ++filtered;
  }
  EXPECT_EQ(filtered, states);
}

}  // namespace
