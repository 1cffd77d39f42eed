/*
 * Tests three window helpers: coercing line-edit text to a whole number, restyling a window's
 * children when the compatible-look setting is on, and toggling the stay-on-top flag without
 * losing visibility or size.
 */
#include "ui/WindowHelpers.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include "settings/AppSettings.h"

namespace {

TEST(WindowHelpersTest, ForceNumericTextKeepsWholeNumbersOnly) {
  struct Case {
    const char* text;
    const char* result;
  };
  QLineEdit box;
  // Halves are expected to round to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4;
  // unparsable or empty text becomes 0.
  for (const Case& c : {Case{"08", "8"}, Case{" -12 ", "-12"}, Case{"2.5", "2"}, Case{"3.5", "4"},
                        Case{"1e3", "1000"}, Case{"abc", "0"}, Case{"", "0"}}) {
    box.setText(c.text);
    ForceNumericText(&box);
    EXPECT_EQ(box.text(), c.result) << c.text;
  }
  // Eleven digits exceed the 32-bit int range, so the helper must throw.
  box.setText("99999999999");
  EXPECT_THROW(ForceNumericText(&box), std::overflow_error);
}

TEST(WindowHelpersTest, CompatibleLookOnlyWhenSwitchedOn) {
  QTemporaryDir folder;
  // Settings go to a temporary file so the writes below stay out of the real configuration.
  AppSettings().InitializeSettings(folder.filePath("Quillmark.cfg").toStdString());
  QWidget window;
  auto* picture = new QWidget(&window);
  picture->setObjectName("picPreview");
  auto* frame = new QGroupBox(&window);
  auto* check = new QCheckBox(&window);
  auto* text = new QLineEdit(&window);
  ApplyCompatibleLook(&window);
  EXPECT_FALSE(frame->isFlat());
  EXPECT_FALSE(picture->autoFillBackground());

  AppSettings().WriteSetting("General_CompatibleLook", "yes");
  ApplyCompatibleLook(&window);
  const QColor face = window.palette().color(QPalette::Button);
  EXPECT_TRUE(frame->isFlat());
  for (QWidget* changed : {picture, static_cast<QWidget*>(frame), static_cast<QWidget*>(check)}) {
    EXPECT_TRUE(changed->autoFillBackground());
    EXPECT_EQ(changed->palette().color(QPalette::Window), face);
  }
  // Line edits are expected to keep their own background.
  EXPECT_FALSE(text->autoFillBackground());
  // Resets the setting so later tests see the look switched off.
  AppSettings().WriteSetting("General_CompatibleLook", "no");
}

TEST(WindowHelpersTest, SetTopMostKeepsTheWindowWhereItWas) {
  QWidget window;
  window.setGeometry(40, 50, 200, 100);
  window.show();
  // Qt hides a widget whose window flags change, so the helper must show it again.
  EXPECT_TRUE(SetTopMost(&window, true));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.size(), QSize(200, 100));
  EXPECT_FALSE(SetTopMost(&window, false));
  EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
