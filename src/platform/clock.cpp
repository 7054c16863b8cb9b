/*
 * Supplies the local calendar day from the system clock and a millisecond count from the steady
 * clock, which a change of the system time does not move.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace bilvano {
namespace {
std::uint32_t steadyMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // Only the low 32 bits are kept, so the count wraps to 0 every 2^32 ms, about 49.7 days.
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
} // namespace

CalendarDate SystemClock::today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CalendarDate{static_cast<std::uint8_t>(local.tm_mday),
                      static_cast<std::uint8_t>(local.tm_mon + 1), local.tm_year + 1900};
}

std::uint32_t SystemClock::ticks() const { return steadyMilliseconds(); }
std::uint32_t FixedDateClock::ticks() const { return steadyMilliseconds(); }

} // namespace bilvano
