#pragma once
// A day of the calendar as the clock hands it out; base/dates.h reads, writes and
// compares the DD.MM.YYYY texts made from it.
#include <cstdint>

namespace bilvano {

struct CalendarDate {
  std::uint8_t day = 1;
  std::uint8_t month = 1;
  std::int32_t year = 1970;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

} // namespace bilvano
