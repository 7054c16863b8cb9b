#pragma once
// What an order takes from its customer: the exemption from VAT, the price level of the
// line items and the standard discount of new lines (from the supplementary record).
#include <cstdint>

#include "store/record_store.h"

namespace bilvano {

struct CustomerTerms {
  bool vatFree = false;
  int priceLevel = 1; // 1, 2 or 3: the sales price "VK", "VK2" or "VK3"
  double discount = 0;
};

// The terms of customer record `customer`. A customer that is missing, deleted or -1,
// and one without supplementary record, has the plain terms: liable to VAT, price level
// 1, no discount. A price level outside 1 ... 3 counts as 1. Throws Failure.
CustomerTerms customerTerms(RecordStore& store, std::int32_t customer);

} // namespace bilvano
