/*
 * Widget tests for CONPrimitive, the panel that shows one input row per parameter of a block's
 * primitive and writes edits back into the block's text. Show builds a fresh block and a panel
 * inside a host widget, and RowControl finds a row's control by object name plus its integer "Tag"
 * property, which holds the parameter index. Looped cases delete the panel at the end of each pass
 * so that the next Show starts on a new panel. Cases that change the fixture's spawn parameters
 * restore them, because later cases in the same test read the same primitive. Builder dialogs are
 * scripted through OnNextModal and message answers before the click that opens them.
 */
#include "insertion/CONPrimitive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>

#include "analysis/CBlock.h"
#include "insertion/FrmBuilder.h"
#include "insertion/InsertionFixture.h"
#include "ui/ModalWindows.h"

namespace {

// A panel in a window of the Insert Primitive window's size, on a block of one primitive.
class CONPrimitiveTest : public InsertionFixture {
 protected:
  // A new block is made on each call, so values written by one case never leak into the next. An
  // empty text leaves the block without text.
  void Show(const std::shared_ptr<CPrimitive>& primitive, const std::string& text = "") {
    block = std::make_shared<CBlock>();
    block->SetPrimitive(primitive);
    if (!text.empty()) block->SetText(text);
    host.resize(256, 200);
    // The host owns the panel, and callers that call Show again must delete the old panel first.
    panel = new CONPrimitive(&host);
    panel->resize(256, 200);
    panel->SetTilePicker(picker);
    panel->SetBlock(block);
    host.show();
  }

  // The controls of the row of a parameter, by its Index.
  template <typename Control>
  Control* RowControl(const char* name, int index) const {
    // Every row shares the same object name, so only the Tag tells rows apart. The function
    // returns null when no row of that index has this kind of control.
    for (Control* control : panel->findChildren<Control*>(QLatin1String(name)))
      if (control->property("Tag").toInt() == index) return control;
    return nullptr;
  }
  QLineEdit* Box(int index) const { return RowControl<QLineEdit>("txtParam", index); }
  // This reads the block's parsed value for a parameter by its name.
  std::string Value(const char* name) const { return block->Values().Item(name)->Value(); }
  std::string Text() const { return std::string(block->Text()); }

