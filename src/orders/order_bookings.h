#pragma once
// What an order has booked elsewhere: its customer's turnover (status bit 6) and its
// stock (bit 0). Changing an order's lines or customer takes these bookings back first
// and applies them again afterwards; cancelling takes them back for good.
#include <cstdint>

#include "base/dates.h"
#include "config/settings.h"
#include "orders/order_records.h"
#include "store/record_store.h"

namespace bilvano {

// Adds `amount` (negative: takes it off) to the turnover of customer record `customer`:
// the turnover text read as a number, the result stored with 2 decimals, the customer
// written. Nothing for -1, a missing or a deleted customer. Throws Failure.
void addToTurnover(RecordStore& store, std::int32_t customer, double amount);

// The amount payable of `order` for its customer: what its invoice adds to the turnover.
// Throws Failure.
double orderPayable(RecordStore& store, const Settings& settings, const Record& order);

// Takes back what the status word says was booked: the amount payable off the
// customer's turnover (bit 6), the goods back into stock (bit 0). The status word stays
// as it is and the order is not written. Throws Failure.
void takeBackBookings(RecordStore& store, const Settings& settings, const Record& order);
// Applies them again, with the order's present lines and customer. Throws Failure.
void reapplyBookings(RecordStore& store, const Settings& settings, const Record& order);

// Cancels order record n ("Stornieren"): the order is written first (nothing more when
// that fails); its bookings are taken back; its status becomes "storniert" alone, its
// last processing date today; it is written again. True when cancelled.
bool cancelOrder(OrderFile& file, RecordStore& store, const Settings& settings, std::int64_t& n, Order& order,
                 const CalendarDate& today);

} // namespace bilvano
