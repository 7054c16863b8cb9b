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
  // Deleted customers are skipped by the scan and keep the empty terms.
  scanRecords(customers, layout::customer, 0, [&](std::int64_t n, std::string_view customer) {
    if (terms_.size() <= static_cast<std::size_t>(n)) terms_.resize(static_cast<std::size_t>(n) + 1);
    terms_[static_cast<std::size_t>(n)] = {termDays(fieldView(customer, first)), termDays(fieldView(customer, later))};
    return true;
  });
  loaded_ = true;
}

DayTable CustomerDunningTerms::daysOf(std::int32_t customer) {
  if (!loaded_) load();
  DayTable days = configured_;
  if (customer < 0 || static_cast<std::size_t>(customer) >= terms_.size()) return days;
  const Terms& own = terms_[static_cast<std::size_t>(customer)];
  if (own.first) days[1] = own.first;
  if (own.later)
    for (std::size_t level : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{4}, std::size_t{5}})
      days[level] = own.later;
  return days;
}

} // namespace bilvano
