#pragma once
// The order form's search and export selection: the form's order is the pattern.
#include <cstdint>
#include <vector>

#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

// Every order from record `start` on that is not deleted and matches the pattern: the
// order number equal, ignoring case; order kind, delivery kind and the four remarks as
// substrings, ignoring case; order date and entry date equal; open and paid amount equal
// when not 0. Empty pattern fields are no criterion; a pattern without any finds nothing.
std::vector<std::int64_t> findOrders(const RecordFile& orders, const Record& pattern, std::int64_t start = 0);

// The export selection of the order form: the order number typed decides. "VON" (any
// case): the pattern without number, from `current` on; "AB": every order from `current`
// on; "ALLE": every order; otherwise findOrders from record 0. Deleted orders are never
// selected.
std::vector<std::int64_t> selectOrdersForExport(const RecordFile& orders, Record pattern, std::int64_t current);

} // namespace bilvano
