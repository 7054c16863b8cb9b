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

class CustomerDunningTerms {
public:
  using DayTable = std::array<std::int32_t, kDunningLevels>;
  CustomerDunningTerms(RecordStore& store, const DayTable& configured) : store_(store), configured_(configured) {}

  // The days of day-table index `index` (0: the lawyer's letter, 1 ... 5: the reminders)
  // for the orders of customer record `customer`: a deleted or unknown customer has no
  // terms of his own. Inline: the dunning scan asks for every order it tests. Throws
  // Failure when the customer file cannot be read.
  std::int32_t days(std::int32_t customer, std::size_t index) {
    if (!loaded_) load();
    const auto n = static_cast<std::size_t>(customer);
    if (customer >= 0 && n < terms_.size()) {
      const Terms& own = terms_[n];
      const std::int32_t term = index == 1 ? own.first : own.later;
      if (term) return term;
    }
    return configured_[index];
  }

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
