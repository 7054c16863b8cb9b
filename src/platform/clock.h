#pragma once
#include <cstdint>

#include "platform/calendar_date.h"

namespace bilvano {

// Today's date and the tick count; fixed in tests and by bilvano-cli --today.
class Clock {
public:
  virtual ~Clock() = default;
  virtual CalendarDate today() const = 0;
  virtual std::uint32_t ticks() const = 0; // milliseconds since an arbitrary start
};

// The system's local date and a monotonic tick count.
class SystemClock : public Clock {
public:
  CalendarDate today() const override;
  std::uint32_t ticks() const override;
};

// A clock whose date stands still; the ticks still run.
class FixedDateClock : public Clock {
public:
  explicit FixedDateClock(CalendarDate date) : date_(date) {}
  CalendarDate today() const override { return date_; }
  std::uint32_t ticks() const override;

private:
  CalendarDate date_;
};

} // namespace bilvano
