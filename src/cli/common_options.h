#pragma once
// Options several verbs share: --family, --mode of the lists, --period with --date.
#include <optional>
#include <string>

#include "platform/calendar_date.h"
#include "store/list_lines.h"
#include "store/record_store.h"

namespace bilvano::cli {

struct Context;

// Each returns nullopt after printing the German message for bad input.

// orders, subscriptions or purchases.
std::optional<OrderFamily> familyOption(const Context& context, const std::string& name);
// fixed, compressed or true.
std::optional<ListMode> listModeOption(const Context& context, const std::string& name);
// A DD.MM.YYYY date of the calendar.
std::optional<CalendarDate> dateOption(const Context& context, const std::string& option, const std::string& text);

} // namespace bilvano::cli
