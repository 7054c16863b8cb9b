#include "store/progress_display.h"

#include <gtest/gtest.h>

namespace bilvano {
namespace {

TEST(ProgressDisplay, RedrawsWhenThePercentageGrowsOrASecondPassed) {
  ProgressDisplay display;
  EXPECT_FALSE(display.update(0, 1000, 10));   // 0 %: nothing new
  EXPECT_FALSE(display.update(9, 1000, 20));   // 0.9 %: still 0 whole percent
  EXPECT_TRUE(display.update(10, 1000, 30));   // 1 %
  EXPECT_FALSE(display.update(11, 1000, 900));
  EXPECT_TRUE(display.update(11, 1000, 1100)); // more than a second since the last
  EXPECT_EQ(display.percentText(), "  1.10%");
}

TEST(ProgressDisplay, TextsOfTheWindow) {
  EXPECT_EQ(ProgressDisplay::countLine(12, 250), "12 von 250");
  EXPECT_EQ(ProgressDisplay::countLine(5, -1), ""); // the bar alone
  ProgressDisplay display;
  display.update(3, 0, 0); // a total of 0 counts as no progress
  EXPECT_EQ(display.percentText(), "  0.00%");
  display.update(7, 5, 0); // never beyond 100
  EXPECT_EQ(display.percentText(), "100.00%");
  display.update(1, 3, 5000);
  EXPECT_EQ(display.percentText(), " 33.33%");
}

} // namespace
} // namespace bilvano
