/*
 * Drives the FrmBuilder window through its three value builders, an actor page, a flags page and a
 * time page, each picked by builder number. Each test opens a fresh window through Open, which
 * sets the actor-name source, then the value, then the builder. The tests then read the controls
 * back by object name through Child. They check the warning for a builder number with no page and
 * the layout that fits the page shown. They also follow how each page turns the incoming value
 * into controls, and how edits, OK, Cancel, Enter and Escape change Data and IsCancelled.
 */
#include "insertion/FrmBuilder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <climits>
#include <memory>

#include "insertion/InsertionFixture.h"

namespace {

class FrmBuilderTest : public InsertionFixture {
 protected:
  // A fresh window on a value and a builder, as the parameter panel loads it.
  FrmBuilder& Open(const std::string& data, int builder) {
    // Replacing the unique_ptr deletes the window from any earlier call, so each pass of a test's
    // loop starts from a new window.
    window = std::make_unique<FrmBuilder>();
    // The lambda reads the actors field each time the window asks for names, so a test fills
    // actors before calling Open for the names to reach the combo.
    window->SetActorNames([this] { return actors; });
    window->SetData(data);
    window->SetBuilder(builder);
    return *window;
  }

  template <typename Control>
  Control* Child(const char* name) const {
    // findChild searches every descendant by object name and gives null when none matches; the
    // callers dereference the result directly.
    return window->findChild<Control*>(QLatin1String(name));
  }
  QSpinBox* Minutes() const { return Child<QSpinBox>("upd03Min"); }
  QSpinBox* Seconds() const { return Child<QSpinBox>("upd03Sec"); }
  QString TimeShown() const { return Child<QLabel>("lbl03Time")->text(); }
  QListWidget* Flags() const { return Child<QListWidget>("lst02ActorFlags"); }
  QComboBox* Actors() const { return Child<QComboBox>("cbo01Actors"); }

  // The flag entries ticked, by their values.
  std::vector<unsigned> Ticked() const {
    // Each entry carries its flag value under Qt::UserRole, so the result lists values, not rows;
    // for "65545" it is {1, 8}.
    std::vector<unsigned> values;
    for (int row = 0; row < Flags()->count(); ++row)
      if (Flags()->item(row)->checkState() == Qt::Checked)
        values.push_back(Flags()->item(row)->data(Qt::UserRole).toUInt());
    return values;
  }
  // Toggles a flag entry the user's way: the entry made current, then the space bar.
  void Toggle(int row) const {
    // Space on the current row is how QListWidget toggles a checkable item from the keyboard, so
    // this takes the user's path instead of calling setCheckState.
    Flags()->setCurrentRow(row);
    QTest::keyClick(Flags(), Qt::Key_Space);
  }

