/*
 * Checks GetTag and SetTag on lists of "[name]=value" items separated by commas.
 */
#include "core/ModTag.h"

#include <gtest/gtest.h>

namespace {

const std::string kFormat =
    "[fontname]=Courier New, [fontsize]=10, [fontcolor]=255, [fontbold]=yes, "
    "[fontitalic]=no, [fontunderline]=no, [fontstrikethru]=no";

TEST(ModTag, GetTag) {
  // Names match in exact letter case, and a value runs to the next comma with its blanks kept, as
  // " 1 " shows.
  EXPECT_EQ(GetTag(kFormat, "fontsize"), "10");
  EXPECT_EQ(GetTag(kFormat, "fontname"), "Courier New");
  EXPECT_EQ(GetTag(kFormat, "fontstrikethru"), "no");
  EXPECT_EQ(GetTag(kFormat, "fontSize"), "");
  EXPECT_EQ(GetTag("", "min"), "");
  EXPECT_EQ(GetTag("[min]= 1 ,[max]=2", "min"), " 1 ");
}

TEST(ModTag, SetTagAppendsWithSeparator) {
  // A non-empty list gets ", " before the new item; a list already ending in a comma, or a blank
  // one, gets nothing added.
  std::string list = SetTag("", "fontname", "Arial");
  EXPECT_EQ(list, "[fontname]=Arial");
  list = SetTag(list, "fontsize", "9");
  EXPECT_EQ(list, "[fontname]=Arial, [fontsize]=9");
  EXPECT_EQ(SetTag("[a]=1,", "b", "2"), "[a]=1,[b]=2");
  EXPECT_EQ(SetTag("   ", "b", "2"), "   [b]=2");
}

TEST(ModTag, SetTagReplacesOnlyThatItem) {
  // Only the value changes; the separators and the other items stay as they were.
  const std::string changed = SetTag(kFormat, "fontsize", "12");
  EXPECT_EQ(changed,
            "[fontname]=Courier New, [fontsize]=12, [fontcolor]=255, [fontbold]=yes, "
            "[fontitalic]=no, [fontunderline]=no, [fontstrikethru]=no");
  EXPECT_EQ(SetTag("[a]=1, [b]=2", "b", "3"), "[a]=1, [b]=3");
  EXPECT_EQ(SetTag("[a]=1", "a", ""), "[a]=");
}

}  // namespace
