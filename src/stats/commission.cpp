/*
 * Selects the orders of a period and adds up the commission of the employees they name. The
 * running totals live in the employee file, not in memory: they are set to zero first, then each
 * order reads its employee, adds its share and writes the record back. The selected orders and
 * employees also go to list files in the temporary directory. A failed write of an employee shows
 * message 2 and ends the run, with the totals written so far left in the file.
 */
#include "stats/commission.h"

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "masterdata/employee_records.h"
#include "orders/order_amounts.h"
#include "orders/order_status.h"
#include "stats/period.h"
#include "store/field_codec.h"
#include "store/list_file.h"
#include "store/record_scan.h"

namespace bilvano {
namespace {

// The employee each order names, by record number.
std::vector<std::int32_t> employeesOfOrders(const RecordFile& extensions) {
  std::vector<std::int32_t> employees;
  employees.reserve(static_cast<std::size_t>(extensions.count()));
  const FieldSpec& employee = *findField(layout::orderExtension, "MITARBEITER");
  scanRecords(extensions, layout::orderExtension, 0, [&](std::int64_t, std::string_view extension) {
    employees.push_back(getInt32(extension, employee.offset));
    return true;
  });
  return employees;
}

// Adds the commission of each order to the employee it names and writes the employee
// after each order, as the running total goes.
class CommissionBooking {
public:
  CommissionBooking(RecordStore& store, const Settings& settings, Desktop& desktop)
      : desktop_(desktop), lines_(store, settings), orders_(store.open(RecordFileId::OrderMain)),
        extensions_(store.open(RecordFileId::OrderExtension)), employees_(store.open(RecordFileId::Employees)) {
    lines_.readFilesOnce();
  }

  // False when the employee record could not be written (message 2 has been shown).
  bool add(std::int64_t n) {
    // Order and extension belong together by having the same record number n.
    Record order(layout::order);
    Record extension(layout::orderExtension);
    orders_.read(n, order.bytes());
    extensions_.read(n, extension.bytes());
    const std::int64_t e = extension.integer("MITARBEITER");
    // An employee past the end of the file is none: the file never grows with blank
    // "employees" for it.
    if (e < 0 || e >= employees_.count()) return true;
    // A cancelled order earns no commission.
    if (order.integer("STATUS") & orderstatus::Cancelled) return true;
    // The employee is loaded afresh for each order, because an earlier order may have raised the
    // same total.
    Record employee = loadEmployee(employees_, e).record;
    const double base =
        commissionBase(lines_.lines(order.number("POSITION")), lines_.rulesFor(order.integer("KUNDE")));
    // The total is kept as text with two decimals, so the next order adds to the formatted value,
    // not to the unrounded one.
    const double total = numericValue(employee.text("PROVISION")) + orderCommission(employee, base);
    employee.setText("PROVISION", formatTrimmed(total, 20, 2));
    return write(e, employee);
  }

  // Turns a Failure into a message and false, so callers stop by the return value and need no
  // handler of their own.
  bool write(std::int64_t e, const Record& employee) {
    try {
      employees_.write(e, employee.bytes());
      return true;
    } catch (const Failure&) {
      showMessage(desktop_, 2, ButtonSet::Ok);
      return false;
    }
  }

