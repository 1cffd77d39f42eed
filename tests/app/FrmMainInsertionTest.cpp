/*
 * Tests for the Insert Primitive window as the main window drives it. A new document is filled
 * with text. The window is then opened empty at the caret through the menu or toolbar button, or
 * opened for the primitive line under the caret through the editor's context menu. Parameter boxes
 * are retyped and Insert is clicked. The tests check where the code lands, that the target line
 * follows edits above it, that Insert is refused with a warning once the target line or document
 * has changed, and that Cancel hides the window but keeps its contents for the next opening.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/MainCommands.h"
#include "app/PrimitiveWindowFixture.h"
#include "insertion/CONPrimitive.h"
#include "insertion/FrmPrimitive.h"

namespace {

// The empty third line is the insertion point in two tests, found as "\r\n\r\n" plus 2. The tab
// before sizeat lets a test check that an edited line keeps its indentation.
const std::string kGuardScript = "actor GUARD\r\n\tsizeat 32 32\r\n\r\n  quote 12\r\nenda\r\n";

class InsertionTest : public PrimitiveWindowFixture {
 protected:
  void SetUp() override {
    PrimitiveWindowFixture::SetUp();
    UseShippedLanguage();
  }

  CONEditor& Document(const std::string& text) {
    CONEditor& editor = *window->Editor(window->NewDocument());
    editor.SetText(text);
    return editor;
  }
  static long At(const CONEditor& editor, const char* part) {
    return long(editor.Text().find(part));
  }
  // The editor's context menu item "Edit Primitive" with the caret at that place.
  void EditPrimitiveAt(CONEditor& editor, const char* part) {
    editor.SetSelStart(At(editor, part));
    editor.findChild<QAction*>(QStringLiteral("mnuEditPrimitive"))->trigger();
  }

  // All parameter boxes share the object name txtParam, and their Tag property tells them apart:
  // index 1 is the first parameter. Returns nullptr when no box carries the index.
  QLineEdit* Value(int index) const {
    for (auto* box : Form().Panel().findChildren<QLineEdit*>("txtParam"))
      if (box->property("Tag").toInt() == index) return box;
    return nullptr;
  }
  static void Retype(QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  void ClickInsert() const { Child<QPushButton>("cmdInsert")->click(); }
  // The window unloads itself after an insertion.
  bool FormUnloaded() const {
    // The window's deletion is posted as a deferred delete, so those events are delivered first.
    // Otherwise PrimitiveWindow would still return the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window->PrimitiveWindow() == nullptr;
  }
};

TEST_F(InsertionTest, InsertPrimitiveNeedsADocument) {
  QAction* item = window->Commands().Item("mnuInsertPrimitive");
  QAction* button = window->Commands().Button("InsertPrimitive");
  EXPECT_FALSE(item->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  window->NewDocument();
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(InsertionTest, MenuAndButtonInsertAtTheCaret) {
  for (const char* command : {"menu", "button"}) {
    CONEditor& editor = Document(kGuardScript);
    // The caret goes to the start of the empty line. The expected text shows that line replaced by
    // the new code, with the untouched second parameter written as 0.
    editor.SetSelStart(At(editor, "\r\n\r\n") + 2);
    if (std::string(command) == "menu")
      window->Commands().Item("mnuInsertPrimitive")->trigger();
    else
      window->Commands().Button("InsertPrimitive")->trigger();
    ASSERT_TRUE(Form().isVisible()) << command;
    Choose("sizeat");
    Retype(Value(1), "40");
    ClickInsert();
    EXPECT_EQ(editor.Text(),
              "actor GUARD\r\n\tsizeat 32 32\r\nsizeat 40 0\r\n  quote 12\r\nenda\r\n")
        << command;
    EXPECT_EQ(editor.SelText(), "sizeat 40 0");
    EXPECT_TRUE(FormUnloaded());
  }
}

TEST_F(InsertionTest, EditingAPrimitiveLineKeepsItsIndentationAndLineBreak) {
  CONEditor& editor = Document(kGuardScript);
  EditPrimitiveAt(editor, "32 32");
  ASSERT_TRUE(Form().isVisible());
  EXPECT_EQ(Child<QLabel>("lblPrimitive")->text(), "sizeat");
  EXPECT_EQ(Child<QLineEdit>("txtCode")->text(), "sizeat 32 32");
  EXPECT_EQ(Value(1)->text(), "32");
  EXPECT_EQ(Value(2)->text(), "32");
  // Only the second value changes. The expected text keeps the line's tab and its CRLF, and the
  // empty line after it is left alone.
  Retype(Value(2), "64");
  ClickInsert();
  EXPECT_EQ(editor.Text(), "actor GUARD\r\n\tsizeat 32 64\r\n\r\n  quote 12\r\nenda\r\n");
  EXPECT_TRUE(FormUnloaded());
}

TEST_F(InsertionTest, TheTargetLineFollowsEditsAboveIt) {
  CONEditor& editor = Document(kGuardScript);
  EditPrimitiveAt(editor, "quote");
  editor.SetSelStart(0);
  // The inserted comment shifts the quote line down by one. Insert still rewrites that line and
  // shows no message.
  editor.SetSelText("// guards\r\n");
  Retype(Value(1), "7");
  ClickInsert();
  EXPECT_EQ(editor.Text(),
            "// guards\r\nactor GUARD\r\n\tsizeat 32 32\r\n\r\n  quote 7\r\nenda\r\n");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(InsertionTest, InsertIsRefusedWhenTheTargetChanged) {
  struct Case {
    const char* name;
    std::function<void(CONEditor&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"line edited",
       [](CONEditor& editor) {
         editor.SetSelStart(At(editor, "32"));
         editor.SetSelText("1");
       },
       "The line the Insert Primitive window was opened for has changed since. Nothing was "
       "inserted: open the window again where the code should go."},
      {"line replaced behind the editor's back",
       [](CONEditor& editor) { editor.SetText("actor GUARD\r\n\tsizeat 1 1\r\n"); },
       "The line the Insert Primitive window was opened for has changed since. Nothing was "
       "inserted: open the window again where the code should go."},
      {"document closed",
       [this](CONEditor&) {
         dialogs.AnswerMessage(Dialogs::Answer::No);  // do not save
         window->CloseDocument(window->CurrentCON());
       },
       "The document the Insert Primitive window was opened for has been closed. Nothing was "
       "inserted."},
  };
  for (const Case& c : cases) {
    CONEditor& editor = Document(kGuardScript);
    EditPrimitiveAt(editor, "sizeat");
    c.change(editor);
    // Taken after the change, so the comparison below proves that Insert itself wrote nothing. It
    // is empty when the change closed the document.
    const std::string before = window->Editor(window->CurrentCON())
                                   ? std::string(window->Editor(window->CurrentCON())->Text())
                                   : std::string();
    // Queued answer for the warning box that the refused Insert shows.
    dialogs.AnswerMessage(Dialogs::Answer::Ok);
    const size_t shown = dialogs.Messages().size();
    ClickInsert();
    ASSERT_EQ(dialogs.Messages().size(), shown + 1) << c.name;
    EXPECT_EQ(dialogs.Messages().back().text, c.message) << c.name;
    EXPECT_EQ(dialogs.Messages().back().icon, Dialogs::Icon::Warning) << c.name;
    if (window->Editor(window->CurrentCON())) {
      EXPECT_EQ(window->Editor(window->CurrentCON())->Text(), before) << c.name;
    }
    // A refused Insert leaves the window open, so Cancel closes it before the next case opens a
    // fresh one.
    EXPECT_TRUE(Form().isVisible()) << c.name;
    Child<QPushButton>("cmdCancel")->click();
  }
}

TEST_F(InsertionTest, InsertGoesToTheDocumentItWasOpenedFor) {
  CONEditor& first = Document(kGuardScript);
  const int firstSlot = window->CurrentCON();
  EditPrimitiveAt(first, "quote");
  // The second, empty document becomes current. Insert must still go to the first document and
  // make it current again.
  CONEditor& second = Document("");
  Retype(Value(1), "3");
  ClickInsert();
  EXPECT_EQ(first.Text(), "actor GUARD\r\n\tsizeat 32 32\r\n\r\n  quote 3\r\nenda\r\n");
  EXPECT_EQ(second.Text(), "");
  EXPECT_EQ(window->CurrentCON(), firstSlot);
}

TEST_F(InsertionTest, CancelKeepsTheWindowForTheNextOpening) {
  CONEditor& editor = Document(kGuardScript);
  window->Commands().Item("mnuInsertPrimitive")->trigger();
  FrmPrimitive* form = &Form();
  Choose("sizeat");
  Retype(Value(1), "9");
  Child<QPushButton>("cmdCancel")->click();
  EXPECT_FALSE(form->isVisible());
  editor.SetSelStart(At(editor, "\r\n\r\n") + 2);
  window->Commands().Item("mnuInsertPrimitive")->trigger();
  // Cancel only hid the window. The next opening reuses the same object with the value 9 still
  // typed.
  EXPECT_EQ(&Form(), form);
  EXPECT_EQ(Value(1)->text(), "9");
  ClickInsert();
  EXPECT_EQ(editor.Text(), "actor GUARD\r\n\tsizeat 32 32\r\nsizeat 9 0\r\n  quote 12\r\nenda\r\n");
}

}  // namespace
