/*
 * Fills a program directory with customers, articles, orders and line items, and reads single
 * records back for checking. To append, a method writes at the file's current count, so the record
 * number it returns is the count before the write. New records start from a blank or fresh
 * builder, and the fields a test cares about are set on top. An order and its extension share one
 * record number.
 */
#include "support/order_files.h"

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "masterdata/article_records.h"
#include "masterdata/customer_records.h"
#include "store/position_chain.h"

namespace bilvano::testing {

OrderFiles::OrderFiles() {
  applyDefaults(settings, dir.text(), kToday);
  // Set after the defaults, so that these numbers stand whatever applyDefaults puts there.
  settings.nextOrder = 100;
  settings.nextSubscription = 500;
  settings.nextPurchase = 900;
}

std::int32_t OrderFiles::addCustomer(const std::string& name, bool vatFree, int priceLevel, int discount) {
  RecordFile& customers = store.open(RecordFileId::Customers);
  const auto n = static_cast<std::int32_t>(customers.count());
  Record customer = newBlankCustomer(settings, kToday);
  customer.setText("NUMMER", std::to_string(1000 + n));
  customer.setText("NAME", cp1252(name));
  customer.setInteger("FLAGS", vatFree ? 1 : 0);
  // With neither value given, no supplement is written and SPEZIAL_NR keeps what newBlankCustomer
  // put there.
  if (priceLevel != 0 || discount != 0) {
    RecordFile& supplements = store.open(RecordFileId::Supplements);
    Record supplement = newSupplement(n);
    supplement.setInteger("VK", priceLevel);
    supplement.setInteger("RABATT", discount);
    // The link has to be taken before the supplement is written; after the write the count would
    // be one past it.
    customer.setInteger("SPEZIAL_NR", static_cast<std::int32_t>(supplements.count()));
    supplements.write(supplements.count(), supplement.bytes());
  }
  customers.write(n, customer.bytes());
  return n;
}

std::int64_t OrderFiles::addArticle(const ArticleSpec& spec) {
  Record article = newBlankArticle(settings);
  article.setText("NUMMER", spec.number);
  article.setText("VK", spec.vk);
  article.setText("VK2", spec.vk2);
  article.setText("VK3", spec.vk3);
  article.setText("EK", spec.ek);
  article.setText("UMSATZSTEUERSATZ", spec.vatClass);
  article.setInteger("ARTIKELFLAGS", spec.flags);
  // An empty description falls back to the number: "A1" becomes "Artikel A1".
  article.setText("BEZEICHNUNG1", cp1252(spec.description.empty() ? "Artikel " + spec.number : spec.description));
  RecordFile& articles = store.open(RecordFileId::Articles);
  const std::int64_t n = articles.count();
  articles.write(n, article.bytes());
  return n;
}

void OrderFiles::deleteArticle(std::int64_t n) {
  // Overwrites the record in place, so the other articles keep their numbers and order lines that
  // name n still reach a record.
  Record deleted = newBlankArticle(settings);
  deleted.markDeleted();
  store.open(RecordFileId::Articles).write(n, deleted.bytes());
}

Record OrderFiles::storedOrder(std::int64_t n) {
  // The layout must belong to the file opened next, because read fills this record's bytes.
  Record record(layout::order);
  store.open(RecordFileId::OrderMain).read(n, record.bytes());
  return record;
}

Record OrderFiles::storedExtension(std::int64_t n) {
  Record record(layout::orderExtension);
  store.open(RecordFileId::OrderExtension).read(n, record.bytes());
  return record;
}

Record OrderFiles::storedPosition(std::int64_t n) {
  Record record(layout::lineItem);
  store.open(RecordFileId::LineItems).read(n, record.bytes());
  return record;
}

std::int64_t OrderFiles::count(RecordFileId id) { return store.open(id).count(); }

std::int64_t OrderFiles::putOrder(const Record& order) {
  RecordFile& orders = store.open(RecordFileId::OrderMain);
  // This number serves both files: the extension is written at the order's number and not at the
  // count of its own file.
  const std::int64_t n = orders.count();
  orders.write(n, order.bytes());
  store.open(RecordFileId::OrderExtension).write(n, freshOrderExtension().bytes());
  return n;
}

// Neither n nor `next` is checked, so a test can build a chain that loops or leaves the file. To
// append, pass the current count as n.
void OrderFiles::putPosition(std::int64_t n, std::int32_t article, double quantity, double price, double next,
                             double discount) {
  Record item = freePosition();
  item.setInteger("ARTIKEL", article);
  item.setNumber("ANZAHL", quantity);
  item.setNumber("PREIS", price);
  item.setNumber("RABATT", discount);
  item.setNumber("NAECHSTE", next);
  store.open(RecordFileId::LineItems).write(n, item.bytes());
}

} // namespace bilvano::testing