  RecordFile& employees() { return employees_; }

private:
  Desktop& desktop_;
  OrderLines lines_;
  RecordFile& orders_;
  RecordFile& extensions_;
  RecordFile& employees_;
};

} // namespace

std::vector<std::int64_t> periodOrders(RecordStore& store, std::string_view pattern, std::int64_t employee) {
  // The order family is chosen before the files are opened, so that the opens below refer to
  // orders.
  store.setOrderFamily(OrderFamily::Orders);
  const RecordFile& orders = store.open(RecordFileId::OrderMain);
  const std::vector<std::int32_t> employees = employeesOfOrders(store.open(RecordFileId::OrderExtension));
  const PeriodParts period = splitPeriod(pattern);
  const FieldSpec& status = *findField(layout::order, "STATUS");
  const FieldSpec& date = *findField(layout::order, "DATUM");
  std::vector<std::int64_t> listed;
  // The scan passes deleted orders by.
  scanRecords(orders, layout::order, 0, [&](std::int64_t n, std::string_view order) {
    // An employee of -1 switches this filter off. The size check leaves out orders whose number
    // lies beyond the collected extensions.
    if (employee != -1 && (static_cast<std::size_t>(n) >= employees.size() ||
                           employees[static_cast<std::size_t>(n)] != employee))
      return true;
    // Orders without a printed invoice are left out, whatever their date.
    if (!(getInt16(order, status.offset) & orderstatus::InvoicePrinted)) return true;
    if (inPeriod(period, trim(fieldView(order, date)))) listed.push_back(n);
    return true;
  });
  return listed;
}

// The numbers returned are the same ones, in the same order, that were written to the list file.
std::vector<std::int64_t> writePeriodOrderList(RecordStore& store, const std::string& temporaryDirectory,
                                               std::string_view pattern, std::int64_t employee) {
  std::vector<std::int64_t> listed = periodOrders(store, pattern, employee);
  writeListFile(listFilePath(temporaryDirectory, listfile::Orders), listed);
  return listed;
}

// With the lowest flag bit set the rate is a fixed amount per order; otherwise it is a percentage
// of the base. A rate of 5 on a base of 2000 thus gives 5 in the first case and 100 in the second.
double orderCommission(const Record& employee, double base) {
  const double rate = numericValue(employee.text("PROVISIONSSATZ"));
  if (employee.integer("MITARBEITERFLAGS") & 1) return rate;
  return base * rate / 100;
}

CommissionResult buildCommissionList(RecordStore& store, const Settings& settings, Desktop& desktop,
                                     const std::string& temporaryDirectory,
                                     const std::optional<std::string>& pattern) {
  CommissionResult result;
  RecordFile& employees = store.open(RecordFileId::Employees);
  Record employee(layout::employee);
  // The totals must be cleared before any booking, since add() builds on the stored value and a
  // second run would otherwise count the orders twice. Each record of the file is cleared,
  // including those that the final list leaves out.
  for (std::int64_t e = 0; e < employees.count(); ++e) {
    employees.read(e, employee.bytes());
    employee.setText("PROVISION", "0.00");
    try {
      employees.write(e, employee.bytes());
    } catch (const Failure&) {
      showMessage(desktop, 2, ButtonSet::Ok);
      result.written = false;
      return result;
    }
  }
  // Without a pattern no orders are booked: the totals stay at "0.00" and the employee list is
  // still written.
  if (pattern) {
    // The -1 takes in the orders of all employees; add() then assigns each order to the one it
    // names.
    const std::vector<std::int64_t> orders = writePeriodOrderList(store, temporaryDirectory, *pattern, -1);
    CommissionBooking booking(store, settings, desktop);
    for (const std::int64_t n : orders) {
      if (!booking.add(n)) {
        result.written = false;
        return result;
      }
    }
  }
  // Runs after the booking, reusing the employee record as a buffer to read the fields by name.
  scanRecords(employees, layout::employee, 0, [&](std::int64_t e, std::string_view bytes) {
    employee.bytes().assign(bytes);
    // Records with a negative PERSONALNR are left out of the list.
    if (employee.integer("PERSONALNR") >= 0) result.listed.push_back(e);
    return true;
  });
  writeListFile(listFilePath(temporaryDirectory, listfile::Employees), result.listed);
  return result;
}

CommissionResult buildEmployeeOrderList(RecordStore& store, const Settings& settings, Desktop& desktop,
                                        const std::string& temporaryDirectory, std::int64_t employee,
                                        std::string_view pattern) {
  CommissionResult result;
  const std::filesystem::path list = listFilePath(temporaryDirectory, listfile::Orders);
  // An empty list is written first, so the early returns below leave that instead of the orders of
  // a previous call.
  writeListFile(list, {});
  RecordFile& employees = store.open(RecordFileId::Employees);
  const LoadedEmployee loaded = loadEmployee(employees, employee);
  // For a record reported as new nothing is booked, and the result carries no orders.
  if (loaded.isNew) return result;
  Record record = loaded.record;
  record.setText("PROVISION", "0");
  CommissionBooking booking(store, settings, desktop);
  // The zero has to reach the file before the loop, because add() loads the employee from there
  // and not from this record. Other employees' totals are not touched.
  if (!booking.write(employee, record)) {
    result.written = false;
    return result;
  }
  // The list is filtered by this employee, so the bookings below go to the record just cleared.
  result.listed = writePeriodOrderList(store, temporaryDirectory, pattern, employee);
  for (const std::int64_t n : result.listed) {
    if (!booking.add(n)) {
      result.written = false;
      return result;
    }
  }
  return result;
}

} // namespace bilvano
