#pragma once
// "Sammelrechnung": the delivery notes of a customer that were not invoiced yet are
// merged into one fresh order, which is then invoiced like any other. Each merged order
// is marked "Sammelrechnung erstellt"; its amounts and lines move to the collective
// order, lines of the same article at the same price and discount becoming one line.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/dates.h"
#include "config/settings.h"
#include "platform/desktop.h"
#include "store/record_store.h"

namespace bilvano {

struct CollectiveInvoiceServices {
  RecordStore& store; // the sales orders (family 0)
  Settings& settings;
  Desktop& desktop;
  CalendarDate today;
};

// An order that goes into a collective invoice: not deleted, delivery note printed,
// neither invoiced, merged before nor cancelled.
bool isMergeableDeliveryNote(const Record& order);

// The collective invoice of customer record `customer`: a fresh order at the end of the
// order file (next number, status 0, "per Lieferschein") holding the lines, the open and
// the paid amounts of every mergeable delivery note of the customer. The collective
// order carries the stock booking of its delivery notes: "stock booked" when their stock
// was booked (one booked and another not: the rest is booked out now, or with bookings
// switched off the booked ones are booked back). Returns its record number; nullopt when
// there was nothing to merge (message 53 unless `quiet`). Throws Failure.
std::optional<std::int64_t> makeCollectiveInvoice(CollectiveInvoiceServices services, std::int32_t customer,
                                                  bool quiet = false);

// The batch, after message 57 was answered "Ja" (`askAllCollectiveInvoices`): the
// collective invoice, quietly, of every customer with a mergeable delivery note, in the
// order of the order file. Returns the collective orders written. Throws Failure.
bool askAllCollectiveInvoices(Desktop& desktop);
std::vector<std::int64_t> makeAllCollectiveInvoices(CollectiveInvoiceServices services);

} // namespace bilvano
