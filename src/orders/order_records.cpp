/*
 * Moves orders between disk and memory, keeping the main record and its extension under the same
 * record number. A read yields either the stored order or a fresh one, and remembers the number of
 * the last valid order so that a later write can fall back on it. A write checks customer and
 * number first, then settles the record number, then the order number, and only then stores both
 * records. The store's current family selects both the files and the counter, so the caller sets
 * it beforehand.
 */
#include "orders/order_records.h"

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "base/numbers.h"
#include "config/shared_numbers.h"
#include "store/position_chain.h"

namespace bilvano {

Order freshOrder(std::int32_t customer, const CalendarDate& today, std::string_view number) {
  Order order;
  Record& main = order.main;
  main.fillWithBlanks();
  main.setInteger("KUNDE", customer);
  main.setText("NUMMER", number);
  main.setText("BESTELLDATUM", formatDate(today));
  main.setText("DATUM", formatDate(today));
  main.setNumber("OFFEN", 0);
  main.setNumber("BEGLICHEN", 0);
  main.setNumber("POSITION", -1);
  main.setInteger("STATUS", 0);
  order.extension = freshOrderExtension();
  return order;
}

// Returns a reference so that takeNumber can raise the counter in place. Orders leaves the switch
// and ends at the last return.
double& nextOrderNumber(Settings& settings, OrderFamily family) {
  switch (family) {
  case OrderFamily::Subscriptions: return settings.nextSubscription;
  case OrderFamily::Purchases: return settings.nextPurchase;
  case OrderFamily::Orders: break;
  }
  return settings.nextOrder;
}

double nextOrderNumber(const Settings& settings, OrderFamily family) {
  switch (family) {
  case OrderFamily::Subscriptions: return settings.nextSubscription;
  case OrderFamily::Purchases: return settings.nextPurchase;
  case OrderFamily::Orders: break;
  }
  return settings.nextOrder;
}

// Only looks at the counter and does not advance it: two fresh orders show the same number until
// one of them is written.
std::string proposedOrderNumber(const Settings& settings, OrderFamily family) {
  if (settings.bytes[settingsbyte::ManualNumbering] != 0) return {};
  return wholeNumberText(nextOrderNumber(settings, family));
}

OrderFile::OrderFile(RecordStore& store, Settings& settings, Desktop& desktop, const CalendarDate& today)
    : store_(store), settings_(settings), desktop_(desktop), today_(today) {}

std::int64_t OrderFile::count() const { return store_.open(RecordFileId::OrderMain).count(); }

Order OrderFile::fresh(std::int32_t customer) const {
  return freshOrder(customer, today_, proposedOrderNumber(settings_, family()));
}

OrderFile::ReadResult OrderFile::read(std::int64_t n, Order& order, std::int32_t lastChosenCustomer) {
  try {
    if (n >= 0 && n < count()) {
      store_.open(RecordFileId::OrderMain).read(n, order.main.bytes());
      store_.open(RecordFileId::OrderExtension).read(n, order.extension.bytes());
      // A deleted record has already been copied into `order` here; falling through replaces both
      // parts with a fresh order and leaves lastValidNumber_ as it was.
      if (!order.main.isDeleted()) {
        lastValidNumber_ = order.main.text("NUMMER");
        return {true, order.main.integer("KUNDE")};
      }
    }
  } catch (const Failure&) {
    // An order that cannot be read shows as a fresh one, which is never written by moving.
  }
  order = fresh(lastChosenCustomer);
  return {false, lastChosenCustomer};
}

void OrderFile::takeNumber(std::int64_t n, Order& order) {
  double& next = nextOrderNumber(settings_, family());
  const double number = numericValue(order.main.text("NUMMER"));
  // Only an appended order that still carries the proposal draws from the shared counter. The
  // number that comes back may differ from the proposal, so it is written into the record again.
  if (n == count() && settings_.bytes[settingsbyte::ManualNumbering] == 0 && number == next) {
    const double taken = takeNextNumber(settings_, store_.programDirectory(), family());
    order.main.setText("NUMMER", wholeNumberText(taken));
    return;
  }
  // Keeps the next proposal above numbers typed by hand: with next at 120, an order numbered 150
  // moves it to 151, while 119 leaves it at 120.
  if (number >= next) next = number + 1;
}

bool OrderFile::write(std::int64_t& n, Order& order) {
  // Deleted orders skip the customer and number checks, and take no number below.
  if (!order.main.isDeleted()) {
    if (order.main.integer("KUNDE") == -1) {
      showMessage(desktop_, 37, ButtonSet::Abort);
      return false;
    }
    // Before any order was read, the number a fresh order was proposed is the valid one.
    if (!leadingNumber(trim(order.main.text("NUMMER"))))
      order.main.setText("NUMMER", lastValidNumber_.empty() ? proposedOrderNumber(settings_, family()) : lastValidNumber_);
  }
  try {
    // The clamp has to come before takeNumber, which recognises a new order by n == count(). With
    // 10 records, n = 15 becomes 10 and appends.
    n = std::clamp<std::int64_t>(n, 0, count());
    if (!order.main.isDeleted()) takeNumber(n, order);
    store_.open(RecordFileId::OrderMain).write(n, order.main.bytes());
    store_.open(RecordFileId::OrderExtension).write(n, order.extension.bytes());
  } catch (const Failure& failure) {
    MessageValues values;
    values.failureDescription = failure.description();
    showMessage(desktop_, 2, ButtonSet::Abort, values);
    return false;
  }
  return true;
}

Record freshPosition(double customerDiscount) {
  Record item = freePosition();
  item.setNumber("RABATT", customerDiscount);
  return item;
}

Record readPosition(const RecordFile& positions, double p, double customerDiscount) {
  // The range is tested before the cast to an integer. The floor test turns away fractions such as
  // 2.5, and NaN already fails the first comparison.
  if (p >= 0 && p < static_cast<double>(positions.count()) && std::floor(p) == p) {
    Record item(layout::lineItem);
    positions.read(static_cast<std::int64_t>(p), item.bytes());
    if (item.integer("ARTIKEL") != -1) return item;
  }
  return freshPosition(customerDiscount);
}

} // namespace bilvano
