#pragma once
// The stock lists of the "&Lager" menu and the reorder proposal of "Bestellwesen": each
// selects stock records in record order and writes their numbers to "\ArtList.TMP",
// where the list window, list printing and automatic ordering read them.
#include <cstdint>
#include <string>
#include <vector>

#include "config/settings.h"
#include "store/record_store.h"

namespace bilvano {

enum class StockList {
  All,      // "&Liste...": every stock record of a stock article
  Minimum,  // "&Mindestliste...": on hand below the minimum
  Inventory, // "&Inventurliste...": something on hand
  Reorder,  // "&Liste zeigen" of "Bestellwesen": below the minimum, automatic ordering on,
            // not ordered yet
};

// The stock records of the list, in record order. Only stock records whose article exists
// (not deleted, not beyond the article file) and is a stock article are listed; deleted
// stock records never are. Throws Failure.
std::vector<std::int64_t> selectStockList(RecordStore& store, StockList list);

// Selects the list and writes it to "\ArtList.TMP" in `temporaryDirectory`, also when it
// is empty, so that a stale selection is never shown, printed or ordered later. Throws
// Failure.
std::vector<std::int64_t> buildStockList(RecordStore& store, StockList list, const std::string& temporaryDirectory);

// While the inventory list is shown and printed, the stock-list form of the forms table
// is the inventory-list form; the swap is undone when this ends, on every path.
class InventoryFormSwap {
public:
  explicit InventoryFormSwap(Settings& settings);
  ~InventoryFormSwap();
  InventoryFormSwap(const InventoryFormSwap&) = delete;
  InventoryFormSwap& operator=(const InventoryFormSwap&) = delete;

private:
  Settings& settings_;
  std::string stockListForm_;
};

} // namespace bilvano
