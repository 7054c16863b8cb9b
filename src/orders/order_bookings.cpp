/*
 * Keeps a customer's turnover and the stock in step with an order. Taking back and reapplying
 * share one routine that differs only in direction and reads the status bits to see what was
 * booked. Amounts are recomputed from the present line items, so bookings must be taken back
 * before lines or customer change.
 */
#include "orders/order_bookings.h"

#include "base/number_format.h"
#include "base/numbers.h"
#include "masterdata/stock_booking.h"
#include "orders/order_amounts.h"
#include "orders/order_status.h"
#include "orders/purchase_orders.h"

namespace bilvano {
namespace {

// Out adds the amount payable to the turnover and Back subtracts it: 119.00 becomes -119.00. An
// order with neither bit set changes nothing.
void book(RecordStore& store, const Settings& settings, const Record& order, BookingDirection direction) {
  const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
  const double sign = direction == BookingDirection::Out ? 1 : -1;
  if (status & orderstatus::TurnoverAdded)
    addToTurnover(store, order.integer("KUNDE"), sign * orderPayable(store, settings, order));
  if (status & orderstatus::StockBooked) bookOrderStock(store, order.number("POSITION"), direction);
}

} // namespace

double orderPayable(RecordStore& store, const Settings& settings, const Record& order) {
  OrderLines lines(store, settings);
  return amountPayable(lines.lines(order.number("POSITION")), lines.rulesFor(order.integer("KUNDE")));
}

void addToTurnover(RecordStore& store, std::int32_t customer, double amount) {
  RecordFile& customers = store.open(RecordFileId::Customers);
  if (customer < 0 || customer >= customers.count()) return;
  Record record(layout::customer);
  customers.read(customer, record.bytes());
  if (record.isDeleted()) return;
  // The turnover is kept as text, so it is parsed, added to and formatted again: 1000.00 and
  // -119.00 give 881.00.
  record.setText("UMSATZ", formatAmount(numericValue(record.text("UMSATZ")) + amount, 2));
  customers.write(customer, record.bytes());
}

void takeBackBookings(RecordStore& store, const Settings& settings, const Record& order) {
  book(store, settings, order, BookingDirection::Back);
}

void reapplyBookings(RecordStore& store, const Settings& settings, const Record& order) {
  book(store, settings, order, BookingDirection::Out);
}

bool cancelOrder(OrderFile& file, RecordStore& store, const Settings& settings, std::int64_t& n, Order& order,
                 const CalendarDate& today) {
  if (!file.write(n, order)) return false;
  // Must come before the status is overwritten, because the bits that say what was booked are lost
  // with it.
  takeBackBookings(store, settings, order.main);
  order.main.setInteger("STATUS", orderstatus::Cancelled);
  order.main.setText("BEARDATUM", formatDate(today));
  if (!file.write(n, order)) return false;
  // A cancelled purchase order no longer holds its articles ordered.
  if (store.orderFamily() == OrderFamily::Purchases) releaseOrderedMarks(store, order.main, n);
  return true;
}

} // namespace bilvano
