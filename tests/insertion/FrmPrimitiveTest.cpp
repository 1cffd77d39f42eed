/*
 * Tests the FrmPrimitive window, which lists a definition's commands by category in a tree, shows
 * a chosen command's details and parameter boxes, builds its code and hands that code to an insert
 * handler. Open creates the window and installs a handler that records each code and answers with
 * acceptInsert. It then loads the definition and shows the window. The helpers find controls by
 * object name and parameter boxes by their Tag index. The tests follow clicks, typing, Enter,
 * Escape and Insert through to the code, the handler's answer, IsCancelled, and whether the window
 * hides or is deleted; they also cover a definition file that is not there.
 */
#include "insertion/FrmPrimitive.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "analysis/CBlock.h"
#include "insertion/CONPrimitive.h"
#include "insertion/InsertionFixture.h"

namespace {

class FrmPrimitiveTest : public InsertionFixture {
 protected:
  // window is a QPointer, which turns null when the window is deleted, so this delete does nothing
  // after Insert has closed it.
  void TearDown() override { delete window; }

  void Open(const std::string& path) {
    window = new FrmPrimitive;
    // Returning acceptInsert lets a test refuse the insert and check that the window stays open.
    window->SetInsertHandler([this](const std::string& code) {
      inserted.push_back(code);
      return acceptInsert;
    });
    window->Load(path);
    window->show();
  }

  template <typename Control>
  Control* Child(const char* name) const {
    return window->findChild<Control*>(QLatin1String(name));
  }
  QTreeWidget* Tree() const { return Child<QTreeWidget>("tvwPrimitives"); }
  QLineEdit* Code() const { return Child<QLineEdit>("txtCode"); }
  QTabWidget* Tabs() const { return Child<QTabWidget>("tabMain"); }
  // Clicks the tree's node of that text.
  void ClickNode(const QString& text) const {
    // MatchRecursive searches child nodes too. Being in a helper, a failed assertion ends only
    // this helper, not the test.
    const QList<QTreeWidgetItem*> found = Tree()->findItems(text, Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // Scrolling first puts the node's rect inside the viewport before its centre is clicked.
    Tree()->scrollToItem(found[0]);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                      Tree()->visualItemRect(found[0]).center());
  }
  QLineEdit* ParameterBox(int index) const {
    // Every parameter box shares the object name txtParam, and its Tag property holds its
    // position, starting at 1. Null comes back when no box has that Tag.
    for (auto* box : window->Panel().findChildren<QLineEdit*>("txtParam"))
      if (box->property("Tag").toInt() == index) return box;
    return nullptr;
  }

  QPointer<FrmPrimitive> window;
  std::vector<std::string> inserted;
  bool acceptInsert = true;
};

TEST_F(FrmPrimitiveTest, TheTreeListsTheCommandsByCategory) {
  Open(DefinitionPath());
  QTreeWidget* tree = Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 2);  // "secret" is not a command of its own
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Actors");
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "Movement");
  ASSERT_EQ(tree->topLevelItem(1)->childCount(), 2);
  EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "move");
  EXPECT_EQ(tree->topLevelItem(1)->child(1)->text(0), "stop");
  EXPECT_TRUE(tree->isEnabled());

  // The first node is shown: a category, without tabs or Insert.
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  // The tree starts on its first node, a category, so the detail labels, the tabs and Insert have
  // nothing to show.
  EXPECT_EQ(Child<QLabel>("lblPrimitive")->text(), "Actors");
  EXPECT_TRUE(Child<QLabel>("lblDescription")->text().isEmpty());
  EXPECT_TRUE(Child<QLabel>("lblNotes")->text().isEmpty());
  EXPECT_FALSE(Tabs()->isVisible());
  EXPECT_FALSE(Child<QPushButton>("cmdInsert")->isEnabled());
  EXPECT_TRUE(Child<QLabel>("imgCat")->isVisible());
  EXPECT_FALSE(Child<QLabel>("imgPrim")->isVisible());
}