  std::vector<std::string> actors;
  std::unique_ptr<FrmBuilder> window;
};

// Builders 0, 4 and -1 each give one warning and set the error flag, while Data keeps the value
// given.
TEST_F(FrmBuilderTest, ABuilderNumberWithoutPageIsAnErrorWithAWarning) {
  // Queues Ok as the answer to every message box, so the warnings return without waiting.
  dialogs.AnswerAllMessages(Dialogs::Answer::Ok);
  for (const int builder : {0, 4, -1}) {
    Open("5", builder);
    EXPECT_TRUE(window->Error()) << builder;
    ASSERT_FALSE(dialogs.Messages().empty());
    const auto& shown = dialogs.Messages().back();
    EXPECT_EQ(shown.text,
              QStringLiteral("Builder #%1 not found.\r\nPlease alter your definition file.")
                  .arg(builder));
    EXPECT_EQ(shown.icon, Dialogs::Icon::Warning);
    EXPECT_EQ(window->Data(), "5");
  }
  // A page found clears the error again.
  window->SetBuilder(FrmBuilder::kTimePage);
  EXPECT_FALSE(window->Error());
  // Three warnings come from the loop and none from the page that was found, so a builder with a
  // page raises no message.
  EXPECT_EQ(dialogs.Messages().size(), 3u);
}

TEST_F(FrmBuilderTest, EachBuilderShowsOnlyItsPageAndTheWindowFitsIt) {
  Open("", FrmBuilder::kActorPage);
  const std::pair<const char*, const char*> captions[] = {
      {"lbl01Actors", "Actor:"}, {"lbl02ActorFlags", "Actor Flags:"},
      {"lbl03Min", "Min"},       {"lbl03Sec", "Sec"},
      {"lbl03Time", "0:0"},      {"lblValue", "Value:"}};
  for (const auto& [name, caption] : captions)
    EXPECT_EQ(Child<QLabel>(name)->text(), caption) << name;
  EXPECT_EQ(Child<QGroupBox>("fra03Time")->title(), "Time");
  EXPECT_EQ(Child<QPushButton>("cmdOK")->text(), "OK");
  EXPECT_TRUE(Child<QPushButton>("cmdOK")->isDefault());
  EXPECT_EQ(Child<QPushButton>("cmdCancel")->text(), "Cancel");

  // Each page must give the window a different height from the page before it, so the loop keeps
  // the previous pass's height.
  int lastHeight = 0;
  const std::pair<int, const char*> pages[] = {
      {1, "cbo01Actors"}, {2, "lst02ActorFlags"}, {3, "upd03Min"}};
  for (const auto& [builder, focused] : pages) {
    Open("", builder);
    EXPECT_FALSE(window->Error());
    EXPECT_TRUE(window->IsCancelled());
    EXPECT_EQ(window->windowTitle(), "Builder");
    const QWidget* page = nullptr;
    for (const char* name : {"pic0", "pic1", "pic2"}) {
      auto* each = Child<QWidget>(name);
      // Each page widget holds its builder number in its Tag property, and only the one whose Tag
      // equals the builder may be shown.
      EXPECT_EQ(!each->isHidden(), each->property("Tag").toString().toInt() == builder) << name;
      if (!each->isHidden()) page = each;
    }
    ASSERT_NE(page, nullptr);
    const QWidget* value = Child<QLineEdit>("txtValue");
    const QWidget* ok = Child<QPushButton>("cmdOK");
    // geometry().bottom() is a widget's last pixel row, so bottom() + 1 + 7 expects a 7-pixel gap
    // below the page, again below the value box, and again down to the window's edge.
    EXPECT_EQ(value->y(), page->geometry().bottom() + 1 + 7) << builder;
    EXPECT_EQ(ok->y(), value->geometry().bottom() + 1 + 7) << builder;
    EXPECT_EQ(Child<QPushButton>("cmdCancel")->y(), ok->y());
    EXPECT_EQ(window->height(), ok->geometry().bottom() + 1 + 7) << builder;
    EXPECT_NE(window->height(), lastHeight);
    lastHeight = window->height();
    // Focus is checked only after activation, since QApplication reports no focus widget for an
    // inactive window.
    Activate(*window);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), focused);
  }
}

// The time shown is the value rounded to whole seconds; the value stays until the user
// changes the time.
TEST_F(FrmBuilderTest, TheTimePageShowsTheValueAndKeepsItUntilChanged) {
  struct Case {
    const char* data;
    int minutes;
    int seconds;
    const char* shown;
  };
  // The value counts thirtieths of a second. "2700" is 90 s, shown as 1:30. "45" is 1.5 s and "75"
  // is 2.5 s, and both round to 2. "216000" is 7200 s, or 120 minutes. Text or a negative value
  // gives 0:0.
  const Case cases[] = {
      {"2700", 1, 30, "1:30"}, {"45", 0, 2, "0:2"},  // 1.5 s: halves to the even neighbour
      {"75", 0, 2, "0:2"},     {"abc", 0, 0, "0:0"},
      {"", 0, 0, "0:0"},       {"216000", 120, 0, "120:0"},  // minutes above 59
      {"-45", 0, 0, "0:0"},
  };
  for (const Case& c : cases) {
    Open(c.data, FrmBuilder::kTimePage);
    EXPECT_EQ(Minutes()->value(), c.minutes) << c.data;
    EXPECT_EQ(Seconds()->value(), c.seconds) << c.data;
    // The line edit inside the minutes spinner must show the same number as the spinner's value.
    EXPECT_EQ(Child<QLineEdit>("txt03Min")->text().toInt(), c.minutes) << c.data;
    EXPECT_EQ(TimeShown(), c.shown) << c.data;
    // Loading alone never rewrites the value, even when the time shown was rounded or reset.
    EXPECT_EQ(window->Data(), c.data) << c.data;
  }
  Open("45", FrmBuilder::kTimePage);
  // Up on seconds turns 0:2 into 0:3, so Data becomes 3 × 30 = 90. Up on minutes then gives 1:3,
  // which is 63 × 30 = 1890.
  QTest::keyClick(Seconds(), Qt::Key_Up);
  EXPECT_EQ(TimeShown(), "0:3");
  EXPECT_EQ(window->Data(), "90");
  QTest::keyClick(Minutes(), Qt::Key_Up);
  EXPECT_EQ(TimeShown(), "1:3");
  EXPECT_EQ(window->Data(), "1890");
}

