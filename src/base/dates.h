#pragma once
// The one module that owns "today", the weekday and "days since". Dates travel as the
// ten-character DD.MM.YYYY texts of the files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/calendar_date.h"

namespace bilvano {

// "DD.MM.YYYY"
std::string formatDate(const CalendarDate& date);

// Reads a DD.MM.YYYY text the way the program always has: the number at the start, the
// number from the 4th character on and the number from the 7th character on (each read
// as far as it goes; a missing number reads as 0).
CalendarDate parseDate(std::string_view text);

// The whole number at `position` of a date or period text, read as parseDate reads each
// part ("00.2027" from position 3 is 0, not 0.2027); 0 where none can be read.
int datePartAt(std::string_view text, std::size_t position);

// The day, month and year numbers of a date.
struct DateParts {
  int day = 0;
  int month = 0;
  int year = 0;
};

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

// A proper calendar check, for texts that must be real dates (--today and the like).
bool isValidDate(const CalendarDate& date);

// The days of a month in the calendar (February 29 in a leap year); 0 for a month
// outside 1..12.
int daysInMonth(int month, int year);

// (today's weekday + offset) reduced into 0..6, 0 = Sunday.
int weekday(const CalendarDate& today, int offset = 0);

// The day `days` days after `date` (before it for a negative count), by the calendar.
CalendarDate addDays(const CalendarDate& date, int days);

// Approximate days elapsed from `since` (DD.MM.YYYY) to `today`: 360 days a year plus the
// month table (February always 28); -1 when `since` lies after today. Dunning measures
// the age of an order with it.
double daysSince(std::string_view since, const CalendarDate& today);
// The same for a date given as its day, month and year numbers.
double daysSince(int day, int month, int year, const CalendarDate& today);

} // namespace bilvano