  QWidget host;
  CONPrimitive* panel = nullptr;
  std::shared_ptr<CBlock> block;
  TilePicker picker;
};

TEST_F(CONPrimitiveTest, EachParameterGetsTheRowOfItsKind) {
  // The picker must be set before Show, because Show passes it to the panel.
  picker = [](QWidget*, const std::string&) { return std::optional<std::string>(); };
  Show(spawn);
  struct Row {
    int index;
    const char* label;
    const char* input;
    bool button;
  };
  const Row rows[] = {
      {1, "name:", "txtParam", false}, {2, "count:", "txtParam", false},
      {3, "zoff:", "txtParam", false}, {4, "loud:", "chkParam", false},
      {5, "kind:", "cboParam", false}, {6, "tile:", "txtParam", true},  // the actor builder
      {7, "bits:", "txtParam", true},                                   // the flags builder
  };
  // RowControls lists inputs and "..." buttons in row order. For spawn that is 7 inputs plus
  // buttons on rows 6 and 7, which gives 9.
  const QWidgetList controls = panel->RowControls();
  ASSERT_EQ(controls.size(), 9);
  int position = 0;
  for (const Row& row : rows) {
    const QLabel* label = RowControl<QLabel>("lblParam", row.index);
    ASSERT_NE(label, nullptr) << row.label;
    EXPECT_EQ(label->text(), row.label);
    // position walks RowControls alongside the rows, and a row with a builder takes one extra slot
    // for its button.
    QWidget* input = controls[position++];
    EXPECT_EQ(input->objectName(), row.input) << row.label;
    EXPECT_EQ(input->property("Tag").toInt(), row.index) << row.label;
    const std::string description = spawn->Parameters().Item(row.index)->Description();
    EXPECT_EQ(input->toolTip().toStdString(), description) << row.label;
    EXPECT_EQ(label->toolTip().toStdString(), description) << row.label;
    // The input must sit right of its label and end inside the panel.
    EXPECT_GE(input->x(), label->geometry().right()) << row.label;
    EXPECT_LE(input->geometry().right(), panel->width()) << row.label;
    if (row.button) {
      EXPECT_EQ(controls[position++]->objectName(), "cmdParam");
    }
  }
  EXPECT_EQ(panel->findChild<QTextEdit*>("rtbSyntax")->toPlainText(),
            "Spawn name count zoff loud kind tile [bits] ");
  // Rows one under the other, none hidden under another.
  EXPECT_LT(RowControl<QLabel>("lblParam", 1)->geometry().bottom(),
            RowControl<QLabel>("lblParam", 2)->y());
}

// A negative builder number means none; any other gets a "...", even one without a page.
TEST_F(CONPrimitiveTest, AParameterWithABuilderNumberHasAButton) {
  // Each builder value gets a fresh panel; move's row 2 is the one changed.
  for (const int builder : {-2, -1, 0, 1, 3, 4}) {
    move->Parameters().Item(2)->SetBuilder(builder);
    Show(move);
    const QPushButton* button = RowControl<QPushButton>("cmdParam", 2);
    EXPECT_EQ(button != nullptr, builder >= 0) << builder;
    // move has two parameters, so the count is 2 inputs plus one button when the builder is not
    // negative.
    EXPECT_EQ(panel->RowControls().size(), builder >= 0 ? 3 : 2) << builder;
    if (button) {
      EXPECT_EQ(button->text(), "...");
      // QRect::right is x plus width minus one, so the button ends 5 pixels inside the panel's
      // edge; with width 256 that is 250.
      EXPECT_EQ(button->geometry().right(), panel->width() - 5 - 1);
      EXPECT_LT(Box(2)->geometry().right(), button->x());
    }
    delete panel;
  }
}

TEST_F(CONPrimitiveTest, InputsStartFromTheBlocksValues) {
  Show(spawn, "spawn ogre 5 -3 1 friend 1405 7");
  EXPECT_EQ(Box(1)->text(), "ogre");
  EXPECT_EQ(Box(2)->text(), "5");
  EXPECT_EQ(Box(3)->text(), "-3");
  EXPECT_TRUE(RowControl<QCheckBox>("chkParam", 4)->isChecked());
  EXPECT_EQ(RowControl<QComboBox>("cboParam", 5)->currentText(), "Friend");
  EXPECT_EQ(Box(6)->text(), "1405");
  EXPECT_EQ(Box(7)->text(), "7");
  // Showing the values wrote nothing.
  EXPECT_EQ(Text(), "spawn ogre 5 -3 1 friend 1405 7");
}

// Each change through the row's input rewrites the first line from every value, the untouched
// ones at their defaults.
TEST_F(CONPrimitiveTest, EachKindOfInputWritesIntoTheBlock) {
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* text;
  };
  // In the expected texts every untouched parameter shows its default, and the tile shows
  // "[empty]".
  const Case cases[] = {
      {"text", [this] { QTest::keyClicks(Box(1), "ogre"); }, "spawn ogre 1 0 0 enemy [empty]"},
      {"number", [this] { QTest::keyClicks(Box(2), "7"); }, "spawn thing 7 0 0 enemy [empty]"},
      {"flag on", [this] { QTest::keyClick(RowControl<QCheckBox>("chkParam", 4), Qt::Key_Space); },
       "spawn thing 1 0 1 enemy [empty]"},
      {"choice", [this] { QTest::keyClick(RowControl<QComboBox>("cboParam", 5), Qt::Key_Down); },
       "spawn thing 1 0 0 friend [empty]"},
      {"optional number", [this] { QTest::keyClicks(Box(7), "3"); },
       "spawn thing 1 0 0 enemy [empty] 3"},
  };
  for (const Case& c : cases) {
    Show(spawn);
    // The block starts without text, so Text shows the primitive name as the definition spells it.
    ASSERT_EQ(Text(), "Spawn") << c.name;  // nothing entered: the name as spelled
    c.act();
    EXPECT_EQ(Text(), c.text) << c.name;
    delete panel;
  }
}