// (minutes × 60 + seconds) × 30 stays a 32-bit number at the spinners' ends.
TEST_F(FrmBuilderTest, TheTimeSpinnersStopBeforeThirtyTwoBitsOverflow) {
  Open("0", FrmBuilder::kTimePage);
  EXPECT_EQ(Minutes()->maximum(), FrmBuilder::kMaxMinutes);
  EXPECT_EQ(Seconds()->maximum(), 59);
  // With both spinners at their maximum the Up keys change nothing, so Data holds the largest
  // value the spinners can make.
  Minutes()->setValue(FrmBuilder::kMaxMinutes);
  Seconds()->setValue(59);
  QTest::keyClick(Minutes(), Qt::Key_Up);
  QTest::keyClick(Seconds(), Qt::Key_Up);
  const long long largest = (FrmBuilder::kMaxMinutes * 60LL + 59) * 30;
  EXPECT_LE(largest, INT_MAX);
  // One more minute would pass INT_MAX, which is why kMaxMinutes bounds the minutes spinner.
  EXPECT_GT(((FrmBuilder::kMaxMinutes + 1) * 60LL + 59) * 30, INT_MAX);
  EXPECT_EQ(window->Data(), std::to_string(largest));
}

TEST_F(FrmBuilderTest, TheFlagsPageStartsFromTheValuesBitsAndKeepsOthers) {
  struct Case {
    const char* data;
    std::vector<unsigned> ticked;
    std::vector<int> toggled;  // rows, in order
    const char* result;
  };
  // "0" with rows 0 and 9 toggled sets 1 + 32768 = 32769. "65545" is 65536 + 8 + 1, and clearing
  // row 3 (value 8) leaves 65537. "-1" has every bit set, and clearing bit 1 gives -2. Text starts
  // from 0.
  const Case cases[] = {
      {"0", {}, {0, 9}, "32769"},  // Blockable and Invisible
      {"32769", {1, 32768}, {0, 9}, "0"},
      {"65545", {1, 8}, {3}, "65537"},  // 65536 is no entry of the list: it stays
      {"abc", {}, {1}, "2"},
      {"-1", {1, 2, 4, 8, 16, 32, 64, 128, 256, 32768}, {0}, "-2"},
  };
  for (const Case& c : cases) {
    Open(c.data, FrmBuilder::kFlagsPage);
    EXPECT_EQ(Ticked(), c.ticked) << c.data;
    EXPECT_EQ(window->Data(), c.data) << c.data;  // nothing changed yet
    for (const int row : c.toggled)
      Toggle(row);
    EXPECT_EQ(window->Data(), c.result) << c.data;
  }
  // The entries, their values and their order.
  const char* const texts[] = {
      "Blockable (\"B\" in BUILD)",     "See-through",
      "Flip sprite around x-axis",      "Flip sprite around y-axis",
      "Wall texture (vertically flat)", "Floor texture (horizontally flat)",
      "Make sprite one sided",          "Half submerged",
      "Solid (\"H\" in BUILD)",         "Invisible"};
  // The rows toggled above depend on this order and these values.
  const unsigned values[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 32768};
  ASSERT_EQ(Flags()->count(), 10);
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(Flags()->item(row)->text(), texts[row]);
    EXPECT_EQ(Flags()->item(row)->data(Qt::UserRole).toUInt(), values[row]);
  }
  // Every entry shows without scrolling.
  EXPECT_GE(Flags()->viewport()->height(), Flags()->visualItemRect(Flags()->item(9)).bottom());
}

