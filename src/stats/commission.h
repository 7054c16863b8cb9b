#pragma once
// The commission evaluations: the commission each employee earns on the invoiced orders of
// a period, kept in the employee record's PROVISION, which the commission list, its printed
// form and {MITARBEITER.PROVISION} show.
//
// An employee earns per order (MITARBEITERFLAGS bit 0) the rate PROVISIONSSATZ on every
// order, or per article the rate in percent of the order's commission base: what the
// customer pays, VAT included unless the customer is exempt, for the line items whose
// article allows commission (orders/order_amounts). The running total is written with two
// decimals after each order, so each order's share is rounded as it is added.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "platform/desktop.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {

// The orders of the orders family that are not deleted, whose invoice was printed, that lie
// in the period `pattern` (stats/period.h) and, unless `employee` is -1, name that employee
// in their extension record; in record order. Throws Failure.
std::vector<std::int64_t> periodOrders(RecordStore& store, std::string_view pattern, std::int64_t employee);

// The same, written to "\AufList.TMP" in the temporary directory. Throws Failure.
std::vector<std::int64_t> writePeriodOrderList(RecordStore& store, const std::string& temporaryDirectory,
                                               std::string_view pattern, std::int64_t employee);

// The commission `employee` earns on an order with commission base `base`.
double orderCommission(const Record& employee, double base);

// The outcome of an evaluation.
struct CommissionResult {
  bool written = true;               // false: an employee record could not be written (message 2 shown)
  std::vector<std::int64_t> listed;  // the records of the list: employees, or the employee's orders
};

// "&Provisionsliste": every employee's PROVISION set to "0.00", then, unless the period was
// cancelled (nothing), the commission of every order of the period added to its employee;
// "\MitList.TMP" lists every employee with a personnel number of 0 or more. Orders naming
// no employee or one past the end of the employee file are skipped; a cancelled order
// earns nothing. Throws Failure when a file cannot be read.
CommissionResult buildCommissionList(RecordStore& store, const Settings& settings, Desktop& desktop,
                                     const std::string& temporaryDirectory,
                                     const std::optional<std::string>& pattern);

// "&Auftragsliste" of one employee for a period: "\AufList.TMP" emptied; unless `employee`
// is a free slot, PROVISION set to "0", the employee's orders of the period listed and
// their commission added. The list is empty when there are none. Throws Failure.
CommissionResult buildEmployeeOrderList(RecordStore& store, const Settings& settings, Desktop& desktop,
                                        const std::string& temporaryDirectory, std::int64_t employee,
                                        std::string_view pattern);

} // namespace bilvano
