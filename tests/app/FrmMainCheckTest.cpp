// The script check in the main window: Tools > Check Script, the findings panel, F4 and
// Shift+F4, the counts in the status bar; each document's own findings, checked once opened.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindowFixture.h"
#include "ui/RichEdit.h"

// Failed comparisons of the panel's rows print the rows.
void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '"' << texts.join(QStringLiteral("\", \"")).toStdString() << '"';
}

namespace {

class CheckWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(window->LoadCON(WriteScript(
        "game.con",
        "state s\r\nends\r\nactor A\r\n  state nope\r\n  frob\r\n  state s\r\nenda\r\n")));
  }
  QAction* Item(const char* name) const { return window->findChild<QAction*>(name); }
  QTreeWidget* Panel() const { return window->findChild<QTreeWidget*>("lstFindings"); }
  QString Counts() const { return window->findChild<QLabel*>("lblFindings")->text(); }
  // The panel's rows as "line kind message".
  QStringList Rows() const {
    QStringList rows;
    for (int i = 0; i < Panel()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = Panel()->topLevelItem(i);
      rows << row->text(0) + ' ' + row->text(2) + ' ' + row->text(3);
    }
    return rows;
  }
};

// The findings of the script the fixture opens, and of a second one with other findings.
const QStringList kGameRows = {"4 error undefined state 'nope'", "5 warning unknown word 'frob'"};
const QString kGameCounts = "1 error(s), 1 warning(s)";
const char* const kOtherScript = "actor B\r\n  blip\r\n  blop\r\n  blup\r\nenda\r\n";
const QStringList kOtherRows = {"2 warning unknown word 'blip'", "3 warning unknown word 'blop'",
                                "4 warning unknown word 'blup'"};
const QString kOtherCounts = "0 error(s), 3 warning(s)";

TEST_F(CheckWindowTest, ToolsMenuOffersTheCheckWithItsShortcuts) {
  ASSERT_TRUE(Item("mnuToolsCheckScript"));
  EXPECT_EQ(Item("mnuToolsCheckScript")->text(), "&Check Script");
  EXPECT_EQ(Item("mnuToolsCheckScript")->shortcut(), QKeySequence(Qt::Key_F7));
  EXPECT_EQ(Item("mnuToolsNextFinding")->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_EQ(Item("mnuToolsPreviousFinding")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F4));
}

TEST_F(CheckWindowTest, CheckScriptListsTheFindingsAndCountsThem) {
  Item("mnuToolsCheckScript")->trigger();
  EXPECT_TRUE(window->findChild<QDockWidget*>("dockFindings")->isVisible());
  ASSERT_EQ(Panel()->topLevelItemCount(), 2);
  const QTreeWidgetItem* first = Panel()->topLevelItem(0);
  EXPECT_EQ(first->text(0), "4");
  EXPECT_EQ(first->text(1), "9");
  EXPECT_EQ(first->text(2), "error");
  EXPECT_EQ(first->text(3), "undefined state 'nope'");
  EXPECT_EQ(Panel()->topLevelItem(1)->text(2), "warning");
  EXPECT_EQ(window->findChild<QLabel*>("lblFindings")->text(), "1 error(s), 1 warning(s)");
}

// The findings panel takes its room from the documents: no line of the editor hides behind it.
TEST_F(CheckWindowTest, TheEditorEndsAboveTheFindingsPanel) {
  Item("mnuToolsCheckScript")->trigger();
  QApplication::processEvents();
  auto* dock = window->findChild<QDockWidget*>("dockFindings");
  ASSERT_TRUE(dock->isVisible());
  const QWidget& editor = CurrentEditor();
  const int editorBottom = editor.mapTo(window.get(), QPoint(0, editor.height())).y();
  EXPECT_LE(editorBottom, dock->geometry().top());
  dock->hide();
  QApplication::processEvents();
  EXPECT_GT(editor.mapTo(window.get(), QPoint(0, editor.height())).y(), editorBottom);
}

TEST_F(CheckWindowTest, DoubleClickGoesToTheLineAndF4AndShiftF4GoRoundTheFindings) {
  Item("mnuToolsCheckScript")->trigger();
  QTreeWidgetItem* warning = Panel()->topLevelItem(1);
  emit Panel()->itemDoubleClicked(warning, 0);
  EXPECT_EQ(CurrentEditor().SelLine(), 5);
  Item("mnuToolsNextFinding")->trigger();
  EXPECT_EQ(CurrentEditor().SelLine(), 5);
  EXPECT_EQ(CurrentEditor().SelText(), "frob");
  Item("mnuToolsNextFinding")->trigger();
  EXPECT_EQ(CurrentEditor().SelText(), "nope");
  Item("mnuToolsPreviousFinding")->trigger();
  EXPECT_EQ(CurrentEditor().SelText(), "frob");
}

