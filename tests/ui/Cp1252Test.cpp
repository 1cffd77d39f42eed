/*
 * Checks that FromCp1252 and ToCp1252 map each byte to one character and back, that unmappable
 * characters become "?", and that QtDialogs::NameFilters turns pipe-separated filter text into Qt
 * name filters.
 */
#include <gtest/gtest.h>

#include "ui/Cp1252.h"
#include "ui/Dialogs.h"

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all.push_back(char(b));
  const QString text = FromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(ToCp1252(text), all);
}

TEST(Cp1252, MapsTheHighRangeToItsCharacters) {
  EXPECT_EQ(FromCp1252(std::string("\x80\x93\xE9", 3)), QString::fromUtf8("€“é"));
  // The snowman has no Windows-1252 byte, so it comes back as "?" while the euro sign and é keep
  // their bytes 0x80 and 0xE9.
  EXPECT_EQ(ToCp1252(QString::fromUtf8("€ é ☃")), std::string("\x80 \xE9 ?", 5));
}

TEST(Dialogs, FilterTextsBecomeQtNameFilters) {
  EXPECT_EQ(
      QtDialogs::NameFilters("Quillmark Primitive Defenition (*.qmp)|*.qmp|All Files (*.*)|*.*"),
      QStringList({"Quillmark Primitive Defenition (*.qmp)", "All Files (*.*)"}));
  EXPECT_EQ(QtDialogs::NameFilters("CON Files|*.con;*.txt"),
            QStringList({"CON Files (*.con *.txt)"}));
}
