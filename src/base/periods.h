#pragma once
// The one test whether a date lies in a period, for every walk that selects orders by a
// period: the order lists and the dunning scan, the statistics, the commission lists and
// the export.
//
// A period is the date pattern the period dialog "welcher Zeitraum ?" writes: empty for
// every date, "  .  .YYYY" for a year, "QU.0q.YYYY" for the quarter q = 0 ... 3 of a year,
// "  .MM.YYYY" for a month, a whole date DD.MM.YYYY for one day.
#include <optional>
#include <string_view>

namespace bilvano {

// A pattern split into its parts, each read as a whole number ("QU.00.2027" is the first
// quarter of 2027, not the year; "  .  .2026" the year 2026). 0 stands for "any"; a pattern
// without a quarter has quarter 120, one with a quarter month 120, which no date has. The
// quarter form is known by "QU" in any letter case.
struct PeriodParts {
  int day = 0;
  int month = 0;
  int quarter = 120;
  int year = 0;
};
PeriodParts splitPeriod(std::string_view pattern);

// The parts of a date, each a whole number read from its place: the day from the start,
// the month from the 4th character, the year from the last four characters.
struct DateParts {
  int day = 0;
  int month = 0;
  int year = 0;
};
DateParts datePartsOf(std::string_view date);

// The parts of a date written DD.MM.YYYY in digits; nothing for any other text. Inline:
// the walks over all orders call it for every order and spend their time here.
inline std::optional<DateParts> digitDateParts(std::string_view date) {
  if (date.size() != 10 || date[2] != '.' || date[5] != '.') return std::nullopt;
  const auto digit = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(date[i]) - '0'); };
  const unsigned d0 = digit(0), d1 = digit(1), m0 = digit(3), m1 = digit(4);
  const unsigned y0 = digit(6), y1 = digit(7), y2 = digit(8), y3 = digit(9);
  // Every one below 10: the bitwise and keeps the test free of branches.
  if (!((d0 < 10) & (d1 < 10) & (m0 < 10) & (m1 < 10) & (y0 < 10) & (y1 < 10) & (y2 < 10) & (y3 < 10)))
    return std::nullopt;
  return DateParts{static_cast<int>(d0 * 10 + d1), static_cast<int>(m0 * 10 + m1),
                   static_cast<int>(((y0 * 10 + y1) * 10 + y2) * 10 + y3)};
}

// Whether a date of these parts lies in the period. In the quarter form the quarter alone
// decides; a month that is none of the twelve lies in no quarter and no month.
inline bool partsInPeriod(const PeriodParts& period, int day, int month, int year) {
  const int quarter = month >= 1 ? (month - 1) / 3 : -1;
  return (period.year == 0 || year == period.year) &&
         (period.month == 0 || month == period.month || quarter == period.quarter) &&
         (period.day == 0 || day == period.day);
}

// The same for a date written otherwise than DD.MM.YYYY in digits: each part read as a
// whole number from its place, the year from the 7th character.
bool spelledDateInPeriod(const PeriodParts& period, std::string_view date);

// Whether a date (its text) lies in the period. Inline: the walks over all orders ask it
// for every order.
inline bool inPeriod(const PeriodParts& period, std::string_view date) {
  if (const std::optional<DateParts> parts = digitDateParts(date))
    return partsInPeriod(period, parts->day, parts->month, parts->year);
  return spelledDateInPeriod(period, date);
}

} // namespace bilvano