TEST_F(FrmPrimitiveTest, APrimitiveShowsItsDetailsValuesAndCode) {
  Open(DefinitionPath());
  Activate(*window);
  ClickNode("Spawn");
  EXPECT_EQ(Child<QLabel>("lblPrimitive")->text(), "Spawn");
  EXPECT_EQ(Child<QLabel>("lblDescription")->text(), "Creates a thing.");
  EXPECT_EQ(Child<QLabel>("lblDescription")->toolTip(), "Creates a thing.");
  EXPECT_EQ(Child<QLabel>("lblNotes")->text(), "Version 1.3D or higher");
  EXPECT_TRUE(Tabs()->isVisible());
  EXPECT_TRUE(Child<QPushButton>("cmdInsert")->isEnabled());
  // Before any value is entered, the code is the command's name as the tree spells it.
  EXPECT_EQ(Code()->text(), "Spawn");
  // The click took the user on to the first value, whose description is the help.
  EXPECT_EQ(QApplication::focusWidget(), ParameterBox(1));
  EXPECT_EQ(Child<QStatusBar>("barStatus")->currentMessage(), "Name of the thing");

  // After 4 goes into the second box, the code tab (index 1) shows every parameter, with untouched
  // ones at their defaults.
  QTest::keyClicks(ParameterBox(2), "4");
  Tabs()->setCurrentIndex(1);
  EXPECT_EQ(Code()->text(), "spawn thing 4 0 0 enemy [empty]");

  // A category node hides the values again.
  ClickNode("Movement");
  EXPECT_FALSE(Tabs()->isVisible());
  EXPECT_TRUE(Child<QLabel>("lblNotes")->text().isEmpty());
}

TEST_F(FrmPrimitiveTest, TypedCodeGivesThePanelItsValues) {
  Open(DefinitionPath());
  ClickNode("move");
  Tabs()->setCurrentIndex(1);
  // Setting the code splits it into words that fill the boxes in order. Words past the last
  // parameter stay in the block's text.
  Code()->setText("move fast slow extra words");
  EXPECT_EQ(ParameterBox(1)->text(), "fast");
  EXPECT_EQ(ParameterBox(2)->text(), "slow");
  // Extra words stay in the code, also when a value changes.
  EXPECT_EQ(std::string(window->Panel().Block()->Text()), "move fast slow extra words");
  // Appending "er" to the second box rewrites only that word: "slow" becomes "slower" and the
  // extra words stay.
  QTest::keyClicks(ParameterBox(2), "er");
  EXPECT_EQ(std::string(window->Panel().Block()->Text()), "move fast slower extra words");
}

TEST_F(FrmPrimitiveTest, InsertHandsOverTheCodeAndCloses) {
  struct Case {
    const char* node;
    const char* typed;  // into the first value
    const char* code;
  };
  const Case cases[] = {
      {"stop", "", "stop"},             // no parameters: the name as spelled, no space
      {"Spawn", "", "Spawn"},           // nothing entered
      {"move", "x", "move x [empty]"},  // untouched values at their defaults
  };
  for (const Case& c : cases) {
    inserted.clear();
    Open(DefinitionPath());
    ClickNode(c.node);
    // An empty typed string means the case types nothing before Insert.
    if (*c.typed) QTest::keyClicks(ParameterBox(1), c.typed);
    QTest::mouseClick(Child<QPushButton>("cmdInsert"), Qt::LeftButton);
    ASSERT_EQ(inserted.size(), 1u) << c.node;
    EXPECT_EQ(inserted[0], c.code);
    EXPECT_FALSE(window->IsCancelled());
    EXPECT_EQ(window->Code(), c.code);
    EXPECT_FALSE(window->isVisible());
    // Insert schedules the window's deletion. Running the posted DeferredDelete events carries it
    // out, and the QPointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "Insert unloads the window";
  }
}

TEST_F(FrmPrimitiveTest, ARefusedInsertKeepsTheWindowOpen) {
  // The handler is still called once, but its refusal keeps the window visible with IsCancelled
  // set.
  acceptInsert = false;
  Open(DefinitionPath());
  ClickNode("stop");
  QTest::mouseClick(Child<QPushButton>("cmdInsert"), Qt::LeftButton);
  EXPECT_EQ(inserted.size(), 1u);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->IsCancelled());
}

TEST_F(FrmPrimitiveTest, EscapeHidesTheWindowWithWhatWasEntered) {
  Open(DefinitionPath());
  Activate(*window);
  ClickNode("move");
  QTest::keyClicks(ParameterBox(1), "x");
  QTest::keyClick(ParameterBox(1), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->IsCancelled());
  EXPECT_TRUE(inserted.empty());
  // Escape only hides the window, so once it is shown again the typed text is still in the box.
  window->show();
  EXPECT_EQ(ParameterBox(1)->text(), "x");
}

