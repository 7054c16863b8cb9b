#pragma once
// Article records and the stock record of the same number: new blank records, numbering,
// the near-empty rule, and keeping "\Lager.ARD" in step with "\Artikel.ARD".
#include <cstdint>

#include "base/dates.h"
#include "config/settings.h"
#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

// The bits of `ARTIKELFLAGS`: each set bit says "N" to its question.
namespace articleflag {
inline constexpr std::int32_t NotDiscountable = 1; // "Rabattfähig" N
inline constexpr std::int32_t NotStocked = 2;      // "Lagerartikel" N
inline constexpr std::int32_t NoCommission = 4;    // "Provisionsfähig" N
} // namespace articleflag

// The bits of the stock record's `LAGERFLAGS`.
namespace stockflag {
inline constexpr std::int32_t AutomaticOrdering = 1; // "automatische Bestellung"
inline constexpr std::int32_t Ordered = 2;           // "Artikel bestellt"
} // namespace stockflag

// A new blank article: blanks, VAT class "0", flags 0, no parts list, and the next article
// number unless numbering is manual (settings byte 0).
Record newBlankArticle(const Settings& settings);

// After a successful save: a saved number at or above the next number raises it.
void raiseNextArticleNumber(Settings& settings, const Record& article);

// All four description lines empty (a deleted record never is).
bool isNearlyEmptyArticle(const Record& article);

// A new blank stock record: no supplier, nothing on hand, no minimum, the next stock
// number unless numbering is manual, delivery date today, flags 0.
Record newBlankStock(const Settings& settings, const CalendarDate& today);

// Makes sure stock record n exists for article n: a stock record that is missing or
// deleted is written as a new blank one (raising the next stock number). Records missing
// before n (a stock file shorter than the article file) are filled in the same way, so no
// gap of zero bytes ever names customer 0 as supplier. Throws Failure.
void keepStockInStep(RecordFile& stock, std::int64_t n, Settings& settings, const CalendarDate& today);

// Writes `record` as stock record n, filling a gap before n as keepStockInStep does.
// Throws Failure.
void writeStockAt(RecordFile& stock, std::int64_t n, const Record& record, Settings& settings,
                  const CalendarDate& today);

} // namespace bilvano
