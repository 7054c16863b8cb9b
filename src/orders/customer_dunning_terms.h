#pragma once
// The customers' own payment terms for dunning: "MAHN1" replaces the days before the
// first reminder, "MAHN2" the days before every later letter, where they hold a number of
// at least 1. The dunning scan asks for the terms of hundreds of thousands of orders, so
// the terms of all customers are read in one pass over the customer file, on first use.
#include <array>
#include <cstdint>
#include <vector>

#include "config/settings.h"
#include "store/record_store.h"

namespace bilvano {

using DayTable = std::array<std::int32_t, kDunningLevels>;

class CustomerDunningTerms {
public:
  CustomerDunningTerms(RecordStore& store, const DayTable& configured) : store_(store), configured_(configured) {}

  // The days as configured in "Mahnungseinstellungen".
  const DayTable& configuredDays() const { return configured_; }

  // The day table for the orders of customer record `customer`: a deleted or unknown
  // customer has no terms of his own. Throws Failure when the customer file cannot be
  // read.
  DayTable daysOf(std::int32_t customer);

private:
  struct Terms {
    std::int32_t first = 0; // 0: none of his own
    std::int32_t later = 0;
  };
  void load();

  RecordStore& store_;
  DayTable configured_;
  bool loaded_ = false;
  std::vector<Terms> terms_; // by customer record number
};

} // namespace bilvano
