#pragma once
// Purchase orders ("Bestellungen", order family 2): finding a supplier's open purchase
// order and adding lines to it, the automatic ordering from the reorder proposal, the
// receipt of goods that books a delivery into stock, and keeping the "Artikel bestellt"
// marks of the stock honest when a purchase order is cancelled or deleted.
//
// Every run here computes its amounts from net purchase prices (NetPriceMode) and leaves
// the store's order family as it found it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/dates.h"
#include "config/settings.h"
#include "orders/order_records.h"
#include "platform/desktop.h"
#include "store/record_store.h"

namespace bilvano {

// The order kind ("Bestellart") of purchase orders made automatically.
inline constexpr const char* kWrittenPurchaseOrder = "schriftliche Bestellung";

struct PurchaseServices {
  RecordStore& store;
  Settings& settings;
  Desktop& desktop;
  CalendarDate today;
};

// Puts the store's order family back when a run that switches it ends, on every path.
class OrderFamilyKept {
public:
  explicit OrderFamilyKept(RecordStore& store) : store_(store), kept_(store.orderFamily()) {}
  ~OrderFamilyKept();
  OrderFamilyKept(const OrderFamilyKept&) = delete;
  OrderFamilyKept& operator=(const OrderFamilyKept&) = delete;

private:
  RecordStore& store_;
  OrderFamily kept_;
};

// The supplier a stock record names, when it can be ordered from: not -1 and a customer
// record that exists and is not deleted. nullopt otherwise (the article is left out as if
// it had no supplier). Throws Failure.
std::optional<std::int32_t> orderableSupplier(RecordStore& store, const Record& stock);

// The purchase order whose customer is `supplier` and whose status word is 0, the first
// from record 0 up; deleted records never are. The store's current family must be the
// purchase orders. Throws Failure.
std::optional<std::int64_t> findOpenPurchaseOrder(RecordStore& store, std::int32_t supplier);

// Adds `quantity` of `article` to the chain of `order`: a line of the same article gains
// the quantity (its price and discount stay); otherwise a new line (unit price `price`,
// discount `discount`) is appended at the end of "\Positionen.ARD" and linked behind the
// chain's last line. The order itself is not written. Throws Failure.
void addPurchaseLine(RecordStore& store, Record& order, std::int64_t article, double quantity, double discount,
                     double price);

// The purchases of one run, gathered per supplier: every line goes to the supplier's open
// purchase order, or to a new one ("schriftliche Bestellung", next purchase-order number)
// when there is none; after each line the order's open amount becomes its amount payable,
// the paid amount stays (open = payable - paid). Switches the store to the purchase orders.
class PurchaseOrderWriter {
public:
  explicit PurchaseOrderWriter(PurchaseServices services);

  // Adds the line and writes the purchase order; the record number written, nullopt when
  // it could not be written (message 37 or 2 was shown). Throws Failure.
  std::optional<std::int64_t> add(std::int32_t supplier, std::int64_t article, double quantity, double discount,
                                  double price);

  // The purchase orders created or extended so far, each once, in the order first touched.
  const std::vector<std::int64_t>& touched() const { return touched_; }

private:
  PurchaseServices services_;
  OrderFile file_;
  std::vector<std::int64_t> touched_;
};

// "&Bestellungen" of "Bestellwesen": for each stock record of `proposal` (the reorder
// proposal, in its order) whose supplier can be ordered from, marks the article "Artikel
// bestellt" and orders max(minimum - on hand, reorder quantity) at the article's EK
// (a decimal comma read as the point; a blank EK gives 0). Returns the purchase orders
// created or extended. The VAT price mode is net for the run and restored afterwards.
// Throws Failure.
std::vector<std::int64_t> createPurchaseOrders(PurchaseServices services, const std::vector<std::int64_t>& proposal);

// The receipt of goods ("Bestellung erhalten").
enum class Delivery { Full, Partial, Abort }; // "&Vollieferung", "&Teillieferung", "&Abbruch"

struct ReceiptQuestions {
  // The alert "Bestellung erhalten (Buchen) ...". Empty: a full delivery.
  std::function<Delivery()> chooseDelivery;
  // The input box of a partial delivery: title, prompt and preset (Windows-1252); the
  // text typed, asked again while it is empty. Empty function: the line's quantity.
  std::function<std::string(const std::string& title, const std::string& prompt, const std::string& preset)>
      askQuantity;
};

// The alert's lines and the input box's title and prompt for one article (Windows-1252).
std::string receiptQuestion();
std::string receiptQuantityTitle(const Record& article);
std::string receiptQuantityPrompt(const Record& article);

// Books the delivery of purchase order record n of the store's current family (the
// purchase orders): each line naming an article books the quantity received into the
// stock of a stock article (and of the stock components of its parts list, one level),
// clears its "Artikel bestellt" and dates its delivery today; the order gets "Bestellung
// erhalten", after a partial delivery as well. The lines stay as they were. False when
// aborted or when there is no such purchase order. Throws Failure.
bool receiveGoods(PurchaseServices services, std::int64_t n, const ReceiptQuestions& questions);

// After purchase order `order` was cancelled or deleted: the articles of its lines lose
// "Artikel bestellt" unless another pending purchase order (not deleted, not received,
// not cancelled) names them; otherwise they would never be proposed again. `self` is the
// order's record number. The store's current family must be the purchase orders. Throws
// Failure.
void releaseOrderedMarks(RecordStore& store, const Record& order, std::int64_t self);

} // namespace bilvano
