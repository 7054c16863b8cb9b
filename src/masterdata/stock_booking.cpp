/*
 * Decides whether stock is to be booked and changes the quantity in the stock records, for one
 * article or a whole order. An order is walked as a chain of line items and each article's parts
 * list as a second chain; both end in the same routine, which reads, changes and writes one stock
 * record at a time. The booking functions do not look at the mode, so callers ask
 * shouldBookStock() first.
 */
#include "masterdata/stock_booking.h"

#include "base/message_catalogue.h"
#include "masterdata/stock_records.h"
#include "store/position_chain.h"

namespace bilvano {

std::optional<StockMode> stockMode(const Settings& settings) {
  const std::uint8_t byte = settings.bytes[settingsbyte::StockMode];
  // Tested before the cast, so no value without an enumerator gets out.
  if (byte > 2) return std::nullopt;
  return static_cast<StockMode>(byte);
}

void storeStockMode(Settings& settings, ConfigurationFile& file, StockMode mode) {
  settings.bytes[settingsbyte::StockMode] = static_cast<std::uint8_t>(mode);
  file.write(settings);
}

bool shouldBookStock(const Settings& settings, Desktop& desktop) {
  const auto mode = stockMode(settings);
  // An empty optional equals neither mode, so an unknown byte ends at false without a question.
  if (mode == StockMode::AlwaysBook) return true;
  if (mode == StockMode::AskFirst) return showMessage(desktop, 25, ButtonSet::YesNo) == 1;
  return false;
}

namespace {

// Parts list entries are read with the line item layout too, so this serves both files.
Record positionAt(const RecordFile& positions, std::int64_t n) {
  Record item(layout::lineItem);
  positions.read(n, item.bytes());
  return item;
}

// Books `quantity` of an article already read.
void bookArticle(RecordFile& stockFile, std::int64_t n, const Record& article, double quantity,
                 BookingDirection direction) {
  if (!isStockArticle(article)) return;
  // A stock record has the same record number as its article, so n addresses both files.
  Record stock = storedStock(stockFile, n).value_or(gapStock());
  // From a stock of 10, a quantity of 3 leaves 7 for Out and 13 for Back. There is no lower limit;
  // the stock can become negative.
  const double change = direction == BookingDirection::Out ? -quantity : quantity;
  stock.setNumber("BESTAND", stock.number("BESTAND") + change);
  writeStock(stockFile, n, stock);
}

} // namespace

void bookStock(RecordStore& store, std::int64_t article, double quantity, BookingDirection direction) {
  if (const auto record = existingArticle(store.open(RecordFileId::Articles), article))
    bookArticle(store.open(RecordFileId::Stock), article, *record, quantity, direction);
}

void bookOrderStock(RecordStore& store, double firstLineItem, BookingDirection direction) {
  const RecordFile& articles = store.open(RecordFileId::Articles);
  RecordFile& stock = store.open(RecordFileId::Stock);
  const RecordFile& positions = store.open(RecordFileId::LineItems);
  const RecordFile& partsLists = store.open(RecordFileId::PartsLists);
  for (const std::int64_t lineAt : chainPositions(positions, firstLineItem)) {
    const Record line = positionAt(positions, lineAt);
    const std::int64_t n = line.integer("ARTIKEL");
    const auto article = existingArticle(articles, n);
    if (!article) continue;
    const double quantity = line.number("ANZAHL");
    bookArticle(stock, n, *article, quantity, direction);
    // A line of 3 whose part has ANZAHL 2 books 6 of the component. This runs even when the
    // article itself is not a stock article, because bookArticle() tests each article separately.
    for (const std::int64_t partAt : chainPositions(partsLists, article->number("STUECKLISTE"))) {
      const Record part = positionAt(partsLists, partAt);
      const std::int64_t component = part.integer("ARTIKEL");
      if (const auto componentArticle = existingArticle(articles, component))
        bookArticle(stock, component, *componentArticle, part.number("ANZAHL") * quantity, direction);
    }
  }
}

} // namespace bilvano
