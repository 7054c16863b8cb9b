#pragma once
// Articles, stock records, parts lists and line items written straight into the files of
// a RecordStore, for the tests of the stock and of what books it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "store/record_store.h"

namespace bilvano::testing {

struct StockValues {
  double onHand = 0;
  double minimum = 0;
  std::int32_t flags = 0;
  bool stockArticle = true; // "Lagerartikel" J
  std::int32_t supplier = -1;
};

class StockFiles {
public:
  explicit StockFiles(RecordStore& store) : store_(store) {}

  // Appends article `number` (also its first description) with its stock record at the
  // same place; gives the record number.
  std::int64_t addArticle(const std::string& number, const StockValues& values);
  void setStock(std::int64_t n, double onHand, double minimum, std::int32_t flags);
  // Marks article n deleted and leaves its stock record alone.
  void deleteArticleOnly(std::int64_t n);
  // Cuts the stock file to `records` records.
  void truncateStock(std::int64_t records);
  // Appends a parts list (component, quantity) to "\StListe.ARD" and links it to article n.
  void setPartsList(std::int64_t n, const std::vector<std::pair<std::int64_t, double>>& parts);
  // Appends a chain of line items (article, quantity); gives its first item.
  double addLineItems(const std::vector<std::pair<std::int64_t, double>>& items);

  Record stock(std::int64_t n) const;
  Record article(std::int64_t n) const;
  double onHand(std::int64_t n) const { return stock(n).number("BESTAND"); }

private:
  double appendChain(RecordFileId file, const std::vector<std::pair<std::int64_t, double>>& items);

  RecordStore& store_;
};

} // namespace bilvano::testing
