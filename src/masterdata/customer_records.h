#pragma once
// Customer records and their side records: new blank records, numbering, the near-empty
// rule and the free slots of the supplementary and second-address files.
#include <cstdint>
#include <string>

#include "base/dates.h"
#include "config/settings.h"
#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

// A new blank customer: blanks, turnover "0", contact date today, no side records, and
// the next customer number unless numbering is manual (settings byte 0).
Record newBlankCustomer(const Settings& settings, const CalendarDate& today);

// After a successful save: a saved number at or above the next number raises it.
void raiseNextCustomerNumber(Settings& settings, const Record& customer);

// Company, name, first name and street all empty (a deleted record never is).
bool isNearlyEmpty(const Record& customer);

// New side records of customer `owner`.
Record newSupplement(std::int32_t owner);
Record newSecondAddress(std::int32_t owner);

// The first free slot (owner -1) of a side file from `searchStart` on (clamped into the
// file), or the record count when none is free; `searchStart` follows the result.
std::int64_t findFreeSideSlot(const RecordFile& sideFile, std::int32_t& searchStart);

// The second-address record number a customer names ("-1" or empty: none).
std::int64_t secondAddressOf(const Record& customer);

} // namespace bilvano
