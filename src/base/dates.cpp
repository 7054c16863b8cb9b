/*
 * Does the calendar work on dates held as day, month and year numbers: reading and writing the
 * text form, checking, stepping by days, finding the weekday and measuring elapsed days. Two month
 * lengths are in use: daysInMonth knows leap years and serves isValidDate and addDays, while
 * daysSince takes the fixed table through daysIn and monthDays. A missing number reads as 0
 * instead of failing, so a caller that needs a real date has to ask isValidDate after parseDate.
 */
#include "base/dates.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/numbers.h"

namespace bilvano {
namespace {

// Days per month, index 1..12; February is always 28.
constexpr std::array<int, 13> kDaysPerMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int daysIn(int month) { return (month >= 1 && month <= 12) ? kDaysPerMonth[month] : 0; }

// The days of the months from..to-1 of the table (a month outside 1..12 has none).
int monthDays(int from, int to) {
  // kDaysBefore[k]: the days of the months 1..k-1.
  static constexpr std::array<int, 14> kDaysBefore = [] {
    std::array<int, 14> before{};
    for (int k = 2; k <= 13; ++k) before[k] = before[k - 1] + kDaysPerMonth[k - 1];
    return before;
  }();
  // Clamping gives a month outside the table no days; before(5) - before(3) is 120 - 59 = 61,
  // March and April.
  const auto before = [](int k) { return kDaysBefore[std::clamp(k, 1, 13)]; };
  return to > from ? before(to) - before(from) : 0;
}

} // namespace

// Both guards answer 0 where the code after them could not go on: substr throws for a position
// past the end, and casting a double outside the int range is undefined.
int datePartAt(std::string_view text, std::size_t position) {
  if (position >= text.size()) return 0;
  const double value = leadingNumber(text.substr(position)).value_or(0.0);
  if (value > 2147483647.0 || value < -2147483648.0) return 0;
  return static_cast<int>(value);
}

std::string formatDate(const CalendarDate& date) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", date.day, date.month,
                static_cast<int>(date.year));
  return buffer;
}

CalendarDate parseDate(std::string_view text) {
  CalendarDate date;
  date.day = static_cast<std::uint8_t>(datePartAt(text, 0));
  date.month = static_cast<std::uint8_t>(datePartAt(text, 3));
  date.year = datePartAt(text, 6);
  return date;
}

bool isValidDate(const CalendarDate& date) {
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.year < 1 || date.year > 9999)
    return false;
  return date.day <= daysInMonth(date.month, date.year);
}

int daysInMonth(int month, int year) {
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : daysIn(month);
}

CalendarDate addDays(const CalendarDate& date, int days) {
  CalendarDate result = date;
  for (; days > 0; --days) {
    if (result.day < daysInMonth(result.month, result.year)) {
      ++result.day;
    } else {
      result.day = 1;
      if (result.month == 12) {
        result.month = 1;
        ++result.year;
      } else {
        ++result.month;
      }
    }
  }
  for (; days < 0; ++days) {
    if (result.day > 1) {
      --result.day;
    } else {
      if (result.month == 1) {
        result.month = 12;
        --result.year;
      } else {
        --result.month;
      }
      // The month has to be stepped back first, since its own length sets the day: 01.03.2024
      // minus one day becomes 29.02.2024.
      result.day = static_cast<std::uint8_t>(daysInMonth(result.month, result.year));
    }
  }
  return result;
}

int weekday(const CalendarDate& today, int offset) {
  // Zeller-style count from a known Sunday keeps this independent of the C library's
  // time zone handling.
  int y = today.year;
  int m = today.month;
  // January and February count as months 13 and 14 of the year before: 01.01.2024 is worked out
  // with m = 13 and y = 2023, which gives h = 2 and sunday0 = 1, a Monday.
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  const int k = y % 100;
  const int j = y / 100;
  const int h = (today.day + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7; // 0 = Saturday
  const int sunday0 = (h + 6) % 7;
  return ((sunday0 + offset) % 7 + 7) % 7;
}

double daysSince(std::string_view since, const CalendarDate& today) {
  if (const std::optional<DateParts> parts = digitDateParts(since))
    return daysSince(parts->day, parts->month, parts->year, today);
  return daysSince(datePartAt(since, 0), datePartAt(since, 3), datePartAt(since, 6), today);
}

double daysSince(int d, int m, int y, const CalendarDate& today) {
  const int td = today.day, tm = today.month, ty = today.year;
  if (ty < y || (ty == y && tm < m) || (ty == y && tm == m && td < d)) return -1;

  double acc = 360.0 * std::max(ty - y - 1, 0);
  // From 15.03. to 10.06. of one year, rest is 31 - 15 + 10 = 26 and monthDays(3, 5) adds 61, for
  // 87 in all.
  const double rest = (tm == m) ? td - d : daysIn(m) - d + td;
  if (ty > y) {
    acc += monthDays(m, 12);
    acc += monthDays(1, tm);
  } else {
    acc += monthDays(m, tm - 1);
  }
  return acc + rest;
}

} // namespace bilvano
