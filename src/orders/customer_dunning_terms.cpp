#include "orders/customer_dunning_terms.h"

#include "base/cp1252.h"
#include "base/numbers.h"
#include "store/record_scan.h"

namespace bilvano {
namespace {

// A term as typed: a number of at least 1 counts, anything else leaves the configured days.
std::int32_t termDays(std::string_view text) {
  const double days = numericValue(trim(text));
  return days >= 1 ? static_cast<std::int32_t>(days) : 0;
}

} // namespace

void CustomerDunningTerms::load() {
  const RecordFile& customers = store_.open(RecordFileId::Customers);
  const FieldSpec& first = *findField(layout::customer, "MAHN1");
  const FieldSpec& later = *findField(layout::customer, "MAHN2");
  terms_.assign(static_cast<std::size_t>(customers.count()), Terms{});
  // Deleted customers are skipped by the scan and keep the empty terms; a customer
  // appended by another workstation meanwhile is taken too.
  scanRecords(customers, layout::customer, 0, [&](std::int64_t n, std::string_view customer) {
    const auto k = static_cast<std::size_t>(n);
    if (k >= terms_.size()) terms_.resize(k + 1);
    terms_[k] = {termDays(fieldView(customer, first)), termDays(fieldView(customer, later))};
    return true;
  });
  loaded_ = true;
}

} // namespace bilvano
