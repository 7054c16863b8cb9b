#include "stats/period.h"

#include "base/dates.h"

namespace bilvano {

std::optional<PeriodChoice> preselectedPeriod(std::uint8_t chartKind) {
  if (chartKind > 4) return std::nullopt;
  return static_cast<PeriodChoice>(chartKind);
}

std::optional<std::string> normalisedReferenceDate(std::string_view typed) {
  // The parts stand at their places of DD.MM.YYYY, blanks or not.
  const CalendarDate date = parseDate(typed);
  // parseDate keeps a day or month in a byte: read them whole too, so "300" is no day.
  if (datePartAt(typed, 0) != date.day || datePartAt(typed, 3) != date.month) return std::nullopt;
  if (!isValidDate(date)) return std::nullopt;
  return formatDate(date);
}

std::string periodPattern(PeriodChoice choice, std::string_view reference) {
  const std::string date(reference);
  const std::string year = date.size() >= 10 ? date.substr(6, 4) : std::string();
  switch (choice) {
  case PeriodChoice::All: return {};
  case PeriodChoice::Year: return "  .  ." + year;
  case PeriodChoice::Quarter: {
    const int quarter = (datePartAt(date, 3) - 1) / 3;
    return "QU.0" + std::to_string(quarter) + "." + year;
  }
  case PeriodChoice::Month: return "  ." + date.substr(3, 2) + "." + year;
  case PeriodChoice::Day: return date;
  }
  return {};
}

DateParts datePartsOf(std::string_view date) {
  if (const std::optional<DateParts> parts = digitDateParts(date)) return *parts;
  return {datePartAt(date, 0), datePartAt(date, 3), datePartAt(date.size() >= 4 ? date.substr(date.size() - 4) : date, 0)};
}

PeriodParts splitPeriod(std::string_view pattern) {
  PeriodParts parts;
  parts.day = datePartAt(pattern, 0);
  parts.month = datePartAt(pattern, 3);
  if (pattern.substr(0, 2) == "QU") {
    parts.quarter = parts.month;
    parts.month = 120;
  }
  parts.year = datePartAt(pattern, 6);
  return parts;
}

bool inPeriod(const PeriodParts& period, std::string_view date) {
  const int day = datePartAt(date, 0);
  const int month = datePartAt(date, 3);
  const int quarter = month >= 1 ? (month - 1) / 3 : -1;
  const int year = datePartAt(date, 6);
  return (period.year == 0 || year == period.year) &&
         (period.month == 0 || month == period.month || quarter == period.quarter) &&
         (period.day == 0 || day == period.day);
}

} // namespace bilvano
