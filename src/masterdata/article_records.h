#pragma once
// Article records: new blank records, numbering and the near-empty rule. The stock record
// of the same number is masterdata/stock_records.h's.
#include <cstdint>

#include "config/settings.h"
#include "masterdata/stock_records.h"
#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

// The bits of `ARTIKELFLAGS`: each set bit says "N" to its question.
namespace articleflag {
inline constexpr std::int32_t NotDiscountable = 1; // "Rabattfähig" N
inline constexpr std::int32_t NotStocked = 2;      // "Lagerartikel" N
inline constexpr std::int32_t NoCommission = 4;    // "Provisionsfähig" N
} // namespace articleflag

// A new blank article: blanks, VAT class "0", flags 0, no parts list, and the next article
// number unless numbering is manual (settings byte 0).
Record newBlankArticle(const Settings& settings);

// After a successful save: a saved number at or above the next number raises it.
void raiseNextArticleNumber(Settings& settings, const Record& article);

// All four description lines empty (a deleted record never is).
bool isNearlyEmptyArticle(const Record& article);

} // namespace bilvano
