/*
 * Tests the FrmStructure editor, which shows a block's header, parameter panel and code and hands
 * edits to a save handler. SetUp builds the small test language and gives the parser that
 * definition. It then creates the window on the parser and installs a handler that records the
 * saved text with the block's text and answers with acceptSave. Edit hands the window a block of a
 * named structure and shows it. The tests follow the header labels, the error mark and its dialog,
 * changes of object type, the code page, Save, Cancel, Escape, Enter, Help and the tab order.
 */
#include "insertion/FrmStructure.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include "analysis/CBlock.h"
#include "analysis/CParser.h"
#include "insertion/CONPrimitive.h"
#include "insertion/FrmStructureErrors.h"
#include "insertion/InsertionFixture.h"
#include "outline/TestDefinition.h"
#include "ui/ModalWindows.h"

namespace {

// The small test language with end markers on lines of their own and descriptions, plus
// "onevent", whose image number has no picture.
class FrmStructureTest : public InsertionFixture {
 protected:
  void SetUp() override {
    InsertionFixture::SetUp();
    FillTestDefinition(language);
    AddEventStructure(language);
    // End markers begin a line of their own, so the generated code puts enda on its own line, as
    // in "actor\r\nenda\r\n".
    for (const auto& token : language.Tokens())
      if (token->TokenType() == kTokenEnd) token->SetBeginsOnNewLine(true);
    // Every structure gets a description for the status bar and Help. Each parameter of its
    // primitive gets one naming the structure, such as "Name of the actor".
    for (const auto& structure : language.Structures()) {
      structure->SetDescription("The " + structure->StructureName() + " structure.");
      if (structure->Primitive())
        for (const auto& parameter : structure->Primitive()->Parameters())
          parameter->SetDescription("Name of the " + structure->StructureName());
    }
    // The parser needs the definition before the window is built on it.
    parser.SetDefinition(&language);
    window = new FrmStructure(parser);
    // Each save records the text the block had when the window got it, together with the block's
    // current text. acceptSave decides whether the window accepts and closes.
    window->SetSaveHandler([this](const std::string& savedText, CBlock& block) {
      saves.push_back({savedText, std::string(block.Text())});
      return acceptSave;
    });
  }
  void TearDown() override { delete window; }

  // A block of the language's structure with this text, given to the window and shown.
  void Edit(const char* structure, const std::string& text) {
    CBlock block;
    block.SetParent(&parser);
    block.SetStructure(language.Structures().FindItem(structure));
    block.SetText(text);
    window->SetBlock(block);
    window->show();
  }

  template <typename Control>
  Control* Child(const char* name) const {
    return window->findChild<Control*>(QLatin1String(name));
  }
  QString Text(const char* label) const { return Child<QLabel>(label)->text(); }
  QString Code() const { return Child<QPlainTextEdit>("txtCode")->toPlainText(); }
  QTabWidget* Tabs() const { return Child<QTabWidget>("tabMain"); }
  QLineEdit* NameBox() const { return window->Panel().findChild<QLineEdit*>("txtParam"); }
  void ChooseType(const QString& name) const {
    QComboBox* types = Child<QComboBox>("cboObjectType");
    const int index = types->findText(name);
    types->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it to act like one.
    emit types->activated(index);
  }