// The panel and the count belong to the current document: a tab shows its own findings, a
// double-click goes to the line in that document, a closed document's findings go with it.
TEST_F(CheckWindowTest, ThePanelAndTheCountFollowTheCurrentDocument) {
  Item("mnuToolsCheckScript")->trigger();
  ASSERT_EQ(Rows(), kGameRows);
  CONEditor& game = CurrentEditor();
  ASSERT_TRUE(window->LoadCON(WriteScript("other.con", kOtherScript)));
  Item("mnuToolsCheckScript")->trigger();
  ASSERT_EQ(Rows(), kOtherRows);
  CONEditor& other = CurrentEditor();

  ClickTab(0);
  EXPECT_EQ(Rows(), kGameRows);
  EXPECT_EQ(Counts(), kGameCounts);
  emit Panel()->itemDoubleClicked(Panel()->topLevelItem(1), 0);
  EXPECT_EQ(&CurrentEditor(), &game);
  EXPECT_EQ(game.SelLine(), 5);
  EXPECT_EQ(other.SelLine(), 1) << "the other document's caret stays";

  ClickTab(1);
  EXPECT_EQ(Rows(), kOtherRows);
  EXPECT_EQ(Counts(), kOtherCounts);

  Item("mnuFileClose")->trigger();
  EXPECT_EQ(&CurrentEditor(), &game);
  EXPECT_EQ(Rows(), kGameRows);
  EXPECT_EQ(Counts(), kGameCounts);
  Item("mnuFileClose")->trigger();
  EXPECT_EQ(Panel()->topLevelItemCount(), 0);
  EXPECT_EQ(Counts(), "");
}

// An edit in a document that is not shown never reaches the panel; its own count does once the
// user comes back to it.
TEST_F(CheckWindowTest, ABackgroundCheckOfAnotherDocumentLeavesThePanelAlone) {
  Item("mnuToolsCheckScript")->trigger();
  CONEditor& game = CurrentEditor();
  ASSERT_TRUE(window->LoadCON(WriteScript("other.con", kOtherScript)));
  Item("mnuToolsCheckScript")->trigger();
  game.SetSelStart(0);
  game.InsertText("// nothing\r\n", false);
  game.CheckScript();
  EXPECT_EQ(Rows(), kOtherRows);
  ClickTab(0);
  EXPECT_EQ(Rows(),
            QStringList({"5 error undefined state 'nope'", "6 warning unknown word 'frob'"}));
}

// A script just opened is checked in the background as after typing: its count and its
// underlines are there without F7.
TEST_F(CheckWindowTest, AnOpenedScriptIsCheckedWithoutBeingAsked) {
  ASSERT_TRUE(window->LoadCON(WriteScript("other.con", kOtherScript)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Counts() == kOtherCounts; }, 5000))
      << Counts().toStdString();
  auto& text = *CurrentEditor().findChild<RichEdit*>("rtb");
  const long blip = long(CurrentEditor().Text().find("blip"));
  constexpr int kWarningIndicator = QsciScintillaBase::INDIC_CONTAINER + 2;
  EXPECT_NE(text.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, kWarningIndicator, blip),
            0);
  // The first script was checked as well, and shows its findings when its tab is clicked.
  ClickTab(0);
  EXPECT_EQ(Counts(), kGameCounts);
}

// A hidden panel is not filled after every pause in typing (thousands of rows in a large
// script); it lists the current findings once it is shown.
TEST_F(CheckWindowTest, AHiddenPanelIsFilledWhenShown) {
  window->show();
  auto* dock = window->findChild<QDockWidget*>("dockFindings");
  CONEditor& game = CurrentEditor();
  game.CheckScript();
  EXPECT_EQ(Panel()->topLevelItemCount(), 0);
  EXPECT_EQ(Counts(), kGameCounts);
  dock->show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Rows() == kGameRows; }, 2000))
      << Rows().join(", ").toStdString();
  dock->hide();
  game.SetSelStart(0);
  game.InsertText("// nothing\r\n", false);
  game.CheckScript();
  EXPECT_EQ(Rows(), kGameRows);
  dock->show();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return Rows() ==
               QStringList({"5 error undefined state 'nope'", "6 warning unknown word 'frob'"});
      },
      2000))
      << Rows().join(", ").toStdString();
}

}  // namespace