TEST_F(CONPrimitiveTest, NumberBoxTakesInBetweenTextAndTidiesItWhenEditingEnds) {
  struct Case {
    int index;
    const char* typed;
    const char* value;  // written while typing
    const char* tidy;   // the box once editing ends
  };
  // The value is tidied at once while the box keeps the raw typing until Return. Halves go to the
  // even neighbour (3.5 gives 4 and 2.5 gives 2), count stays within 1 to 10, and an over-long
  // number stops at the int maximum.
  const Case cases[] = {
      {3, "-", "0", "0"},
      {3, "-12", "-12", "-12"},
      {3, "12-", "0", "0"},
      {3, "3.5", "4", "4"},
      {3, "2.5", "2", "2"},
      {3, "x", "0", "0"},
      {3, "99999999999", "2147483647", "2147483647"},
      {2, "0", "1", "1"},
      {2, "11", "10", "10"},
      {2, "-5", "1", "1"},
      {7, "", "", ""},
  };
  for (const Case& c : cases) {
    Show(spawn, "spawn thing 5 8 0 enemy 1 4");
    QLineEdit* box = Box(c.index);
    const char* name = c.index == 2 ? "count" : c.index == 3 ? "zoff" : "bits";
    // Select-all plus Backspace clears the box so that the typed text stands alone.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, c.typed);
    // The box keeps exactly what was typed even when the written value differs.
    EXPECT_EQ(box->text(), c.typed) << c.typed;
    EXPECT_EQ(Value(name), c.value) << c.typed;
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), c.tidy) << c.typed;
    EXPECT_EQ(Value(name), c.value) << c.typed;
    delete panel;
  }
}

TEST_F(CONPrimitiveTest, FlagAndChoiceEdgeCases) {
  // A flag without its [no] tag writes an empty value when unchecked.
  spawn->Parameters().Item(4)->SetData("[yes]=on");
  Show(spawn, "spawn thing 1 0 on nothing");
  QCheckBox* flag = RowControl<QCheckBox>("chkParam", 4);
  EXPECT_TRUE(flag->isChecked());
  QTest::keyClick(flag, Qt::Key_Space);
  EXPECT_EQ(Value("loud"), "");
  // A value that is no choice shows the first entry and stays until the user picks one.
  EXPECT_EQ(RowControl<QComboBox>("cboParam", 5)->currentIndex(), 0);
  EXPECT_EQ(Value("kind"), "nothing");
  delete panel;

  // An empty list shows no entry.
  spawn->Parameters().Item(5)->List().Clear();
  Show(spawn);
  EXPECT_EQ(RowControl<QComboBox>("cboParam", 5)->count(), 0);
  EXPECT_EQ(RowControl<QComboBox>("cboParam", 5)->currentIndex(), -1);
}

TEST_F(CONPrimitiveTest, APrimitiveWithoutParametersHasOnlyItsSyntax) {
  Show(stop);
  EXPECT_EQ(panel->findChild<QTextEdit*>("rtbSyntax")->toPlainText(), "stop ");
  EXPECT_TRUE(panel->RowControls().isEmpty());
  EXPECT_EQ(panel->findChildren<QLabel*>("lblParam").size(), 0);
  // Focusing with no rows must not write the block.
  panel->FocusFirstControl();
  EXPECT_EQ(Text(), "stop");
}

TEST_F(CONPrimitiveTest, ABlockWithoutPrimitiveLeavesTheRowsShown) {
  Show(move);
  // The rows and syntax of move stay shown when the new block has no primitive.
  panel->SetBlock(std::make_shared<CBlock>());
  EXPECT_EQ(panel->RowControls().size(), 2);
  EXPECT_EQ(panel->findChild<QTextEdit*>("rtbSyntax")->toPlainText(), "move [a] b ");
}

