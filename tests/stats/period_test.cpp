/*
 * Checks how a reference date becomes a period pattern and how order dates are matched against it.
 * A pattern that is not empty keeps the ten-character shape of a date, with blanks for the parts
 * left open and QU in place of the day for a quarter. splitPeriod turns the pattern into numbers,
 * which inPeriod compares with an order's date. The last test holds datePartsOf and the sums of
 * ReferencePeriods to the results of the number reading.
 */
#include "stats/period.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "stats/turnover.h"

namespace bilvano {
namespace {

TEST(PeriodTest, PatternsOfAReferenceDate) {
  EXPECT_EQ(periodPattern(PeriodChoice::All, "15.08.1995"), "");
  EXPECT_EQ(periodPattern(PeriodChoice::Year, "15.08.1995"), "  .  .1995");
  // Quarters count from zero: August is (8 - 1) / 3 = 2, January gives 0 and December 11 / 3 = 3.
  EXPECT_EQ(periodPattern(PeriodChoice::Quarter, "15.08.1995"), "QU.02.1995");
  EXPECT_EQ(periodPattern(PeriodChoice::Month, "15.08.1995"), "  .08.1995");
  EXPECT_EQ(periodPattern(PeriodChoice::Day, "15.08.1995"), "15.08.1995");
  EXPECT_EQ(periodPattern(PeriodChoice::Quarter, "01.01.2027"), "QU.00.2027");
  EXPECT_EQ(periodPattern(PeriodChoice::Quarter, "31.12.2027"), "QU.03.2027");
}

TEST(PeriodTest, TheReferenceDateIsNormalisedOrRefused) {
  EXPECT_EQ(normalisedReferenceDate("15.08.1995"), "15.08.1995");
  EXPECT_EQ(normalisedReferenceDate(" 5. 8.1995"), "05.08.1995");
  EXPECT_EQ(normalisedReferenceDate("29.02.2024"), "29.02.2024");
  for (const char* impossible : {"29.02.2026", "31.04.2026", "00.01.2026", "15.13.2026", "  .  .    ", "",
                                 "300.01.2026", "15.08.0000"})
    EXPECT_EQ(normalisedReferenceDate(impossible), std::nullopt) << impossible;
}

TEST(PeriodTest, PartsAreReadAsWholeNumbers) {
  const PeriodParts quarter = splitPeriod("QU.00.2027");
  EXPECT_EQ(quarter.quarter, 0);
  // 120 lies outside 1 to 12, so a quarter pattern cannot be mistaken for one with a real month.
  EXPECT_EQ(quarter.month, 120);
  EXPECT_EQ(quarter.year, 2027);
  const PeriodParts year = splitPeriod("  .  .2026");
  EXPECT_EQ(year.year, 2026);
  EXPECT_EQ(year.month, 0);
  EXPECT_EQ(year.day, 0);
  const PeriodParts all = splitPeriod("");
  EXPECT_EQ(all.day, 0);
  EXPECT_EQ(all.month, 0);
  EXPECT_EQ(all.quarter, 120);
  EXPECT_EQ(all.year, 0);
}

TEST(PeriodTest, WhichOrdersLieInAPeriod) {
  struct Case {
    const char* pattern;
    const char* date;
    bool in;
  };
  // The last row guards the lower edge: (0 - 1) / 3 truncates to 0 in C++, so month 0 would pass
  // for the first quarter unless it is excluded.
  const Case cases[] = {
      {"", "01.01.1990", true},           {"", "", true},
      {"  .  .2026", "31.12.2026", true}, {"  .  .2026", "01.01.2027", false},
      {"QU.00.2027", "15.03.2027", true}, {"QU.00.2027", "01.04.2027", false},
      {"QU.00.2027", "15.03.2026", false}, {"QU.03.2027", "01.12.2027", true},
      {"  .08.1995", "31.08.1995", true}, {"  .08.1995", "01.09.1995", false},
      {"15.08.1995", "15.08.1995", true}, {"15.08.1995", "16.08.1995", false},
      {"QU.00.2027", "15.00.2027", false},
  };
  for (const Case& c : cases) EXPECT_EQ(inPeriod(splitPeriod(c.pattern), c.date), c.in) << c.pattern << " " << c.date;
}

TEST(PeriodTest, SettingsByteNinePreselects) {
  EXPECT_EQ(preselectedPeriod(0), PeriodChoice::All);
  EXPECT_EQ(preselectedPeriod(4), PeriodChoice::Day);
  EXPECT_EQ(preselectedPeriod(5), std::nullopt);
}

} // namespace
// The walks over all orders read a date of digits without the number reading: they must
// read every text as the number reading does, and count it in the same periods.
TEST(PeriodTest, DatePartsReadAsTheNumberReadingDoes) {
  for (const std::string text : {"15.08.1995", "01.12.2026", "29.02.2028", "15.13.2026", "00.00.0000", "5.8.1995",
                                 " 5.08.1995", "  .08.1995", "QU.02.1995", "1a.08.1995", "15.08.19 5", "15,08,1995",
                                 "15.08.1995 ", "", "1995"}) {
    const DateParts parts = datePartsOf(text);
    EXPECT_EQ(parts.day, datePartAt(text, 0)) << text;
    EXPECT_EQ(parts.month, datePartAt(text, 3)) << text;
    // Texts under four characters are read whole, because size() - 4 is unsigned and would wrap
    // around, making substr throw.
    EXPECT_EQ(parts.year, datePartAt(text.size() >= 4 ? text.substr(text.size() - 4) : text, 0)) << text;
  }
  const ReferencePeriods periods("15.08.1995");
  PeriodSums digits, written;
  // With 1 per date the sums are counts: month 13 and the 1994 date reach only the total, leaving
  // August, July and February for the year and August and July for the quarter. The blanks in the
  // second list must change nothing.
  for (const char* date : {"15.08.1995", "01.07.1995", "15.02.1995", "15.08.1994", "15.13.1995"})
    periods.add(date, 1, digits);
  for (const char* date : {" 15.08.1995 ", "01.07.1995 ", " 15.02.1995", "15.08.1994  ", " 15.13.1995"})
    periods.add(date, 1, written);
  for (const PeriodSums& sums : {digits, written}) {
    EXPECT_EQ(sums.total, 5);
    EXPECT_EQ(sums.year, 3);
    EXPECT_EQ(sums.quarter, 2);
    EXPECT_EQ(sums.month, 1);
    EXPECT_EQ(sums.day, 1);
  }
}

} // namespace bilvano
