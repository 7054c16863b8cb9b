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

} // namespace bilvano