TEST_F(FrmPrimitiveTest, EnterInsertsAfterTidyingTheNumber) {
  Open(DefinitionPath());
  Activate(*window);
  ClickNode("Spawn");
  // Return in a parameter box inserts at once. The test expects the typed "12-" to reach the code
  // as 1.
  QTest::keyClicks(ParameterBox(2), "12-");
  QTest::keyClick(ParameterBox(2), Qt::Key_Return);
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(inserted[0], "spawn thing 1 0 0 enemy [empty]");
}

TEST_F(FrmPrimitiveTest, SelectedPrimitiveShowsItWithoutMovingTheTree) {
  Open(DefinitionPath());
  QTreeWidgetItem* before = Tree()->currentItem();
  // The command's details show without the tree's current node changing; a name the definition
  // lacks makes the call return false.
  ASSERT_TRUE(window->SetSelectedPrimitive(*move));
  EXPECT_EQ(Tree()->currentItem(), before);
  EXPECT_EQ(Child<QLabel>("lblPrimitive")->text(), "move");
  // SetCodeText fills the boxes of the command shown, here putting "down" into the second.
  window->SetCodeText("move up down");
  EXPECT_EQ(ParameterBox(2)->text(), "down");

  CPrimitive unknown;
  unknown.SetPrimitiveName("nosuch");
  EXPECT_FALSE(window->SetSelectedPrimitive(unknown));
}

TEST_F(FrmPrimitiveTest, AMissingDefinitionOffersTheOptions) {
  struct Case {
    Dialogs::Answer answer;
    QString changed;  // by the Options window
    size_t messages;
  };
  // Each case queues the answer to the warning, and a Yes calls the Options handler. A second
  // message follows only when the handler's text names Path_PrimitivesDef, and that message gets a
  // queued Ok.
  const Case cases[] = {
      {Dialogs::Answer::No, "", 1},
      {Dialogs::Answer::Yes, " [Recent_Count]", 1},
      {Dialogs::Answer::Yes, " [Path_PrimitivesDef]", 2},
  };
  for (const Case& c : cases) {
    const size_t before = dialogs.Messages().size();
    // Answers are queued before Load because the warning comes up during Load.
    dialogs.AnswerMessage(c.answer);
    if (c.messages == 2) dialogs.AnswerMessage(Dialogs::Answer::Ok);
    int optionsShown = 0;
    window = new FrmPrimitive;
    window->SetOptionsHandler([&] {
      ++optionsShown;
      return c.changed;
    });
    window->Load(Path("missing.qmp"));
    ASSERT_EQ(dialogs.Messages().size() - before, c.messages);
    const auto& warning = dialogs.Messages()[before];
    EXPECT_EQ(warning.text,
              "Quillmark was unable to locate a Primitive Definition file. The file may have "
              "been moved or deleted or the specified path for this file may be invalid.\r\n\r\n"
              "Do you wish to open the Options window to check the setting?");
    EXPECT_EQ(warning.icon, Dialogs::Icon::Warning);
    EXPECT_EQ(warning.buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(optionsShown, c.answer == Dialogs::Answer::Yes ? 1 : 0);
    if (c.messages == 2) {
      EXPECT_EQ(dialogs.Messages()[before + 1].text,
                "The new Primitives Definition Path setting will take effect next time you open "
                "the Primitives window.");
    }
    // After the failed load the tree is empty and disabled, whatever was answered.
    EXPECT_FALSE(Tree()->isEnabled());
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    // Deleting here nulls the QPointer, so TearDown has nothing left to delete.
    delete window;
  }
}

TEST_F(FrmPrimitiveTest, TabRunsFromTheTreeThroughTheValuesToTheButtons) {
  Open(DefinitionPath());
  Activate(*window);
  ClickNode("move");
  // RowControls gives the panel's value controls in row order, and move has two.
  const QWidgetList values = window->Panel().RowControls();
  ASSERT_EQ(values.size(), 2);
  Tree()->setFocus();
  QWidgetList reached;
  // Five Tab presses from the tree must visit both values, the tab bar, Insert and Cancel, in that
  // order.
  for (int k = 0; k < 5; ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached << QApplication::focusWidget();
  }
  const QTabBar* tabs = Tabs()->findChild<QTabBar*>();
  EXPECT_EQ(reached,
            (QWidgetList{values[0], values[1], const_cast<QTabBar*>(tabs),
                         Child<QPushButton>("cmdInsert"), Child<QPushButton>("cmdCancel")}));
}

}  // namespace
