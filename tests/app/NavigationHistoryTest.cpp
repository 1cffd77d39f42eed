/*
 * Checks that the navigation history returns places newest first, treats a place pushed twice in a
 * row as one step, passes over places whose slot the caller reports closed, and keeps only as many
 * places as the limit given to its constructor.
 */
#include "app/NavigationHistory.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Place = NavigationHistory::Place;

TEST(NavigationHistory, GoesBackNewestFirstPassingOverClosedDocuments) {
  NavigationHistory history;
  history.Push({1, 10});
  history.Push({2, 20});
  history.Push({3, 30});
  history.Push({3, 30});  // the same place again is one step
  std::set<int> open = {1, 3};
  const auto isOpen = [&](int slot) { return open.contains(slot); };
  EXPECT_EQ(history.Back(isOpen), Place({3, 30}));
  EXPECT_EQ(history.Back(isOpen), Place({1, 10}));  // slot 2 was closed
  // Once no open place is left, Back gives nullopt; the closed place it passed over is gone too,
  // so the history ends empty.
  EXPECT_EQ(history.Back(isOpen), std::nullopt);
  EXPECT_TRUE(history.Empty());
}

TEST(NavigationHistory, TheOldestPlacesFallAwayBeyondTheLimit) {
  NavigationHistory history(2);
  for (long position : {1, 2, 3})
    history.Push({1, position});
  const auto any = [](int) { return true; };
  EXPECT_EQ(history.Back(any), Place({1, 3}));
  EXPECT_EQ(history.Back(any), Place({1, 2}));
  EXPECT_EQ(history.Back(any), std::nullopt);
}

}  // namespace
