#pragma once
// Stock records: stock record n of "\Lager.ARD" belongs to article n of "\Artikel.ARD".
// New blank records, numbering, the stock-article rule and writing a record at its
// article's place even when the stock file has fallen behind the article file.
#include <cstdint>
#include <functional>
#include <optional>

#include "base/dates.h"
#include "config/settings.h"
#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

// The two switches of LAGERFLAGS.
namespace stockflag {
inline constexpr std::int32_t AutomaticOrdering = 1; // "automatische Bestellung"
inline constexpr std::int32_t Ordered = 2;           // "Artikel bestellt": a purchase order is pending
} // namespace stockflag

// A new blank stock record: no supplier, nothing on hand, no minimum, flags 0, the next
// stock number (unless numbering is manual, settings byte 0) and today as delivery date.
Record newBlankStock(const Settings& settings, const CalendarDate& today);

// The record that fills a gap in the stock file: blanks, no supplier, quantities 0, no
// flags. Never zero bytes, which would name customer 0 as supplier.
Record gapStock();

// After a successful save: a saved number at or above the next stock number raises it.
void raiseNextStockNumber(Settings& settings, const Record& stock);

// An article that exists: record n of the article file, not deleted. nullopt otherwise.
std::optional<Record> existingArticle(const RecordFile& articles, std::int64_t n);

// "Lagerartikel" J: the article takes part in booking, the stock lists and purchasing.
bool isStockArticle(const Record& article);

// Stock record n as stored, nullopt when it lies beyond the file or is deleted.
std::optional<Record> storedStock(const RecordFile& stock, std::int64_t n);

// Makes the records that fill a gap in the stock file, one per call.
using StockGapFill = std::function<Record()>;

// Gap records that are new blank stock records, each taking (and raising) the next stock
// number: the article form's fill, where the records stand for articles saved before their
// stock records were.
StockGapFill numberedBlankStocks(Settings& settings, const CalendarDate& today);

// Writes stock record n; when the file holds fewer than n records, the gap is filled with
// records from `gap` first (plain gap records unless told otherwise), so every stock record
// keeps its article's number. Throws Failure.
void writeStock(RecordFile& stock, std::int64_t n, const Record& record, const StockGapFill& gap = gapStock);

// Makes sure stock record n exists for article n: a stock record that is missing or
// deleted is written as a new blank one (raising the next stock number), and a gap before
// it is filled with numbered blank stock records. An existing one is left as it is.
// Throws Failure.
void keepStockInStep(RecordFile& stock, std::int64_t n, Settings& settings, const CalendarDate& today);

} // namespace bilvano
