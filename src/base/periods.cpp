/*
 * Cuts period patterns and dates into numbers at fixed character positions, ready for
 * partsInPeriod to compare.
 */
#include "base/periods.h"

#include "base/cp1252.h"
#include "base/dates.h"

namespace bilvano {

PeriodParts splitPeriod(std::string_view pattern) {
  PeriodParts parts;
  parts.day = datePartAt(pattern, 0);
  parts.month = datePartAt(pattern, 3);
  // In "QU.02.2027" the quarter stands in the month's place, so it is moved. Leaving month at 0
  // would admit every month.
  if (capitals(pattern.substr(0, 2)) == "QU") {
    parts.quarter = parts.month;
    parts.month = 120;
  }
  parts.year = datePartAt(pattern, 6);
  return parts;
}

DateParts datePartsOf(std::string_view date) {
  if (const std::optional<DateParts> parts = digitDateParts(date)) return *parts;
  return {datePartAt(date, 0), datePartAt(date, 3), datePartAt(date.size() >= 4 ? date.substr(date.size() - 4) : date, 0)};
}

bool spelledDateInPeriod(const PeriodParts& period, std::string_view date) {
  return partsInPeriod(period, datePartAt(date, 0), datePartAt(date, 3), datePartAt(date, 6));
}

} // namespace bilvano
