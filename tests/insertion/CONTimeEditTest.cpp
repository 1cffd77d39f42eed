/*
 * Widget tests for CONTimeEdit, a time entry made of an hours box and a minutes box around a colon
 * label. The fixture shows the control in an active window, which real focus changes and key
 * routing need. SetText splits a time at the colon, and Text joins the boxes again. Typing is
 * checked against the rules for each box, including handing the caret over to the minutes.
 */
#include "insertion/CONTimeEdit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The control alone in a shown, active window, so that typing and the focus act as for a user.
class CONTimeEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit = new CONTimeEdit(&host);
    host.resize(200, 60);
    host.show();
    host.activateWindow();
    // Focus moves and key routing need an active window; without one the focus checks would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  }

  QLineEdit* Hours() const { return edit->findChild<QLineEdit*>("txtHour"); }
  QLineEdit* Minutes() const { return edit->findChild<QLineEdit*>("txtMin"); }
  // Types from the end of a box on, each key into whatever holds the focus then.
  static void TypeAtEnd(QLineEdit* box, const char* keys) {
    box->setFocus();
    box->end(false);
    // Keys go to whatever has the focus at that moment, so a third hours character that moves the
    // focus lands the following keys in the minutes.
    for (const char* key = keys; *key; ++key)
      QTest::keyClick(QApplication::focusWidget(), *key);
  }

  QWidget host;
  CONTimeEdit* edit = nullptr;
};

TEST_F(CONTimeEditTest, WritingSplitsTheTimeAtTheColon) {
  struct Case {
    const char* text;
    const char* hours;
    const char* minutes;
  };
  // "1:75": the minute box refuses 75 and keeps its last minutes.
  const Case cases[] = {
      {"5:7", "5", "7"}, {"12:34", "12", "34"}, {"abc", "0", "0"},
      {"", "0", "0"},    {"   ", "0", "0"},     {"57", "0", "0"},
      {"a:b", "0", "0"}, {"1:75", "1", "0"},    {"123:4", "12", "4"},
  };
  Hours()->setFocus();
  for (const Case& c : cases) {
    // Resetting to 0:0 first makes a refused part show 0 instead of the previous case's value.
    edit->SetText(QStringLiteral("0:0"));
    edit->SetText(QString::fromLatin1(c.text));
    EXPECT_EQ(Hours()->text(), c.hours) << c.text;
    EXPECT_EQ(Minutes()->text(), c.minutes) << c.text;
    EXPECT_EQ(edit->Text(), QStringLiteral("%1:%2").arg(c.hours, c.minutes)) << c.text;
    // The focus was put on the hours before the loop, so this shows that SetText leaves it there.
    EXPECT_EQ(QApplication::focusWidget(), Hours()) << c.text;  // writing moves no caret
  }
}

// What a box refuses puts back its last accepted text.
TEST_F(CONTimeEditTest, TypingKeepsToTheRules) {
  struct Case {
    const char* start;
    bool intoHours;
    const char* typed;
    const char* time;
  };
  const Case cases[] = {
      {"5:7", false, "5", "5:7"},    // 75 minutes
      {"5:7", false, "x", "5:7"},    // a letter
      {"5:12", false, "3", "5:12"},  // three characters
      {"5:3", false, "7", "5:37"},   {"5:7", true, "x", "5:7"}, {"5:7", true, "2", "52:7"},
      {"52:7", true, "3", "52:3"},  // a third hour character goes on into the minutes
      {"1:7", true, "234", "12:34"},
  };
  for (const Case& c : cases) {
    edit->SetText(QString::fromLatin1(c.start));
    TypeAtEnd(c.intoHours ? Hours() : Minutes(), c.typed);
    EXPECT_EQ(edit->Text(), QString::fromLatin1(c.time)) << c.start << " + " << c.typed;
  }
}

TEST_F(CONTimeEditTest, ABoxClearedShowsZero) {
  edit->SetText(QStringLiteral("12:34"));
  for (QLineEdit* box : {Hours(), Minutes()}) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "0");
  }
}

TEST_F(CONTimeEditTest, AThirdHourCharacterTakesTheCaretIntoTheMinutes) {
  edit->SetText(QStringLiteral("52:7"));
  TypeAtEnd(Hours(), "3");
  EXPECT_EQ(QApplication::focusWidget(), Minutes());
  // The moved character replaces the minutes and the caret sits after it, so "9" appends to give
  // 39.
  EXPECT_EQ(Minutes()->cursorPosition(), 1);
  QTest::keyClicks(Minutes(), "9");
  EXPECT_EQ(edit->Text(), "52:39");
}

TEST_F(CONTimeEditTest, ArrowKeysCrossTheColon) {
  edit->SetText(QStringLiteral("12:34"));
  Hours()->setFocus();
  // With "12" in the box, position 1 is one step before the end.
  Hours()->setCursorPosition(1);
  QTest::keyClick(Hours(), Qt::Key_Right);  // within the hours
  EXPECT_EQ(QApplication::focusWidget(), Hours());
  QTest::keyClick(Hours(), Qt::Key_Right);  // from position 2 on into the minutes
  EXPECT_EQ(QApplication::focusWidget(), Minutes());
  EXPECT_EQ(Minutes()->cursorPosition(), 0);
  QTest::keyClick(Minutes(), Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), Hours());
  EXPECT_EQ(Hours()->cursorPosition(), 2);
  EXPECT_EQ(edit->Text(), "12:34");
}

TEST_F(CONTimeEditTest, TheBoxesShareTheWidthAroundTheColon) {
  // Both a minimum and a wider width are checked. At 150 the inner area is 146 wide and each half
  // is 73.
  for (const int width : {82, 150}) {
    edit->resize(width, 26);
    const QWidget* inner = edit->findChild<QWidget*>("pic");
    EXPECT_EQ(inner->geometry(), QRect(2, 2, width - 4, 22));
    // The Text1 line edit covers the whole control behind the inner area.
    EXPECT_EQ(edit->findChild<QLineEdit*>("Text1")->geometry(), edit->rect());
    const QLabel* colon = edit->findChild<QLabel*>("lblColon");
    const int half = (width - 4) / 2;
    // The hours box ends one pixel short of the colon, and the minutes box starts right after it.
    EXPECT_EQ(Hours()->geometry(), QRect(0, 0, half - colon->width() / 2 - 1, 22));
    EXPECT_EQ(colon->x(), Hours()->width() + 1);
    EXPECT_EQ(Minutes()->x(), colon->x() + colon->width());
    EXPECT_EQ(Minutes()->width(), half - colon->width() / 2);
    EXPECT_EQ(Hours()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  }
  // The default width is exactly the smaller width checked in the loop above.
  EXPECT_EQ(CONTimeEdit().sizeHint().width(), 82);
}

}  // namespace