TEST_F(FrmBuilderTest, TheActorPageOffersTheDocumentsActorsAndTakesATypedName) {
  // Without actors: an empty list and the incoming value.
  Open("LIZTROOP", FrmBuilder::kActorPage);
  // With no actor names the combo has no items, yet its edit text still shows the incoming value.
  EXPECT_EQ(Actors()->count(), 0);
  EXPECT_EQ(Actors()->currentText(), "LIZTROOP");
  EXPECT_EQ(window->Data(), "LIZTROOP");

  actors = {"LIZTROOP", "PIGCOP", "OCTABRAIN"};
  Open("PIGCOP", FrmBuilder::kActorPage);
  ASSERT_EQ(Actors()->count(), 3);
  EXPECT_EQ(Actors()->itemText(2), "OCTABRAIN");
  EXPECT_EQ(Actors()->currentText(), "PIGCOP");
  EXPECT_EQ(window->Data(), "PIGCOP");
  // Picking an item writes its text to Data at once. So does typing over the edit text, which adds
  // no item to the list.
  Actors()->setCurrentIndex(2);
  EXPECT_EQ(window->Data(), "OCTABRAIN");
  Actors()->lineEdit()->selectAll();
  QTest::keyClicks(Actors()->lineEdit(), "NEWBEAST");
  EXPECT_EQ(window->Data(), "NEWBEAST");
  EXPECT_EQ(Actors()->count(), 3);
}

// OK and Enter keep the value, Cancel and Escape leave IsCancelled set.
TEST_F(FrmBuilderTest, OkAndEnterAcceptCancelAndEscapeDoNot) {
  struct Case {
    const char* name;
    std::function<void(FrmBuilder&)> close;
    bool cancelled;
  };
  const Case cases[] = {
      {"OK", [](FrmBuilder& w) { w.findChild<QPushButton*>("cmdOK")->click(); }, false},
      {"Enter in the combo",
       [](FrmBuilder& w) {
         QTest::keyClick(w.findChild<QComboBox*>("cbo01Actors")->lineEdit(), Qt::Key_Return);
       },
       false},
      {"Cancel", [](FrmBuilder& w) { w.findChild<QPushButton*>("cmdCancel")->click(); }, true},
      {"Escape", [](FrmBuilder& w) { QTest::keyClick(&w, Qt::Key_Escape); }, true},
  };
  for (const Case& c : cases) {
    // Each case presses End and types "s" onto "ogre". Data is "ogres" whether the window was
    // accepted or cancelled, and only IsCancelled tells them apart.
    Open("ogre", FrmBuilder::kActorPage);
    Activate(*window);
    EXPECT_EQ(QApplication::focusWidget(), Actors()) << c.name;
    QTest::keyClick(Actors(), Qt::Key_End);
    QTest::keyClicks(Actors(), "s");
    c.close(*window);
    EXPECT_FALSE(window->isVisible()) << c.name;
    EXPECT_EQ(window->IsCancelled(), c.cancelled) << c.name;
    EXPECT_EQ(window->Data(), "ogres") << c.name;
  }
}

TEST_F(FrmBuilderTest, TheActorPageOffersTheArtPickerForATile) {
  Open("ogre", FrmBuilder::kActorPage);
  EXPECT_TRUE(Child<QPushButton>("cmd01Tile")->isHidden());  // no picker: no "..."
  // This is the combo's width without the button, kept to compare with once a picker makes room
  // for it.
  const int fullWidth = Actors()->width();

  std::string offered;
  std::optional<std::string> answer = "1405";
  // The picker has to be in place before SetData and SetBuilder, so a new window is built here
  // instead of going through Open.
  window = std::make_unique<FrmBuilder>();
  // The picker receives the current value and returns the chosen tile, or nothing when the choice
  // was cancelled.
  window->SetTilePicker([&](QWidget*, const std::string& value) {
    offered = value;
    return answer;
  });
  window->SetData("22");
  window->SetBuilder(FrmBuilder::kActorPage);
  auto* tile = Child<QPushButton>("cmd01Tile");
  EXPECT_FALSE(tile->isHidden());
  // The button shows to the right of a combo narrowed to make room for it.
  EXPECT_LT(Actors()->geometry().right(), tile->x());
  EXPECT_LT(Actors()->width(), fullWidth);
  tile->click();
  EXPECT_EQ(offered, "22");
  EXPECT_EQ(Actors()->currentText(), "1405");
  EXPECT_EQ(window->Data(), "1405");
  answer.reset();  // cancelled: the value stays
  tile->click();
  EXPECT_EQ(window->Data(), "1405");
}

}  // namespace
