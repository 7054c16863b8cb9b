/*
 * Turns the words given to --family and --mode into their enum values by exact, case-sensitive
 * comparison. Another word, the empty one included, is reported through badInput, whose exit
 * status is dropped here, so the caller must test for nullopt and return its own status.
 */
#include "cli/common_options.h"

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

} // namespace bilvano::cli
