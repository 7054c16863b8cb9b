#include "orders/subscription_conversion.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/numbers.h"
#include "config/net_price_mode.h"
#include "masterdata/stock_records.h"
#include "store/position_chain.h"

namespace bilvano {
namespace {

// A subscription read for a run: its record number and both records.
struct Subscription {
  std::int64_t n;
  Order order;
};

// Runs are not planned further ahead than a hundred years; a larger number typed is taken
// as that.
constexpr int kFarthestOffset = 36600;

// The subscriptions due on the day `offset` days after today that have not yet had their
// run today (`dateField`: the last conversion or supply date). Deleted subscriptions keep
// a schedule and a link to lines that other orders may use now: they are never due.
std::vector<Subscription> dueSubscriptions(RecordStore& store, const CalendarDate& today, int offset,
                                           const char* dateField) {
  store.setOrderFamily(OrderFamily::Subscriptions);
  const RecordFile& mains = store.open(RecordFileId::OrderMain);
  const RecordFile& extensions = store.open(RecordFileId::OrderExtension);
  const std::string todayText = formatDate(today);
  std::vector<Subscription> due;
  for (std::int64_t n = 0; n < mains.count(); ++n) {
    Subscription s{n, {}};
    mains.read(n, s.order.main.bytes());
    extensions.read(n, s.order.extension.bytes());
    if (s.order.main.isDeleted()) continue;
    const std::string last(trim(s.order.extension.text(dateField)));
    if (last == todayText) continue;
    if (!isScheduleDue(s.order.extension.integer("TURNUS"), today, offset, last)) continue;
    due.push_back(std::move(s));
  }
  return due;
}

// Dates the run of each subscription today, rewriting only its extension record.
void markRun(RecordStore& store, const std::vector<Subscription>& done, const CalendarDate& today,
             const char* dateField) {
  store.setOrderFamily(OrderFamily::Subscriptions);
  RecordFile& extensions = store.open(RecordFileId::OrderExtension);
  Record extension(layout::orderExtension);
  for (const Subscription& s : done) {
    extensions.read(s.n, extension.bytes());
    extension.setText(dateField, formatDate(today));
    extensions.write(s.n, extension.bytes());
  }
}

} // namespace

bool isScheduleDue(std::int32_t kind, const CalendarDate& today, int offset, const std::string& lastRun) {
  const int w = weekday(today, offset);
  switch (kind) {
  case 0: return true;
  case 1: return w >= 1 && w <= 5;
  case 2: return w == 0 || w == 6;
  case 3: case 4: case 5: case 6: case 7: case 8: case 9: return w == kind - 3;
  case kMonthlySchedule: {
    const CalendarDate day = addDays(today, std::clamp(offset, 0, kFarthestOffset));
    if (trim(lastRun).empty()) return true;
    const CalendarDate last = parseDate(trim(lastRun));
    return last.year < day.year || (last.year == day.year && last.month < day.month);
  }
  default: return false;
  }
}

int conversionOffset(ConversionStart start, const std::string& daysTyped) {
  switch (start) {
  case ConversionStart::Today: return 0;
  case ConversionStart::Tomorrow: return 1;
  case ConversionStart::Days: break;
  }
  const double days = typedValue(trim(daysTyped));
  if (!(days >= 0)) return 0;
  return static_cast<int>(std::min(days, static_cast<double>(kFarthestOffset)));
}

std::vector<std::int64_t> convertSubscriptionsToOrders(PurchaseServices services, int offset) {
  if (offset < 0) return {};
  RecordStore& store = services.store;
  const OrderFamilyKept family(store);
  const std::vector<Subscription> due = dueSubscriptions(store, services.today, offset, "UMWANDLUNGSDATUM");

  store.setOrderFamily(OrderFamily::Orders);
  OrderFile orders(store, services.settings, services.desktop, services.today);
  RecordFile& positions = store.open(RecordFileId::LineItems);
  std::vector<std::int64_t> made;
  for (const Subscription& s : due) {
    if (chainPositions(positions, s.order.main.number("POSITION")).empty()) continue;
    Order order = s.order;
    order.main.setNumber("POSITION", copyChainToEnd(positions, s.order.main.number("POSITION")));
    order.main.setText("NUMMER", proposedOrderNumber(services.settings, OrderFamily::Orders));
    // The order belongs to the day it was made: journals and statistics go by this date.
    order.main.setText("DATUM", formatDate(services.today));
    std::int64_t n = orders.count();
    if (orders.write(n, order)) made.push_back(n);
  }
  markRun(store, due, services.today, "UMWANDLUNGSDATUM");
  return made;
}

std::vector<std::int64_t> purchaseLinesFromSubscriptions(PurchaseServices services, int offset) {
  if (offset < 0) return {};
  const NetPriceMode net(services.settings);
  RecordStore& store = services.store;
  const OrderFamilyKept family(store);
  const std::vector<Subscription> due = dueSubscriptions(store, services.today, offset, "BELIEFERUNGSDATUM");

  PurchaseOrderWriter writer(services);
  const RecordFile& positions = store.open(RecordFileId::LineItems);
  for (const Subscription& s : due) {
    for (const std::int64_t at : chainPositions(positions, s.order.main.number("POSITION"))) {
      Record line(layout::lineItem);
      positions.read(at, line.bytes());
      const std::int64_t a = line.integer("ARTIKEL");
      const auto article = a < 0 ? std::nullopt : existingArticle(store.open(RecordFileId::Articles), a);
      if (!article) continue;
      const auto stock = storedStock(store.open(RecordFileId::Stock), a);
      const auto supplier = stock ? orderableSupplier(store, *stock) : std::nullopt;
      if (!supplier) continue;
      // Purchase lines carry no discount: the subscription's is the customer's sales discount.
      writer.add(*supplier, a, line.number("ANZAHL"), 0, typedValue(trim(article->text("EK"))));
    }
  }
  markRun(store, due, services.today, "BELIEFERUNGSDATUM");
  return writer.touched();
}

} // namespace bilvano
