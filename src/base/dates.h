#pragma once
// The one module that owns "today", the weekday and "days since". Dates travel as the
// ten-character DD.MM.YYYY texts of the files.
#include <cstdint>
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