TEST_F(CONPrimitiveTest, TheFocusedRowIsMarkedInTheLabelsAndTheSyntax) {
  Show(move);
  // Focus changes count only in an active window, so the host is activated before the status
  // signal is watched.
  Activate(host);
  QSignalSpy status(panel, &CONPrimitive::StatusChanged);
  RowControl<QLineEdit>("txtParam", 2)->setFocus();
  // Exactly one status message is expected, carrying the focused parameter's description.
  ASSERT_EQ(status.count(), 1);
  EXPECT_EQ(status.at(0).at(0).toString(), "Second");

  const QLabel* a = RowControl<QLabel>("lblParam", 1);
  const QLabel* b = RowControl<QLabel>("lblParam", 2);
  // Only the focused row's label turns red and underlined.
  EXPECT_EQ(b->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_TRUE(b->font().underline());
  EXPECT_NE(a->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_FALSE(a->font().underline());

  QTextEdit* syntax = panel->findChild<QTextEdit*>("rtbSyntax");
  const auto formatAt = [syntax](int position) {
    QTextCursor cursor(syntax->document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
  };
  // "move [a] b ": the name bold, [a] italic and black, b italic, red and underlined.
  EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);
  EXPECT_FALSE(formatAt(0).fontItalic());
  EXPECT_TRUE(formatAt(5).fontItalic());
  EXPECT_FALSE(formatAt(5).fontUnderline());
  EXPECT_EQ(formatAt(5).foreground().color(), QColor(Qt::black));
  EXPECT_TRUE(formatAt(9).fontItalic());
  EXPECT_TRUE(formatAt(9).fontUnderline());
  EXPECT_EQ(formatAt(9).foreground().color(), QColor(255, 0, 0));

  // The panel passes its focus on to the first input; the syntax line never takes it.
  panel->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), RowControl<QLineEdit>("txtParam", 1));
  EXPECT_EQ(syntax->focusPolicy(), Qt::NoFocus);
}

