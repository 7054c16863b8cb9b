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

#include "base/dates.h"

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
DateParts datePartsOf(std::string_view date);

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

// Whether a date (its text) lies in the period, for a walk that needs the date's parts
// for more than the period test: `parts` are digitDateParts(date).
inline bool inPeriod(const PeriodParts& period, std::string_view date, const std::optional<DateParts>& parts) {
  return parts ? partsInPeriod(period, parts->day, parts->month, parts->year) : spelledDateInPeriod(period, date);
}

// Whether a date (its text) lies in the period. Inline: the walks over all orders ask it
// for every order.
inline bool inPeriod(const PeriodParts& period, std::string_view date) {
  return inPeriod(period, date, digitDateParts(date));
}

} // namespace bilvano
