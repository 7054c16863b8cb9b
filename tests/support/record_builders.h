#pragma once
// Records written straight into the files of a program directory, for tests that need a
// customer, an article or an order with its line items on disk.
#include <cstdint>
#include <string>
#include <vector>

#include "store/record.h"
#include "store/record_store.h"

namespace bilvano::testing {

// Appends `record` to file `id`; returns its record number.
std::int64_t append(RecordStore& store, RecordFileId id, const Record& record);

// A customer record as the customer form makes it: blanks, no side records, the name.
Record customerNamed(const std::string& name);

// An article record: blanks, the number, description, VAT class and sales price.
Record articleRecord(const std::string& number, const std::string& description, const std::string& vatClass,
                     const std::string& price);

struct Line {
  double article;   // record number; <= -10 a direct article, -1 a free record
  double quantity;
  double price;
  double discount = 0;
};

// An order of `customer` with `lines` appended to the line items, chained in the order
// given; its extension names `employee`. Returns the order's record number.
std::int64_t appendOrder(RecordStore& store, std::int32_t customer, const std::string& number,
                         const std::vector<Line>& lines, std::int32_t employee = -1);

} // namespace bilvano::testing