// The "..." opens the builder on the row's value; its OK writes the value as typing would
// (a number tidied to the parameter's bounds), Cancel and an unknown builder change nothing.
TEST_F(CONPrimitiveTest, TheBuilderButtonWritesTheBuiltValue) {
  struct Case {
    const char* name;
    int index;
    int builder;
    std::function<void(FrmBuilder&)> build;  // empty: the builder has no page
    const char* box;
    const char* text;
  };
  // The button is looked up by name inside the builder window.
  const auto click = [](FrmBuilder& w, const char* button) {
    w.findChild<QPushButton*>(button)->click();
  };
  // This selects a row of the flags list and presses Space to flip its check mark.
  const auto toggle = [](FrmBuilder& w, int row) {
    auto* flags = w.findChild<QListWidget*>("lst02ActorFlags");
    flags->setCurrentRow(row);
    QTest::keyClick(flags, Qt::Key_Space);
  };
  // The builder numbers follow the page names: 1 is actors, 2 is flags and 3 is time. Number 4 has
  // no page, so clicking its button only shows a message.
  const Case cases[] = {
      {"flags", 7, 2,
       [&](FrmBuilder& w) {
         toggle(w, 3);  // 65545 less 8
         click(w, "cmdOK");
       },
       "65537", "spawn ogre 5 8 0 enemy 22 65537"},
      {"actor picked", 6, 1,
       [&](FrmBuilder& w) {
         w.findChild<QComboBox*>("cbo01Actors")->setCurrentIndex(1);
         click(w, "cmdOK");
       },
       "PIGCOP", "spawn ogre 5 8 0 enemy PIGCOP 65545"},
      {"actor typed", 6, 1,
       [&](FrmBuilder& w) {
         // No OK is clicked here, so Return in the name box must close the builder with the typed
         // name.
         QLineEdit* name = w.findChild<QComboBox*>("cbo01Actors")->lineEdit();
         name->selectAll();
         QTest::keyClicks(name, "NEWBEAST");
         QTest::keyClick(name, Qt::Key_Return);
       },
       "NEWBEAST", "spawn ogre 5 8 0 enemy NEWBEAST 65545"},
      {"time tidied into [max]", 2, 3,
       [&](FrmBuilder& w) {
         QTest::keyClick(w.findChild<QSpinBox*>("upd03Sec"), Qt::Key_Up);  // 30
         click(w, "cmdOK");
       },
       "10", "spawn ogre 10 8 0 enemy 22 65545"},
      {"cancelled", 7, 2,
       [&](FrmBuilder& w) {
         toggle(w, 0);
         click(w, "cmdCancel");
       },
       "65545", "spawn ogre 5 8 0 enemy 22 65545"},
      {"no such builder", 7, 4, nullptr, "65545", "spawn ogre 5 8 0 enemy 22 65545"},
  };
  for (const Case& c : cases) {
    // The builder number is saved so that it can be restored on spawn's shared parameter after the
    // case.
    const int before = spawn->Parameters().Item(c.index)->Builder();
    spawn->Parameters().Item(c.index)->SetBuilder(c.builder);
    Show(spawn, "spawn ogre 5 8 0 enemy 22 65545");
    // The actor page lists these names, so index 1 picks PIGCOP.
    panel->SetActorNames([] { return std::vector<std::string>{"LIZTROOP", "PIGCOP"}; });
    std::string title;
    if (c.build) {
      // The script runs when the builder opens modally inside the click below, so title is set by
      // the time the click returns.
      OnNextModal<FrmBuilder>([&](FrmBuilder& w) {
        title = w.windowTitle().toStdString();
        c.build(w);
      });
    } else {
      // With no page, the next message box is answered OK ahead of time.
      dialogs.AnswerMessage(Dialogs::Answer::Ok);
    }
    RowControl<QPushButton>("cmdParam", c.index)->click();
    EXPECT_EQ(Box(c.index)->text(), c.box) << c.name;
    EXPECT_EQ(Text(), c.text) << c.name;
    if (c.build) {
      // The window title joins "Building ", the primitive's name as spelled, a dot and the
      // parameter name.
      EXPECT_EQ(title, "Building Spawn." + spawn->Parameters().Item(c.index)->ParameterName())
          << c.name;
    } else {
      EXPECT_EQ(dialogs.Messages().back().text,
                "Builder #4 not found.\r\nPlease alter your definition file.");
    }
    spawn->Parameters().Item(c.index)->SetBuilder(before);
    delete panel;
  }
}

// The actor builder's "..." beside the name opens the tile picker the panel was given.
TEST_F(CONPrimitiveTest, TheActorBuilderOffersTheTilePicker) {
  std::string offered;
  // The picker records the value it was offered and answers with a fixed tile.
  picker = [&](QWidget*, const std::string& value) {
    offered = value;
    return std::optional<std::string>("1405");
  };
  Show(spawn, "spawn thing 1 0 0 enemy 22");
  OnNextModal<FrmBuilder>([](FrmBuilder& w) {
    w.findChild<QPushButton*>("cmd01Tile")->click();
    w.findChild<QPushButton*>("cmdOK")->click();
  });
  RowControl<QPushButton>("cmdParam", 6)->click();
  // The tile row's current value is handed to the picker, and the answer goes to the box and the
  // block text.
  EXPECT_EQ(offered, "22");
  EXPECT_EQ(Box(6)->text(), "1405");
  EXPECT_EQ(Text(), "spawn thing 1 0 0 enemy 1405");
}

TEST_F(CONPrimitiveTest, RefreshShowsTheValuesOfANewText) {
  Show(spawn);
  // Changing the block directly is not seen by the panel until Refresh re-reads it.
  block->SetText("spawn imp 3");
  panel->Refresh();
  EXPECT_EQ(Box(1)->text(), "imp");
  EXPECT_EQ(Box(2)->text(), "3");
  // Refresh reads values without writing the text back.
  EXPECT_EQ(Text(), "spawn imp 3");
}

}  // namespace
