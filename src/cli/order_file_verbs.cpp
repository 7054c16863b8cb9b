// The runs over a whole order file: sort orders|subscriptions|purchases and
// order-maintenance.
#include <ostream>

#include "base/cp1252.h"
#include "cli/cli.h"
#include "cli/common_options.h"
#include "cli/context.h"
#include "cli/json_line.h"
#include "orders/order_file_runs.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

// An empty order file counts as success, since there was nothing to do; any other result than
// these two is a failure.
int exitStatusOf(SortResult result) {
  return result == SortResult::Sorted || result == SortResult::EmptyFile ? kExitOk : kExitFailure;
}

} // namespace

// Expects arguments[0] to be there and to name the order file already: whatever is neither
// "orders" nor "subscriptions" is taken as purchases.
int sortOrdersVerb(Context& context) {
  const std::string& which = context.arguments[0];
  const OrderFamily family = which == "orders"          ? OrderFamily::Orders
                             : which == "subscriptions" ? OrderFamily::Subscriptions
                                                        : OrderFamily::Purchases;
  SortRequest request;
  for (std::size_t i = 1; i < context.arguments.size(); ++i) {
    const std::string& option = context.arguments[i];
    // A --key without a value after it falls through to the message for unknown options.
    if (option == "--key" && i + 1 < context.arguments.size()) request.keyField = context.arguments[++i];
    else if (option == "--down") request.descending = true;
    else if (option == "--numbers") request.byNumbers = true;
    else return context.badInput("sort kennt die Angabe \"" + option + "\" nicht.");
  }
  const auto& keys = orderSortKeys();
  // Tested after the loop, so the key preset in SortRequest goes through the same check when --key
  // is absent.
  if (std::find(keys.begin(), keys.end(), request.keyField) == keys.end()) {
    std::string offered;
    // Each key brings its own leading blank, which is why the message has none after the colon.
    for (const auto& key : keys) offered += " " + key;
    return context.badInput("--key erwartet eines von:" + offered + ".");
  }
  SingleUserLock lock(context.directories.program, context.desktop);
  // The guard refers to the lock declared above it and is destroyed first, which releases the lock
  // on every return path.
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  NoWorkProgress progress;
  SortEnvironment environment{context.directories.program, context.desktop, progress, {}, {}};
  return exitStatusOf(sortOrders(environment, family, request));
}

int orderMaintenanceVerb(Context& context) {
  OrderFamily family = OrderFamily::Orders;
  MaintenanceChoice choice;
  const auto& arguments = context.arguments;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (option == "--family" && hasValue) {
      const auto chosen = familyOption(context, arguments[++i]);
      if (!chosen) return kExitBadInput;
      family = *chosen;
    } else if (option == "--remove" && hasValue) {
      // Naming boxes replaces the preset choice instead of adding to it: all four are cleared,
      // then the named ones set. With several --remove options the last one counts.
      choice = MaintenanceChoice{false, false, false, false};
      const std::string& list = arguments[++i];
      std::size_t start = 0;
      // "<=" lets the piece after the last comma be read. For "empty,quotation" the pieces are 0
      // to 5 and 6 to 15; start then becomes 16 and the loop ends. An empty list or a trailing
      // comma gives an empty piece, which is refused.
      while (start <= list.size()) {
        // Without a further comma find returns npos, and min turns that into the end of the text.
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string box = list.substr(start, end - start);
        if (box == "empty") choice.empty = true;
        else if (box == "cancelled") choice.cancelled = true;
        else if (box == "collective") choice.collective = true;
        else if (box == "quotation") choice.quotation = true;
        else
          return context.badInput("--remove kennt empty, cancelled, collective und quotation, nicht \"" + box + "\".");
        start = end + 1;
      }
    } else {
      return context.badInput("order-maintenance kennt die Angabe \"" + option + "\" nicht.");
    }
  }
  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  NoWorkProgress progress;
  SortEnvironment environment{context.directories.program, context.desktop, progress, {}, {}};
  std::vector<RemovedOrder> removed;
  // Fills `removed` as well, which is written out below even if the result is a failure.
  const SortResult result = maintainOrders(environment, family, choice, &removed);
  // The order number is stored in Windows-1252, while JsonLine expects UTF-8.
  for (const RemovedOrder& order : removed)
    context.out << JsonLine()
                       .integer("record", order.record)
                       .text("number", utf8FromCp1252(order.number))
                       .integer("status", order.status)
                       .boolean("deleted", order.deleted)
                       .str()
                << '\n';
  return exitStatusOf(result);
}

} // namespace bilvano::cli
