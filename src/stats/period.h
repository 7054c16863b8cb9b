#pragma once
// Periods: the choice of the period dialog "welcher Zeitraum ?" turned into a date pattern,
// and the test whether an order's date lies in such a period. The order lists, the
// commission evaluations and the export select their orders with the pattern.
//
// A pattern is built from a reference date DD.MM.YYYY: empty for all orders, "  .  .YYYY"
// for a year, "QU.0q.YYYY" for the quarter q = 0 ... 3, "  .MM.YYYY" for a month, the whole
// date for one day.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bilvano {

// The five choices in the order of their buttons: the index is also what settings byte 9
// preselects.
enum class PeriodChoice { All = 0, Year = 1, Quarter = 2, Month = 3, Day = 4 };

// The choice settings byte 9 preselects; a byte outside 0 ... 4 preselects none.
std::optional<PeriodChoice> preselectedPeriod(std::uint8_t chartKind);

// A typed reference date read as a date and written back as DD.MM.YYYY ("1.2.2026" stays
// unread: the input's mask puts the parts at their places). Nothing when it names no day
// of the calendar ("31.02.2026", "00.00.0000").
std::optional<std::string> normalisedReferenceDate(std::string_view typed);

// The pattern of `choice` for a normalised reference date.
std::string periodPattern(PeriodChoice choice, std::string_view reference);

// A pattern split into its parts, each read as a whole number ("QU.00.2027" is the first
// quarter of 2027, "  .  .2026" the year 2026). 0 stands for "any"; a pattern without a
// quarter has quarter 120, one with a quarter month 120, which no order has.
struct PeriodParts {
  int day = 0;
  int month = 0;
  int quarter = 120;
  int year = 0;
};
PeriodParts splitPeriod(std::string_view pattern);

// Whether an order entered on `date` (its DD.MM.YYYY text) lies in the period.
bool inPeriod(const PeriodParts& period, std::string_view date);

} // namespace bilvano