  CDefinition language;
  CParser parser;
  QPointer<FrmStructure> window;
  std::vector<std::pair<std::string, std::string>> saves;  // saved text, block text
  bool acceptSave = true;
};

TEST_F(FrmStructureTest, ANewStructureShowsItsGeneratedCode) {
  window->SetIsAdding(true);
  window->show();
  EXPECT_TRUE(window->IsAdding());
  EXPECT_TRUE(window->IsCancelled());
  // The block text uses CRLF while the code page shows LF. Length 13 is 5 + 2 + 4 + 2, and the
  // trailing line break makes a third line.
  EXPECT_EQ(window->Block()->Text(), "actor\r\nenda\r\n");
  EXPECT_EQ(Code(), "actor\nenda\n");
  EXPECT_EQ(Text("lblName"), "");
  EXPECT_EQ(Text("lblType"), "actor");
  EXPECT_EQ(Text("lblInfo"), "Length: 13, Lines: 3");
  // The title is "name (type)", and a new block has no name yet, hence the leading blank.
  EXPECT_EQ(window->windowTitle(), " (actor)");
  EXPECT_FALSE(Child<QLabel>("imgErrors")->isVisible());
  EXPECT_FALSE(Child<QLabel>("lblErrors")->isVisible());
  EXPECT_FALSE(Child<QLabel>("imgHead")->pixmap().isNull());
  EXPECT_EQ(Tabs()->tabText(0), "&Structure");
  EXPECT_EQ(Tabs()->tabText(1), "&Code");
  EXPECT_EQ(Child<QPushButton>("cmdSave")->text(), "&Save");
  EXPECT_EQ(Child<QStatusBar>("barStatus")->currentMessage(), "The actor structure.");
  QComboBox* types = Child<QComboBox>("cboObjectType");
  QStringList listed;
  for (int i = 0; i < types->count(); ++i)
    listed << types->itemText(i);
  EXPECT_EQ(listed, QStringList({"actor", "notes", "onevent", "state", "useractor"}));
  EXPECT_EQ(types->currentText(), "actor");
}

TEST_F(FrmStructureTest, TheHeaderDescribesTheBlock) {
  struct Case {
    const char* structure;
    std::string text;
    const char* name;
    const char* info;
    bool errors;
    bool picture;
  };
  // Length counts each CR and LF, so the first case is 14 + 2 + 8 + 2 + 4 = 30. In the second,
  // each lone CR also ends a line, so "state jump", "{", "", "ends" and "" make 5 lines and 21
  // characters.
  const Case cases[] = {
      {"actor", "actor GUARD 30\r\n  move 0\r\nenda", "GUARD", "Length: 30, Lines: 3", false, true},
      {"state", "state jump\r\n{\r\rends\r\n", "jump", "Length: 21, Lines: 5", true, true},
      {"notes", "notes\r\n}\r\nendnotes", "", "Length: 18, Lines: 3", true, true},
      // Image 5 is beyond the four pictures: none is shown.
      {"onevent", "onevent EVENT_GAME\r\nendevent", "EVENT_GAME", "Length: 28, Lines: 2", false,
       false},
  };
  for (const Case& c : cases) {
    Edit(c.structure, c.text);
    EXPECT_EQ(Text("lblName"), c.name) << c.text;
    EXPECT_EQ(Text("lblType"), c.structure) << c.text;
    EXPECT_EQ(Text("lblInfo"), c.info) << c.text;
    EXPECT_EQ(window->windowTitle(), QString("%1 (%2)").arg(c.name, c.structure)) << c.text;
    EXPECT_EQ(Child<QLabel>("lblErrors")->isVisible(), c.errors) << c.text;
    EXPECT_EQ(Child<QLabel>("imgErrors")->isVisible(), c.errors) << c.text;
    if (c.errors) {
      EXPECT_EQ(Text("lblErrors"), "Errors found");
    }
    EXPECT_EQ(!Child<QLabel>("imgHead")->pixmap().isNull(), c.picture) << c.text;
    // SavedText is the text as it was handed in, before any edit.
    EXPECT_EQ(window->SavedText(), c.text);
  }
}

TEST_F(FrmStructureTest, TheErrorsTextFollowsTheCodes) {
  const std::string one =
      "Error 1: Missing End Marker\r\nThe ending marker for the structure was not found.\r\n\r\n";
  const std::string two =
      "Error 2: Missing Block Begin\r\nA required opening brace \"{\" was not found.\r\n\r\n";
  const std::string three =
      "Error 2: Missing Block End\r\nA required closing brace \"}\" was not found.\r\n\r\n";
  // Codes may be split by a comma with or without a blank, and they are listed in the order given.
  // Any code other than 1, 2 or 3 adds nothing, so "x, 3" gives only code 3's text and "-1, 4"
  // gives none.
  const std::pair<const char*, std::string> cases[] = {
      {"1, 3", one + three},
      {"3,1", three + one},
      {"2", two},
      {"1, 7, 0, 2", one + two},
      {"x, 3", three},
      {"", ""},
      {"-1, 4", ""},
  };
  for (const auto& [codes, expected] : cases)
    EXPECT_EQ(FrmStructureErrors::ErrorsText(codes).toStdString(), expected) << codes;
}

TEST_F(FrmStructureTest, ClickingTheErrorMarkListsTheErrors) {
  // No end marker (the parser's code 1) and an open brace (code 3).
  parser.Parse("state jump\r\n{\r\n");
  // The parsed state block carries the parser's codes 1 and 3, as its ErrorString shows.
  window->SetBlock(*parser.Blocks().Peek(1));
  window->show();
  ASSERT_EQ(window->Block()->ErrorString(), "1, 3");
  for (const char* mark : {"lblErrors", "imgErrors"}) {
    QString shown;
    // The handler runs when the errors dialog opens modally. It records the text and clicks Done,
    // so the modal call returns and the test goes on.
    OnNextModal<FrmStructureErrors>([&shown](FrmStructureErrors& errors) {
      shown = errors.ShownText();
      EXPECT_EQ(errors.windowTitle(), "Errors Found");
      errors.findChild<QPushButton*>("cmdDone")->click();
    });
    QTest::mouseClick(Child<QLabel>(mark), Qt::LeftButton);
    // The dialog shows the same texts ErrorsText gives for "1, 3", with CRLF turned into LF.
    EXPECT_EQ(shown,
              "Error 1: Missing End Marker\nThe ending marker for the structure was not found.\n\n"
              "Error 2: Missing Block End\nA required closing brace \"}\" was not found.\n\n")
        << mark;
  }
}

TEST_F(FrmStructureTest, AnotherObjectTypeKeepsTheCodeUntilAValueChanges) {
  Edit("actor", "actor GUARD\r\n  move 0\r\nenda\r\n");
  // Choosing state changes the header and the block's structure but leaves its text alone until a
  // value changes.
  ChooseType("state");
  EXPECT_EQ(Text("lblType"), "state");
  EXPECT_EQ(window->Block()->Structure()->StructureName(), "state");
  EXPECT_EQ(window->Block()->Text(), "actor GUARD\r\n  move 0\r\nenda\r\n");
  Tabs()->setCurrentIndex(1);
  EXPECT_EQ(Code(), "actor GUARD\n  move 0\nenda\n");
  Tabs()->setCurrentIndex(0);
  NameBox()->selectAll();
  // Typing the name rebuilds the first line from the new structure as "state jump" and keeps the
  // body and end line as they were.
  QTest::keyClicks(NameBox(), "jump");
  EXPECT_EQ(window->Block()->Text(), "state jump\r\n  move 0\r\nenda\r\n");
}

TEST_F(FrmStructureTest, TheCodePageWritesBackOnlyOnAChangeOfPage) {
  // The parser's code 1 stays while the code is only looked at.
  parser.Parse("actor GUARD\r\n");
  window->SetBlock(*parser.Blocks().Peek(1));
  window->show();
  // Showing the code page and leaving it without an edit writes nothing back, so the parser's
  // error 1 survives.
  Tabs()->setCurrentIndex(1);
  Tabs()->setFocus();
  Tabs()->setCurrentIndex(0);
  EXPECT_EQ(window->Block()->ErrorString(), "1");
  EXPECT_TRUE(Child<QLabel>("lblErrors")->isVisible());

  Tabs()->setCurrentIndex(1);
  // Edited code reaches the block only when the page changes. It is then parsed again, giving the
  // name BOSS, Length 18 (10 + 2 + 4 + 2) and no errors.
  Child<QPlainTextEdit>("txtCode")->setPlainText("actor BOSS\nenda\n");
  EXPECT_EQ(window->Block()->Text(), "actor GUARD\r\n");  // not yet
  Tabs()->setCurrentIndex(0);
  EXPECT_EQ(window->Block()->Text(), "actor BOSS\r\nenda\r\n");
  EXPECT_EQ(NameBox()->text(), "BOSS");
  EXPECT_EQ(Text("lblName"), "BOSS");
  EXPECT_EQ(Text("lblInfo"), "Length: 18, Lines: 3");
  EXPECT_FALSE(Child<QLabel>("lblErrors")->isVisible());
  // The parser's block is not the window's: it is as it was.
  EXPECT_EQ(parser.Blocks().Peek(1)->Text(), "actor GUARD\r\n");
}

TEST_F(FrmStructureTest, SaveHandsTheBlockOverAndCancelDoesNot) {
  struct Case {
    const char* name;
    bool fromCodePage;
    bool accepted;
  };
  // Each case edits the name either in the panel or on the code page. Either way the save receives
  // the original text and the new one, and a refusal keeps the window open and cancelled.
  for (const Case c :
       {Case{"panel", false, true}, Case{"code page", true, true}, Case{"refused", false, false}}) {
    saves.clear();
    acceptSave = c.accepted;
    Edit("actor", "actor GUARD\r\nenda");
    if (c.fromCodePage) {
      Tabs()->setCurrentIndex(1);
      Child<QPlainTextEdit>("txtCode")->setPlainText("actor BOSS\nenda");
    } else {
      NameBox()->selectAll();
      QTest::keyClicks(NameBox(), "BOSS");
    }
    Child<QPushButton>("cmdSave")->click();
    ASSERT_EQ(saves.size(), 1u) << c.name;
    EXPECT_EQ(saves[0].first, "actor GUARD\r\nenda") << c.name;
    EXPECT_EQ(saves[0].second, "actor BOSS\r\nenda") << c.name;  // no blank after the name
    EXPECT_EQ(window->IsCancelled(), !c.accepted) << c.name;
    EXPECT_EQ(window->isVisible(), !c.accepted) << c.name;
  }

  saves.clear();
  Edit("actor", "actor GUARD\r\nenda");
  NameBox()->selectAll();
  QTest::keyClicks(NameBox(), "BOSS");
  // Escape drops the edit without calling the save handler.
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(window->IsCancelled());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(FrmStructureTest, EnterSavesAndTheStatusBarDescribesTheFocusedValue) {
  Edit("actor", "actor GUARD\r\nenda");
  Activate(*window);
  // Focusing the first value puts its description in the status bar.
  window->Panel().FocusFirstControl();
  EXPECT_EQ(Child<QStatusBar>("barStatus")->currentMessage(), "Name of the actor");
  // Without a select-all, X is appended, so GUARD becomes GUARDX, and Return saves just as the
  // Save button does.
  QTest::keyClicks(NameBox(), "X");
  QTest::keyClick(NameBox(), Qt::Key_Return);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].second, "actor GUARDX\r\nenda");
  EXPECT_FALSE(window->IsCancelled());
}

