#pragma once
// Orders on disk: the order record and its extension record of the current order family,
// fresh records, reading and writing them with their rules, and the order numbers.
//
// Numbers: a fresh order proposes the family's next number. When a new order is first
// written with that number, the number is taken through the counter the workstations
// share (config/shared_numbers), under the single-user lock the command holds, so two
// workstations never give two orders the same number; the order then carries the number
// taken (the proposal, unless another workstation went ahead meanwhile).
#include <cstdint>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "config/settings.h"
#include "platform/desktop.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {

// One order: record n of the family's main file and record n of its extension file.
struct Order {
  Record main{layout::order};
  Record extension{layout::orderExtension};
};

// A fresh order of `customer` (-1: none chosen yet): blanks, order and entry date today,
// nothing open or paid, no line items, status 0, the number given; a fresh extension.
Order freshOrder(std::int32_t customer, const CalendarDate& today, std::string_view number);

// The next number of a family, as the settings hold it.
double& nextOrderNumber(Settings& settings, OrderFamily family);
double nextOrderNumber(const Settings& settings, OrderFamily family);

// The number a fresh or copied order gets: the family's next number, blank while numbers
// are typed by hand (settings byte 0).
std::string proposedOrderNumber(const Settings& settings, OrderFamily family);

// The order files of the store's current order family.
class OrderFile {
public:
  OrderFile(RecordStore& store, Settings& settings, Desktop& desktop, const CalendarDate& today);

  std::int64_t count() const;
  OrderFamily family() const { return store_.orderFamily(); }

  // A fresh order of `customer` with the proposed number.
  Order fresh(std::int32_t customer) const;

  // Reads record n. An existing order that is not deleted is valid: its number becomes
  // the last valid number. Otherwise (deleted, outside the file, unreadable) `order`
  // becomes a fresh order of `lastChosenCustomer` and the read is not valid.
  struct ReadResult {
    bool valid = false;
    std::int32_t customer = -1; // of the order read, or of the fresh one
  };
  ReadResult read(std::int64_t n, Order& order, std::int32_t lastChosenCustomer);

  // Writes `order` as record n (n = count appends; beyond it, it is appended as well and
  // n follows). An order without customer is refused with message 37; an order number
  // that does not begin with a number is replaced by the last valid one (before any order
  // was read, by the proposed number); a new order with
  // the proposed number takes it from the shared counter; a number at or above the next
  // number raises it. A failure shows message 2. True when written.
  bool write(std::int64_t& n, Order& order);

  const std::string& lastValidNumber() const { return lastValidNumber_; }

private:
  void takeNumber(std::int64_t n, Order& order);

  RecordStore& store_;
  Settings& settings_;
  Desktop& desktop_;
  CalendarDate today_;
  std::string lastValidNumber_;
};

// A position record as the entry shows it: record p of the position (or parts-list)
// file, or, when p names no record of the file or a free one, a fresh position with the
// customer's discount.
Record readPosition(const RecordFile& positions, double p, double customerDiscount);
Record freshPosition(double customerDiscount);

} // namespace bilvano
