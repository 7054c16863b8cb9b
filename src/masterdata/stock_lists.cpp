/*
 * Selects the stock records that belong to a given list and hands on their numbers.
 * selectStockList scans the stock file, tests quantities and flags first, and reads the article of
 * the same number only for records that pass. buildStockList runs that selection, then both stores
 * and returns the result. The form swap stands apart: it changes one entry of the shared settings
 * for the length of a scope.
 */
#include "masterdata/stock_lists.h"

#include "masterdata/stock_records.h"
#include "store/list_file.h"
#include "store/record_scan.h"

namespace bilvano {
namespace {

bool belongsToList(const Record& stock, StockList list) {
  const double onHand = stock.number("BESTAND");
  const double minimum = stock.number("MINDESTBESTAND");
  const std::int32_t flags = stock.integer("LAGERFLAGS");
  switch (list) {
  case StockList::All: return true;
  // Strictly below: 5 on hand with a minimum of 5 is not listed.
  case StockList::Minimum: return onHand < minimum;
  case StockList::Inventory: return onHand > 0;
  case StockList::Reorder:
    // With 3 on hand and a minimum of 5, flags 1 is listed, but flags 3 is not, since an order is
    // pending.
    return onHand < minimum && (flags & stockflag::AutomaticOrdering) != 0 && (flags & stockflag::Ordered) == 0;
  }
  return false;
}

} // namespace

std::vector<std::int64_t> selectStockList(RecordStore& store, StockList list) {
  const RecordFile& articles = store.open(RecordFileId::Articles);
  const RecordFile& stockFile = store.open(RecordFileId::Stock);
  std::vector<std::int64_t> selected;
  Record stock(layout::stock);
  scanRecords(stockFile, layout::stock, 0, [&](std::int64_t n, std::string_view bytes) {
    stock.bytes().assign(bytes);
    if (!belongsToList(stock, list)) return true;
    // A stock record belongs to the article of its number: without that article (deleted,
    // or beyond a shorter article file) it is a leftover and lists nothing.
    const auto article = existingArticle(articles, n);
    if (article && isStockArticle(*article)) selected.push_back(n);
    return true;
  });
  return selected;
}

std::vector<std::int64_t> buildStockList(RecordStore& store, StockList list, const std::string& temporaryDirectory) {
  std::vector<std::int64_t> selected = selectStockList(store, list);
  writeListFile(listFilePath(temporaryDirectory, listfile::Articles), selected);
  return selected;
}

InventoryFormSwap::InventoryFormSwap(Settings& settings)
    : settings_(settings), stockListForm_(settings.forms[slot::StockListForm]) {
  settings_.forms[slot::StockListForm] = settings_.forms[slot::InventoryListForm];
}

// Puts back the saved entry, so a change made to it during the swap is lost.
InventoryFormSwap::~InventoryFormSwap() { settings_.forms[slot::StockListForm] = stockListForm_; }

} // namespace bilvano
