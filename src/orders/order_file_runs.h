#pragma once
// The runs that rewrite the order pair of a family as a whole: the order sort
// ("Auftragsdatenbank sortieren") and the data maintenance ("Auftragsdatenbank:
// Datenpflege"). The kept orders are written with their extension records in their new
// order into new files beside the order pair, which replace both files together
// (store/replacement_set): a cancel, a failure or a crash at any step leaves the old pair
// or the new one, never one file of each. Line items are not moved: no other record names
// an order by its record number, and an order names its chain.
#include <cstdint>
#include <string>
#include <vector>

#include "store/physical_sort.h"
#include "store/record_store.h"

namespace bilvano {

// The key fields the sort dialog offers, in the order of its buttons: order number,
// status, order kind, delivery kind, order date, entry date, open, paid, remarks 1 ... 4.
const std::vector<std::string>& orderSortKeys();

// An order the sort and the maintenance count as empty: no line items, status 0 and
// nothing open or paid. An invoiced order whose lines were removed is not empty.
bool isEmptyOrder(const Record& order);

// Sorts the order pair of `family`; deleted and empty orders are dropped (their line items
// are not touched: a deleted order's chain was freed with it, an empty one has none).
// Equal keys keep their file order. The caller holds the single-user lock. Messages 60
// and 61 are shown here.
SortResult sortOrders(SortEnvironment& environment, OrderFamily family, const SortRequest& request);

// The four boxes of the data maintenance.
struct MaintenanceChoice {
  bool empty = true;       // "&leere Aufträge": deleted or empty
  bool cancelled = true;   // "&stornierte Aufträge"
  bool collective = true;  // "Sa&mmelrechnung erstellt" without an invoice of its own
  bool quotation = false;  // "An&gebot erstellt" without invoice, delivery note or stock booking
};

// Whether the maintenance removes `order` under `choice`.
bool removedByMaintenance(const Record& order, const MaintenanceChoice& choice);

struct RemovedOrder {
  std::int64_t record = -1; // its number before the run
  std::string number;       // Windows-1252
  std::uint16_t status = 0;
  bool deleted = false;
};

// Removes the orders the checked boxes name from the order pair of `family` and renumbers
// the rest from 0 in their old order; once the new pair is in place the removed orders'
// line items are freed (a crash before that leaves them unused, never lost or shared).
// `removed` receives the orders taken out. Removing changes neither stock nor turnover.
SortResult maintainOrders(SortEnvironment& environment, OrderFamily family, const MaintenanceChoice& choice,
                          std::vector<RemovedOrder>* removed = nullptr);

} // namespace bilvano
