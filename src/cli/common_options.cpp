#include "cli/common_options.h"

#include "base/dates.h"
#include "cli/context.h"

namespace bilvano::cli {

std::optional<OrderFamily> familyOption(const Context& context, const std::string& name) {
  if (name == "orders") return OrderFamily::Orders;
  if (name == "subscriptions") return OrderFamily::Subscriptions;
  if (name == "purchases") return OrderFamily::Purchases;
  context.badInput("--family kennt orders, subscriptions und purchases, nicht \"" + name + "\".");
  return std::nullopt;
}

std::optional<ListMode> listModeOption(const Context& context, const std::string& name) {
  if (name == "fixed") return ListMode::Fixed;
  if (name == "compressed") return ListMode::Compressed;
  if (name == "true") return ListMode::TrueLength;
  context.badInput("--mode kennt fixed, compressed und true, nicht \"" + name + "\".");
  return std::nullopt;
}

std::optional<CalendarDate> dateOption(const Context& context, const std::string& option, const std::string& text) {
  const CalendarDate date = parseDate(text);
  if (text.size() != 10 || text[2] != '.' || text[5] != '.' || !isValidDate(date)) {
    context.badInput(option + " erwartet ein Datum TT.MM.JJJJ, nicht \"" + text + "\".");
    return std::nullopt;
  }
  return date;
}

} // namespace bilvano::cli
