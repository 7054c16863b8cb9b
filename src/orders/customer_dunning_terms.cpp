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
  const auto count = static_cast<std::size_t>(customers.count());
  terms_.assign(count, Terms{});
  hasTerms_.assign(count / 64 + 1, 0);
  // Deleted customers are skipped by the scan and keep the empty terms.
  scanRecords(customers, layout::customer, 0, [&](std::int64_t n, std::string_view customer) {
    const auto k = static_cast<std::size_t>(n);
    if (k >= terms_.size()) {
      terms_.resize(k + 1);
      hasTerms_.resize(k / 64 + 1);
    }
    const Terms own{termDays(fieldView(customer, first)), termDays(fieldView(customer, later))};
    if (!own.first && !own.later) return true;
    terms_[k] = own;
    hasTerms_[k / 64] |= std::uint64_t{1} << (k % 64);
    return true;
  });
  loaded_ = true;
}

} // namespace bilvano
