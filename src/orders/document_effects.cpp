/*
 * Carries the consequences of a printed document into the order's status, the stock and the
 * customer's turnover. A table reduces each document to a kind number, from which the status bit
 * and the question of stock booking follow. apply reads an order, lets applyTo change it in memory
 * and writes it back if something applied. The answer about stock booking is kept in the object
 * and shared by prepare and all orders of the run.
 */
#include "orders/document_effects.h"

#include "masterdata/stock_booking.h"
#include "masterdata/stock_records.h"
#include "orders/order_bookings.h"
#include "orders/order_status.h"
#include "store/position_chain.h"

namespace bilvano {
namespace {

struct KindEffect {
  DocumentKind kind;
  int statusKind;
};

// Kinds with the same number have the same effect: a purchase reminder sets the same bit as a
// first dunning letter. Numbers 0 and 12 are the ones that book stock.
constexpr KindEffect kKinds[] = {
    {DocumentKind::Invoice, 0},          {DocumentKind::Receipt, 0},        {DocumentKind::PurchaseOrder, 0},
    {DocumentKind::DeliveryNote, 12},    {DocumentKind::Confirmation, 1},   {DocumentKind::Quotation, 8},
    {DocumentKind::OwnForm, 1},          {DocumentKind::PaymentSlip, 1},    {DocumentKind::CashOnDeliveryA4, 1},
    {DocumentKind::CashOnDeliveryA5, 1}, {DocumentKind::GoodsA4, 1},        {DocumentKind::GoodsA5, 1},
    {DocumentKind::ParcelCard, 1},       {DocumentKind::ParcelLabel, 1},    {DocumentKind::Letter, 1},
    {DocumentKind::OrderLabel, 1},
    {DocumentKind::FirstDunning, 2},     {DocumentKind::SecondDunning, 3},  {DocumentKind::ThirdDunning, 4},
    {DocumentKind::FourthDunning, 9},    {DocumentKind::FifthDunning, 10},  {DocumentKind::LawyersLetter, 11},
    {DocumentKind::PurchaseReminder, 2},
};

constexpr int kInvoiceKind = 0;
constexpr int kDeliveryNoteKind = 12;

std::uint16_t statusOf(const Record& order) { return static_cast<std::uint16_t>(order.integer("STATUS")); }
void setStatus(Record& order, std::uint16_t status) { order.setInteger("STATUS", status); }

// A purchase order printed: every stock article it names is marked "Artikel bestellt".
void markOrdered(RecordStore& store, const Record& order) {
  const RecordFile& positions = store.open(RecordFileId::LineItems);
  const RecordFile& articles = store.open(RecordFileId::Articles);
  RecordFile& stockFile = store.open(RecordFileId::Stock);
  Record item(layout::lineItem);
  for (const std::int64_t at : chainPositions(positions, order.number("POSITION"))) {
    positions.read(at, item.bytes());
    const std::int64_t article = item.integer("ARTIKEL");
    // Lines without an existing article have no stock record to mark.
    if (article < 0 || !existingArticle(articles, article)) continue;
    // An article with no stored stock starts from gapStock, and the write then creates its record.
    Record stock = storedStock(stockFile, article).value_or(gapStock());
    stock.setInteger("LAGERFLAGS", stock.integer("LAGERFLAGS") | stockflag::Ordered);
    writeStock(stockFile, article, stock);
  }
}

} // namespace

int statusKind(DocumentKind kind) {
  for (const KindEffect& effect : kKinds)
    if (effect.kind == kind) return effect.statusKind;
  // A kind absent from the table counts as having no effect.
  return 1;
}

std::uint16_t printedBit(DocumentKind kind) {
  const int k = statusKind(kind);
  // Kind 0 needs its own case, since shifting by 0 would give bit 0, which means stock booked. A
  // fourth dunning letter, kind 9, takes the general path and gives 1 << 9 = 512.
  if (k == kInvoiceKind) return orderstatus::InvoicePrinted;
  if (k == kDeliveryNoteKind) return orderstatus::DeliveryNotePrinted;
  if (k == 1) return 0;
  return static_cast<std::uint16_t>(1u << k);
}

bool booksStock(DocumentKind kind) {
  const int k = statusKind(kind);
  return k == kInvoiceKind || k == kDeliveryNoteKind;
}

DocumentEffects::DocumentEffects(DocumentEffectsServices services) : services_(std::move(services)) {}

void DocumentEffects::prepare(DocumentKind kind) {
  // Purchases never ask, because their orders are marked as ordered instead of being booked out.
  if (booksStock(kind) && services_.store.orderFamily() == OrderFamily::Orders) stockWanted();
}

bool DocumentEffects::stockWanted() {
  // An empty bookStock_ means not decided yet. A "no" is stored like a "yes", so the question is
  // not repeated for the next order.
  if (!bookStock_) {
    const auto mode = stockMode(services_.settings);
    if (mode == StockMode::AlwaysBook) bookStock_ = true;
    else if (mode == StockMode::AskFirst) bookStock_ = services_.askStockBooking && services_.askStockBooking();
    else bookStock_ = false;
  }
  return *bookStock_;
}

void DocumentEffects::bookStockAsPrinted(Record& order) {
  if (services_.store.orderFamily() != OrderFamily::Orders) return;
  // The bit is tested before stockWanted, so an order already booked does not trigger the
  // question.
  if (statusOf(order) & orderstatus::StockBooked) return;
  if (!stockWanted()) return;
  bookOrderStock(services_.store, order.number("POSITION"));
  setStatus(order, statusOf(order) | orderstatus::StockBooked);
}

bool DocumentEffects::applyTo(DocumentKind kind, Record& order) {
  const std::uint16_t bit = printedBit(kind);
  if (bit == 0) return false; // confirmations, own forms, labels, letters
  if (booksStock(kind)) {
    if (services_.store.orderFamily() == OrderFamily::Purchases) markOrdered(services_.store, order);
    else bookStockAsPrinted(order);
    // Delivery notes stop short of this step; turnover is counted with the kind 0 documents, once
    // per order.
    if (statusKind(kind) == kInvoiceKind && !(statusOf(order) & orderstatus::TurnoverAdded)) {
      addToTurnover(services_.store, order.integer("KUNDE"), orderPayable(services_.store, services_.settings, order));
      setStatus(order, statusOf(order) | orderstatus::TurnoverAdded);
    }
  }
  // Printing a document for a cancelled order takes it back into business.
  std::uint16_t status = static_cast<std::uint16_t>((statusOf(order) & ~orderstatus::Cancelled) | bit);
  // Closed is tested before the next line can set it, so an order closed by this very print still
  // gets today's date, while one closed earlier keeps its old date.
  if (!(status & orderstatus::Closed)) order.setText("BEARDATUM", formatDate(services_.today));
  // An invoice or delivery note with OFFEN 0 closes the order; with 12.50 open it stays open.
  // Dunning letters and quotations do not close it.
  if (booksStock(kind) && order.number("OFFEN") <= 0) status |= orderstatus::Closed;
  setStatus(order, status);
  return true;
}

std::optional<Record> DocumentEffects::apply(DocumentKind kind, std::int64_t n) {
  RecordFile& orders = services_.store.open(RecordFileId::OrderMain);
  if (n < 0 || n >= orders.count()) return std::nullopt;
  Record order(layout::order);
  orders.read(n, order.bytes());
  if (order.isDeleted()) return std::nullopt;
  // A kind without effect writes nothing, yet the order is still returned as read.
  if (applyTo(kind, order)) orders.write(n, order.bytes());
  return order;
}

std::optional<Record> applyDocumentEffects(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                           DocumentKind kind, std::int64_t n, StockQuestion askStockBooking) {
  // Each call has its own memory of the answer, so a run over several orders should share one
  // DocumentEffects or the question may come up for each order.
  DocumentEffects effects({store, settings, today, std::move(askStockBooking)});
  return effects.apply(kind, n);
}

} // namespace bilvano
