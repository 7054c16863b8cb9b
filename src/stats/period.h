#pragma once
// Periods: the choice of the period dialog "welcher Zeitraum ?" turned into a date pattern.
// The order lists, the commission evaluations and the export select their orders with the
// pattern through base/periods.h.
//
// A pattern is built from a reference date DD.MM.YYYY: empty for all orders, "  .  .YYYY"
// for a year, "QU.0q.YYYY" for the quarter q = 0 ... 3, "  .MM.YYYY" for a month, the whole
// date for one day.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/periods.h"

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

} // namespace bilvano
