/*
 * Fills the form buffers by following numbers from record to record: the order leads to its
 * customer, the order extension to the employee, the customer to second address and supplement. A
 * missing order ends the load, and a missing customer skips the two records behind it. load() must
 * run before amountPayable(), which prices whatever order and customer the buffers hold.
 */
#include "forms/document_records.h"

#include <cmath>

#include "base/numbers.h"
#include "masterdata/customer_records.h"
#include "masterdata/employee_records.h"
#include "orders/order_amounts.h"

namespace bilvano {

std::optional<std::int64_t> wholeRecordNumber(double number) {
  // Below 2^53 every whole double is a record number an int64 holds.
  if (!(number >= 0) || number != std::trunc(number) || number >= 9007199254740992.0) return std::nullopt;
  return static_cast<std::int64_t>(number);
}

std::optional<std::int64_t> recordIndex(const RecordFile& file, double number) {
  const auto index = wholeRecordNumber(number);
  if (!index || *index >= file.count()) return std::nullopt;
  return index;
}

bool readExistingRecord(RecordStore& store, RecordFileId id, double number, Record& record) {
  const auto index = wholeRecordNumber(number);
  if (!index) return false;
  // Reads into a second record of the same layout, so a failed read or a deleted record leaves the
  // caller's record untouched.
  Record read(record.layout());
  // One read that comes back empty past the end of the file: a print reads hundreds.
  if (store.open(id).readRecords(*index, 1, read.bytes()) != 1 || read.isDeleted()) return false;
  record = std::move(read);
  return true;
}

DocumentRecords::DocumentRecords(RecordStore& store, FormRecordBuffers& buffers, const Settings& settings,
                                 TurnoverFigures& turnover)
    : store_(store), buffers_(buffers), settings_(settings), turnover_(turnover) {}

double DocumentRecords::load(const FormRecordNumbers& numbers, FormPrintState&) {
  // Cleared first because most reads below ignore their result and count on a blank buffer when
  // nothing is found.
  buffers_.clear();
  turnover_.forget();
  buffers_.articleNumber = numbers.article;
  if (numbers.order < 0) {
    loadCustomer(numbers.customer);
    if (readExistingRecord(store_, RecordFileId::Articles, numbers.article, buffers_.article))
      readExistingRecord(store_, RecordFileId::Stock, numbers.article, buffers_.stock);
    return -1;
  }

  if (!readExistingRecord(store_, RecordFileId::OrderMain, numbers.order, buffers_.order)) return -1;
  readExistingRecord(store_, RecordFileId::OrderExtension, numbers.order, buffers_.orderExtension);
  loadCustomer(buffers_.order.integer("KUNDE"));
  // Read aside first: readExistingRecord refuses deleted records only, and a free slot must not
  // reach the buffers either.
  Record employee = blankEmployee();
  if (readExistingRecord(store_, RecordFileId::Employees, buffers_.orderExtension.integer("MITARBEITER"), employee) &&
      !isFreeSlot(employee))
    buffers_.employee = std::move(employee);
  return buffers_.order.number("POSITION");
}

void DocumentRecords::loadCustomer(double number) {
  if (!readExistingRecord(store_, RecordFileId::Customers, number, buffers_.customer)) return;
  buffers_.customerNumber = number;
  readExistingRecord(store_, RecordFileId::SecondAddresses, static_cast<double>(secondAddressOf(buffers_.customer)),
               buffers_.secondAddress);
  readExistingRecord(store_, RecordFileId::Supplements, buffers_.customer.integer("SPEZIAL_NR"), buffers_.supplement);
}

std::optional<double> DocumentRecords::amountPayable(FormPrintState&) {
  OrderLines lines(store_, settings_);
  const bool vatFree = (buffers_.customer.integer("FLAGS") & 1) != 0;
  // The qualifier is needed because the member function of the same name hides the free one.
  return bilvano::amountPayable(lines.lines(buffers_.order.number("POSITION")), lines.rulesFor(vatFree));
}

} // namespace bilvano
