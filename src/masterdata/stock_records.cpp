/*
 * Builds, numbers, reads and writes stock records so that record n stays beside article n. A blank
 * record starts as a gap record and gains a date and, with automatic numbering, a number. Both
 * ways of writing first append records up to position n, and they differ in what fills the gap.
 */
#include "masterdata/stock_records.h"

#include "base/numbers.h"
#include "masterdata/article_records.h"

namespace bilvano {
namespace {

// Appends records from `gap` until the file holds records 0 ... n - 1.
void fillStockGap(RecordFile& stock, std::int64_t n, const StockGapFill& gap) {
  while (stock.count() < n) stock.write(stock.count(), gap().bytes());
}

} // namespace

Record gapStock() {
  Record stock(layout::stock);
  // The blanks go in first, as the numeric fields set below must not be overwritten by them.
  stock.fillWithBlanks();
  stock.setInteger("LIEFERANT", -1);
  stock.setNumber("BESTAND", 0);
  stock.setNumber("MINDESTBESTAND", 0);
  stock.setInteger("LAGERFLAGS", 0);
  return stock;
}

Record newBlankStock(const Settings& settings, const CalendarDate& today) {
  Record stock = gapStock();
  stock.setText("LIEFERDATUM", formatDate(today));
  // The number is only proposed here; the counter moves in raiseNextStockNumber.
  if (settings.bytes[settingsbyte::ManualNumbering] == 0) stock.setText("NUMMER", wholeNumberText(settings.nextStock));
  return stock;
}

void raiseNextStockNumber(Settings& settings, const Record& stock) {
  const double saved = numericValue(stock.text("NUMMER"));
  // With 120 as the next number, a saved 120 gives 121, a saved 500 gives 501, and a saved 80
  // changes nothing.
  if (saved >= settings.nextStock) settings.nextStock = saved + 1;
}

std::optional<Record> existingArticle(const RecordFile& articles, std::int64_t n) {
  Record article(layout::article);
  if (articles.readRecords(n, 1, article.bytes()) != 1 || article.isDeleted()) return std::nullopt;
  return article;
}

bool isStockArticle(const Record& article) {
  return (article.integer("ARTIKELFLAGS") & articleflag::NotStocked) == 0;
}

std::optional<Record> storedStock(const RecordFile& stock, std::int64_t n) {
  Record record(layout::stock);
  if (stock.readRecords(n, 1, record.bytes()) != 1 || record.isDeleted()) return std::nullopt;
  return record;
}

StockGapFill numberedBlankStocks(Settings& settings, const CalendarDate& today) {
  // The settings are held by reference and must outlive the returned function; the date is a copy.
  return [&settings, today] {
    const Record blank = newBlankStock(settings, today);
    raiseNextStockNumber(settings, blank);
    return blank;
  };
}

void writeStock(RecordFile& stock, std::int64_t n, const Record& record, const StockGapFill& gap) {
  fillStockGap(stock, n, gap);
  stock.write(n, record.bytes());
}

void keepStockInStep(RecordFile& stock, std::int64_t n, Settings& settings, const CalendarDate& today) {
  if (storedStock(stock, n)) return;
  // One maker serves the gap and record n, so automatic numbers run on: with 3 records, n = 5 and
  // next number 40, records 3, 4 and 5 get 40, 41 and 42.
  const StockGapFill numbered = numberedBlankStocks(settings, today);
  fillStockGap(stock, n, numbered);
  stock.write(n, numbered().bytes());
}

} // namespace bilvano