TEST_F(FrmStructureTest, TabGoesFromTheTypeThroughTheValuesToTheButtons) {
  Edit("actor", "actor GUARD\r\nenda");
  Activate(*window);
  Child<QComboBox>("cboObjectType")->setFocus();
  QStringList visited;
  // From the type box, Tab visits the name box, Save, Cancel, Help and the tab bar, then comes
  // back round to the type box.
  for (int k = 0; k < 6; ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(visited, QStringList({"txtParam", "cmdSave", "cmdCancel", "cmdHelp",
                                  "qt_tabwidget_tabbar", "cboObjectType"}));
  QStringList back;
  // Backtab walks the same cycle in reverse.
  for (int k = 0; k < 3; ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    back << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(back, QStringList({"qt_tabwidget_tabbar", "cmdHelp", "cmdCancel"}));
  // From Save, Backtab goes to the name box and then to the type box.
  Child<QPushButton>("cmdSave")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtParam");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cboObjectType");
}

TEST_F(FrmStructureTest, HelpTellsWhatTheStructureIs) {
  // The version is given with blanks around it, and Help shows it trimmed after the description.
  language.Structures().FindItem("state")->SetDukeVersion(" 1.3D ");
  Edit("state", "state jump\r\nends");
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  // Help only shows a message: the window stays open and nothing is saved.
  Child<QPushButton>("cmdHelp")->click();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].title, "state");
  EXPECT_EQ(dialogs.Messages()[0].text, "The state structure.\r\n\r\nVersion 1.3D or higher");
  EXPECT_EQ(dialogs.Messages()[0].icon, Dialogs::Icon::Information);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(saves.empty());
}

}  // namespace
