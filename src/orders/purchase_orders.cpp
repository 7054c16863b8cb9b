/*
 * Builds purchase orders from a reorder proposal and books their goods in when they arrive. Each
 * proposed article is added to its supplier's untouched order, or to a new one, and its stock
 * record is marked as ordered. Receiving the goods books the quantities, removes the mark and
 * closes the order; releaseOrderedMarks removes marks that no other pending order still needs. The
 * functions that open order files directly work on the store's current family, so purchases must
 * be selected before they are called.
 */
#include "orders/purchase_orders.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "config/net_price_mode.h"
#include "masterdata/stock_booking.h"
#include "masterdata/stock_records.h"
#include "orders/order_bookings.h"
#include "orders/order_status.h"
#include "store/position_chain.h"

namespace bilvano {
namespace {

Record lineAt(const RecordFile& positions, std::int64_t at) {
  Record item(layout::lineItem);
  positions.read(at, item.bytes());
  return item;
}

// Articles without a stored stock record get gapStock() instead, so callers can change and write
// the result without a special case.
Record stockOf(RecordStore& store, std::int64_t article) {
  return storedStock(store.open(RecordFileId::Stock), article).value_or(gapStock());
}

// Printed or dunned orders still count as pending; only deletion, Closed or Cancelled ends that.
bool isPending(const Record& order) {
  const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
  return !order.isDeleted() && !(status & (orderstatus::Closed | orderstatus::Cancelled));
}

bool chainNames(const RecordFile& positions, double first, std::int64_t article) {
  for (const std::int64_t at : chainPositions(positions, first))
    if (lineAt(positions, at).integer("ARTIKEL") == article) return true;
  return false;
}

} // namespace

OrderFamilyKept::~OrderFamilyKept() {
  // An exception leaving a destructor would end the program, so a failure to switch back is
  // swallowed here.
  try {
    store_.setOrderFamily(kept_);
  } catch (...) {
    // Closing the other pair failed; the failure that ended the run counts.
  }
}

std::optional<std::int32_t> orderableSupplier(RecordStore& store, const Record& stock) {
  const std::int32_t supplier = stock.integer("LIEFERANT");
  if (supplier < 0) return std::nullopt;
  const RecordFile& customers = store.open(RecordFileId::Customers);
  // The supplier number is a record number in the customer file, so it must lie inside the file
  // before it is read. Negative numbers were turned away above.
  if (supplier >= customers.count()) return std::nullopt;
  Record customer(layout::customer);
  customers.read(supplier, customer.bytes());
  if (customer.isDeleted()) return std::nullopt;
  return supplier;
}

std::optional<std::int64_t> findOpenPurchaseOrder(RecordStore& store, std::int32_t supplier) {
  const RecordFile& orders = store.open(RecordFileId::OrderMain);
  Record order(layout::order);
  for (std::int64_t n = 0; n < orders.count(); ++n) {
    orders.read(n, order.bytes());
    if (order.isDeleted()) continue;
    // The whole status must be 0: once an order has been printed or otherwise processed, further
    // articles go into a new order instead of changing it.
    if (order.integer("KUNDE") == supplier && order.integer("STATUS") == 0) return n;
  }
  return std::nullopt;
}

// Changes the position file at once but `order` only in memory, so the caller must write the order
// afterwards for a new line to be reachable from it.
void addPurchaseLine(RecordStore& store, Record& order, std::int64_t article, double quantity, double discount,
                     double price) {
  RecordFile& positions = store.open(RecordFileId::LineItems);
  double first = order.number("POSITION");
  for (const std::int64_t at : chainPositions(positions, first)) {
    Record item = lineAt(positions, at);
    if (item.integer("ARTIKEL") != article) continue;
    // An article already on the order gets no second line: 5 ordered plus 3 more becomes 8. The
    // line keeps its old price and discount, and the ones passed in are not used.
    item.setNumber("ANZAHL", item.number("ANZAHL") + quantity);
    positions.write(at, item.bytes());
    return;
  }
  Record item = freePosition();
  item.setInteger("ARTIKEL", static_cast<std::int32_t>(article));
  item.setNumber("ANZAHL", quantity);
  item.setNumber("PREIS", price);
  item.setNumber("RABATT", discount);
  appendToChainAt(positions, first, positions.count(), item);
  // `first` goes back into the order after the append, because an order without lines has no first
  // position until then.
  order.setNumber("POSITION", first);
}

PurchaseOrderWriter::PurchaseOrderWriter(PurchaseServices services)
    : services_(services), file_(services.store, services.settings, services.desktop, services.today) {
  // The family stays switched after the writer is gone; a caller that needs the earlier one back
  // holds an OrderFamilyKept. file_ asks the store for the family on each call, so switching after
  // its construction is early enough.
  services_.store.setOrderFamily(OrderFamily::Purchases);
}

std::optional<std::int64_t> PurchaseOrderWriter::add(std::int32_t supplier, std::int64_t article, double quantity,
                                                     double discount, double price) {
  RecordStore& store = services_.store;
  Order order;
  // A record number equal to the count makes the write append; it is replaced below if an open
  // order is found.
  std::int64_t n = file_.count();
  if (const auto open = findOpenPurchaseOrder(store, supplier)) {
    n = *open;
    file_.read(n, order, supplier);
  } else {
    order = file_.fresh(supplier);
    order.main.setText("BESTELLART", kWrittenPurchaseOrder);
  }
  // The line must be in place before orderPayable runs, so that the new amount includes it.
  addPurchaseLine(store, order.main, article, quantity, discount, price);
  // What was paid on the order stays paid; the rest of the new amount payable is open.
  const double payable = orderPayable(store, services_.settings, order.main);
  // With 100 payable and 30 paid, 70 is open; with 120 paid the result stays at 0 instead of going
  // negative.
  order.main.setNumber("OFFEN", std::max(0.0, payable - order.main.number("BEGLICHEN")));
  if (!file_.write(n, order)) return std::nullopt;
  // Several articles of one supplier land in the same order, which is listed once, at the place of
  // its first change.
  if (std::find(touched_.begin(), touched_.end(), n) == touched_.end()) touched_.push_back(n);
  return n;
}

std::vector<std::int64_t> createPurchaseOrders(PurchaseServices services, const std::vector<std::int64_t>& proposal) {
  const NetPriceMode net(services.settings);
  // Must be declared before the writer, whose constructor switches to purchases; the other way
  // round, the wrong family would be restored at the end.
  const OrderFamilyKept family(services.store);
  PurchaseOrderWriter writer(services);
  RecordStore& store = services.store;
  for (const std::int64_t i : proposal) {
    const auto article = existingArticle(store.open(RecordFileId::Articles), i);
    if (!article) continue;
    Record stock = stockOf(store, i);
    const auto supplier = orderableSupplier(store, stock);
    if (!supplier) continue;
    stock.setInteger("LAGERFLAGS", stock.integer("LAGERFLAGS") | stockflag::Ordered);
    writeStock(store.open(RecordFileId::Stock), i, stock);
    // Orders the shortfall or the usual order quantity, whichever is larger. With a minimum of 20
    // and 5 in stock the shortfall is 15: a usual quantity of 10 gives 15, one of 25 gives 25.
    // Stock above the minimum makes the shortfall negative, so it loses against a positive usual
    // quantity.
    const double need = std::max(stock.number("MINDESTBESTAND") - stock.number("BESTAND"),
                                 typedValue(trim(stock.text("BESTELLMENGE"))));
    writer.add(*supplier, i, need, 0, typedValue(trim(article->text("EK"))));
  }
  return writer.touched();
}

std::string receiptQuestion() {
  return "  Bestellung erhalten (Buchen): haben Sie alle|Waren geliefert bekommen nur eine Teillieferung ?";
}

std::string receiptQuantityTitle(const Record& article) {
  return "Artikel:" + std::string(trim(article.text("NUMMER")));
}

std::string receiptQuantityPrompt(const Record& article) {
  std::string prompt;
  // Blank name lines keep their line break, so the layout does not depend on how many are filled.
  for (const char* field : {"BEZEICHNUNG1", "BEZEICHNUNG2", "BEZEICHNUNG3", "BEZEICHNUNG4"})
    prompt += std::string(article.text(field)) + "\n";
  return prompt + "Anzahl in [" + std::string(trim(article.text("EINHEIT"))) + "] ?:";
}

bool receiveGoods(PurchaseServices services, std::int64_t n, const ReceiptQuestions& questions) {
  const NetPriceMode net(services.settings);
  RecordStore& store = services.store;
  RecordFile& orders = store.open(RecordFileId::OrderMain);
  if (n < 0 || n >= orders.count()) return false;
  Record order(layout::order);
  orders.read(n, order.bytes());
  if (order.isDeleted()) return false;
  // Without a chooseDelivery callback the delivery counts as complete. Abort leaves before
  // anything has been booked.
  const Delivery delivery = questions.chooseDelivery ? questions.chooseDelivery() : Delivery::Full;
  if (delivery == Delivery::Abort) return false;

  const RecordFile& articles = store.open(RecordFileId::Articles);
  const RecordFile& positions = store.open(RecordFileId::LineItems);
  const RecordFile& partsLists = store.open(RecordFileId::PartsLists);
  for (const std::int64_t at : chainPositions(positions, order.number("POSITION"))) {
    const Record line = lineAt(positions, at);
    const std::int64_t a = line.integer("ARTIKEL");
    if (a < 0) continue; // free lines and direct articles
    const auto article = existingArticle(articles, a);
    if (!article) continue;
    // The ordered quantity is the default and is also what the question offers. A blank answer
    // repeats the question; answering 4 for 10 ordered books 4.
    double received = line.number("ANZAHL");
    if (delivery == Delivery::Partial && questions.askQuantity) {
      std::string answer;
      do {
        answer = questions.askQuantity(receiptQuantityTitle(*article), receiptQuantityPrompt(*article),
                                       formatPlain(received));
      } while (trim(answer).empty());
      received = typedValue(trim(answer));
    }
    bookStock(store, a, received, BookingDirection::Back);
    // Read only after bookStock, so that writing the record back keeps what the booking changed.
    Record stock = stockOf(store, a);
    stock.setInteger("LAGERFLAGS", stock.integer("LAGERFLAGS") & ~stockflag::Ordered);
    stock.setText("LIEFERDATUM", formatDate(services.today));
    writeStock(store.open(RecordFileId::Stock), a, stock);
    for (const std::int64_t partAt : chainPositions(partsLists, article->number("STUECKLISTE"))) {
      const Record part = lineAt(partsLists, partAt);
      // Parts follow the quantity received, not the one ordered: 2 per article and 4 received
      // books 8. The loop covers the article's own parts list, one level deep.
      bookStock(store, part.integer("ARTIKEL"), part.number("ANZAHL") * received, BookingDirection::Back);
    }
  }
  // A partial delivery closes the order as well. The other status bits are kept, and the lines
  // still show the ordered quantities.
  order.setInteger("STATUS", order.integer("STATUS") | orderstatus::Closed);
  orders.write(n, order.bytes());
  return true;
}

// An article keeps its mark as long as another pending order names it. `self` is left out of that
// search, since the order being released would otherwise hold its own articles.
void releaseOrderedMarks(RecordStore& store, const Record& order, std::int64_t self) {
  const RecordFile& positions = store.open(RecordFileId::LineItems);
  const RecordFile& orders = store.open(RecordFileId::OrderMain);
  const RecordFile& articles = store.open(RecordFileId::Articles);
  Record other(layout::order);
  for (const std::int64_t at : chainPositions(positions, order.number("POSITION"))) {
    const std::int64_t a = lineAt(positions, at).integer("ARTIKEL");
    if (a < 0 || !existingArticle(articles, a)) continue;
    bool heldElsewhere = false;
    // Walks the order file again for each line, stopping at the first order that holds the
    // article.
    for (std::int64_t n = 0; n < orders.count() && !heldElsewhere; ++n) {
      if (n == self) continue;
      orders.read(n, other.bytes());
      heldElsewhere = isPending(other) && chainNames(positions, other.number("POSITION"), a);
    }
    if (heldElsewhere) continue;
    const auto stock = storedStock(store.open(RecordFileId::Stock), a);
    // Articles without a stock record or without the mark are skipped, so nothing is written for
    // them.
    if (!stock || !(stock->integer("LAGERFLAGS") & stockflag::Ordered)) continue;
    Record cleared = *stock;
    cleared.setInteger("LAGERFLAGS", cleared.integer("LAGERFLAGS") & ~stockflag::Ordered);
    writeStock(store.open(RecordFileId::Stock), a, cleared);
  }
}

} // namespace bilvano
