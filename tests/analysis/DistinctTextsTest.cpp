/*
 * Checks that NumberDistinctTexts gives each item the number of the first equal text, counting
 * distinct texts from zero in the order they first appear, and lists those texts once each in that
 * order. Texts are compared exactly, so letter case counts.
 */
#include "analysis/DistinctTexts.h"

#include <gtest/gtest.h>

#include <string>

TEST(DistinctTexts, NumbersTextsInOrderOfFirstAppearance) {
  const std::vector<std::string_view> items = {"actor a\r", "",          "state s\r", "actor a\r",
                                               "",          "Actor a\r", "state s\r"};
  const DistinctTexts numbered = NumberDistinctTexts(items);
  // "Actor a\r" differs from "actor a\r" only in its first letter, so it is a new text and takes
  // number 3. The repeated empty item keeps number 1.
  EXPECT_EQ(numbered.numberOf, (std::vector<int>{0, 1, 2, 0, 1, 3, 2}));
  EXPECT_EQ(numbered.texts,
            (std::vector<std::string_view>{"actor a\r", "", "state s\r", "Actor a\r"}));
  EXPECT_TRUE(NumberDistinctTexts({}).texts.empty());
}

TEST(DistinctTexts, TellsApartManyTexts) {
  std::vector<std::string> texts;
  // i % 3000 makes items 0 to 2999 distinct and items 3000 to 4999 repeat items 0 to 1999, so item
  // i must get number i % 3000.
  for (int i = 0; i < 5000; ++i)
    texts.push_back("state s" + std::to_string(i % 3000) + "\r");
  const std::vector<std::string_view> items(texts.begin(), texts.end());
  const DistinctTexts numbered = NumberDistinctTexts(items);
  ASSERT_EQ(numbered.texts.size(), 3000u);
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(numbered.numberOf[i], int(i % 3000));
}
