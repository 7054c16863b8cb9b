#pragma once
// The next numbers a fresh start proposes: each file's record count + 1. The
// configuration file read afterwards may replace them.
#include "store/record_store.h"

namespace bilvano {

struct StartNumbers {
  double customer = 0;
  double article = 0;
  double stock = 0;
  double order = 0;
  double subscription = 0;
  double purchase = 0;
};

// Opens the customer, article and stock files and the three order pairs in turn (a
// lagging extension file is filled up on the way) and closes each after use. The caller
// holds the single-user lock. Throws Failure.
StartNumbers scanStartNumbers(RecordStore& store);

} // namespace bilvano
