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

// The parts of an order's date as the statistics read them, each a whole number read from
// its place: the day from the start, the month from the 4th character, the year from the
// last four characters. A date written DD.MM.YYYY in digits, as nearly every order's is,
// is read without the number reading (the walks over all orders spend their time here).
struct DateParts {
  int day = 0;
  int month = 0;
  int year = 0;
};
DateParts datePartsOf(std::string_view date);
// The parts of a date written DD.MM.YYYY in digits; nothing for any other text. Inline:
// the walks over all orders call it for every order.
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

// Whether an order entered on `date` (its DD.MM.YYYY text) lies in the period.
bool inPeriod(const PeriodParts& period, std::string_view date);

} // namespace bilvano
