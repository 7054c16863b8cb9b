// The purchasing verbs: reorder ("&Bestellungen" of "Bestellwesen", the automatic ordering
// from the reorder proposal) and convert-subscriptions ("Abo's in Aufträge &wandeln..." and
// "Bes&telliste erstellen..."). Each prints the record numbers of the orders or purchase
// orders it made or extended, one per line, and writes the configuration at the end.
#include <ostream>

#include "base/numbers.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/order_session.h"
#include "masterdata/stock_lists.h"
#include "orders/purchase_orders.h"
#include "orders/subscription_conversion.h"

namespace bilvano::cli {
namespace {

void printRecords(Context& context, const std::vector<std::int64_t>& records) {
  for (const std::int64_t n : records) context.out << n << '\n';
}

} // namespace

int reorderVerb(Context& context) {
  if (!context.arguments.empty())
    return context.badInput("reorder kennt keine Angabe (\"" + context.arguments[0] + "\").");
  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  const std::vector<std::int64_t> proposal =
      buildStockList(session.store, StockList::Reorder, context.directories.temporary);
  const auto touched = createPurchaseOrders(
      {session.store, session.application.settings(), context.desktop, context.clock->today()}, proposal);
  session.finish();
  printRecords(context, touched);
  return kExitOk;
}

int convertSubscriptionsVerb(Context& context) {
  const auto& arguments = context.arguments;
  if (arguments.empty() || (arguments[0] != "orders" && arguments[0] != "purchases"))
    return context.badInput("convert-subscriptions erwartet orders oder purchases, z. B. convert-subscriptions orders.");
  const bool purchases = arguments[0] == "purchases";
  // "von &Heute" for orders, "von &Morgen" for purchase orders, or --days N.
  int offset = purchases ? 1 : 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] != "--days" || i + 1 >= arguments.size())
      return context.badInput("convert-subscriptions kennt nur --days N, nicht \"" + arguments[i] + "\".");
    const auto days = wholeNumber(arguments[++i]);
    if (!days || *days < 0 || *days > 36600 || static_cast<double>(static_cast<int>(*days)) != *days)
      return context.badInput("--days erwartet eine Anzahl Tage von 0 bis 36600, nicht \"" + arguments[i] + "\".");
    offset = static_cast<int>(*days);
  }
  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  const PurchaseServices services{session.store, session.application.settings(), context.desktop,
                                  context.clock->today()};
  const auto made = purchases ? purchaseLinesFromSubscriptions(services, offset)
                              : convertSubscriptionsToOrders(services, offset);
  session.finish();
  printRecords(context, made);
  return kExitOk;
}

} // namespace bilvano::cli
