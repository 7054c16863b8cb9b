/*
 * Builds stock fixtures by writing records straight through the shared RecordStore. An article and
 * its stock record sit at the same index in two files, and that index is what callers pass back
 * in. Parts lists and line items are linked chains, appended by one routine that returns the first
 * record's number.
 */
#include "support/stock_files.h"

#include <filesystem>

#include "masterdata/stock_records.h"

namespace bilvano::testing {

std::int64_t StockFiles::addArticle(const std::string& number, const StockValues& values) {
  RecordFile& articles = store_.open(RecordFileId::Articles);
  const std::int64_t n = articles.count();
  Record article(layout::article);
  article.fillWithBlanks();
  article.setText("NUMMER", number);
  article.setText("UMSATZSTEUERSATZ", "0");
  article.setText("BEZEICHNUNG1", number);
  // A stock article gets 0, any other article 2.
  article.setInteger("ARTIKELFLAGS", values.stockArticle ? 0 : 2);
  // -1 means no parts list, until setPartsList links one.
  article.setNumber("STUECKLISTE", -1);
  articles.write(n, article.bytes());
  Record stock = gapStock();
  // The number stored is one-based while the index is zero-based: the record at index 0 carries
  // "1".
  stock.setText("NUMMER", std::to_string(n + 1));
  stock.setNumber("BESTAND", values.onHand);
  stock.setNumber("MINDESTBESTAND", values.minimum);
  stock.setInteger("LAGERFLAGS", values.flags);
  stock.setInteger("LIEFERANT", values.supplier);
  writeStock(store_.open(RecordFileId::Stock), n, stock);
  return n;
}

void StockFiles::setStock(std::int64_t n, double onHand, double minimum, std::int32_t flags) {
  Record record = stock(n);
  record.setNumber("BESTAND", onHand);
  record.setNumber("MINDESTBESTAND", minimum);
  record.setInteger("LAGERFLAGS", flags);
  store_.open(RecordFileId::Stock).write(n, record.bytes());
}

void StockFiles::deleteArticleOnly(std::int64_t n) {
  Record record = article(n);
  record.markDeleted();
  store_.open(RecordFileId::Articles).write(n, record.bytes());
}

void StockFiles::truncateStock(std::int64_t records) {
  const auto path = store_.pathOf(RecordFileId::Stock);
  // The store lets go of its files before the size changes underneath it.
  store_.closeAll();
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(records) * layout::stock.length);
}

double StockFiles::appendChain(RecordFileId id, const std::vector<std::pair<std::int64_t, double>>& items) {
  RecordFile& file = store_.open(id);
  const std::int64_t first = file.count();
  for (std::size_t i = 0; i < items.size(); ++i) {
    Record item(layout::lineItem);
    item.setInteger("ARTIKEL", static_cast<std::int32_t>(items[i].first));
    item.setNumber("ANZAHL", items[i].second);
    item.setNumber("PREIS", 0);
    item.setNumber("RABATT", 0);
    // Each link is the record number the next item will get, which holds because the items are
    // appended consecutively. With 5 records present and three items, the links are 6, 7 and -1,
    // the last ending the chain.
    item.setNumber("NAECHSTE", i + 1 < items.size() ? static_cast<double>(first) + static_cast<double>(i) + 1 : -1);
    file.write(file.count(), item.bytes());
  }
  return static_cast<double>(first);
}

void StockFiles::setPartsList(std::int64_t n, const std::vector<std::pair<std::int64_t, double>>& parts) {
  Record record = article(n);
  // The chain is written first because the article needs its starting number. An earlier chain
  // stays in the file, no longer linked from this article.
  record.setNumber("STUECKLISTE", appendChain(RecordFileId::PartsLists, parts));
  store_.open(RecordFileId::Articles).write(n, record.bytes());
}

double StockFiles::addLineItems(const std::vector<std::pair<std::int64_t, double>>& items) {
  return appendChain(RecordFileId::LineItems, items);
}

Record StockFiles::stock(std::int64_t n) const {
  Record record(layout::stock);
  store_.open(RecordFileId::Stock).read(n, record.bytes());
  return record;
}

Record StockFiles::article(std::int64_t n) const {
  Record record(layout::article);
  store_.open(RecordFileId::Articles).read(n, record.bytes());
  return record;
}

} // namespace bilvano::testing
