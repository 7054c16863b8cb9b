#include "base/dates.h"

#include <gtest/gtest.h>

namespace bilvano {
namespace {

struct DaysCase {
  const char* since;
  CalendarDate today;
  double expected;
};

TEST(DaysSince, CountsThreeHundredSixtyDaysAYearWithTheMonthTable) {
  const DaysCase cases[] = {
      {"15.03.1995", {10, 5, 1995}, 57},
      {"15.08.1994", {15, 8, 1995}, 334},
      {"10.05.1995", {10, 5, 1995}, 0},
      {"11.05.1995", {10, 5, 1995}, -1},   // after today
      {"01.01.1996", {10, 5, 1995}, -1},   // next year
      {"10.04.1995", {10, 5, 1995}, 30},   // April has 30 days
      {"28.02.1996", {1, 3, 1996}, 1},     // February always 28 days
      {"01.01.1990", {1, 1, 1995}, 1774},  // 4 x 360, then January to November
      {"05.03.1995", {10, 5, 1995}, 67},
      {" 5.03.1995", {10, 5, 1995}, 67},   // not a plain date: read part by part
      {"15.00.1995", {10, 5, 1995}, 85},   // month 0 has no days in the table
      {"15.12.1994", {10, 2, 1995}, 57},   // across the year end
  };
  for (const auto& c : cases)
    EXPECT_EQ(daysSince(c.since, c.today), c.expected) << c.since;
}

TEST(Weekday, CountsFromSundayWithOffset) {
  const CalendarDate wednesday{16, 12, 2026};
  EXPECT_EQ(weekday(wednesday), 3);
  EXPECT_EQ(weekday(wednesday, 4), 0);
  EXPECT_EQ(weekday(wednesday, -3), 0);
  EXPECT_EQ(weekday({1, 1, 2000}), 6); // a Saturday
  EXPECT_EQ(weekday({29, 2, 2024}), 4);
}

TEST(Dates, FormatAndParseKeepTheFileForm) {
  EXPECT_EQ(formatDate({5, 3, 1995}), "05.03.1995");
  EXPECT_EQ(parseDate("05.03.1995"), (CalendarDate{5, 3, 1995}));
  EXPECT_FALSE(isValidDate({31, 4, 2026}));
  EXPECT_TRUE(isValidDate({29, 2, 2024}));
  EXPECT_FALSE(isValidDate({29, 2, 2026}));
}

} // namespace
} // namespace bilvano
