#pragma once
// What a printed document does to its order: the status word, the stock, the customer's
// turnover and the last processing date. Every print of an order document hands each
// order it printed to `DocumentEffects::apply` once the document is really out (printed
// without error, not cancelled, the file complete), never before.
//
// Printing twice changes nothing twice: the status bits guard the bookings. "Stock
// booked" (bit 0) keeps the goods from being taken out again (a delivery note and then
// the invoice take them once), "turnover added" (bit 6) keeps the invoice amount from
// being counted again.
#include <cstdint>
#include <functional>
#include <optional>

#include "base/dates.h"
#include "config/settings.h"
#include "orders/order_records.h"
#include "store/record_store.h"

namespace bilvano {

// The documents printed for an order, each with its effect on the status.
enum class DocumentKind {
  Invoice,          // "&Rechnung...": status kind 0
  Receipt,          // "&Quittung...": kind 0, as the invoice
  PurchaseOrder,    // "&Bestellung" of a purchase order: kind 0
  DeliveryNote,     // "&Lieferschein...": kind 12
  Confirmation,     // "&Auftragsbestätigung...": kind 1, no effect
  Quotation,        // "Ange&bot...": kind 8
  OwnForm,          // "&eigenes Formular...": kind 1
  PaymentSlip,      // "&Zahlschein drucken..." (its window says "Gutschrift drucken"): kind 1
  CashOnDeliveryA4, // "A&4 Nachnahmesendung...": kind 1
  CashOnDeliveryA5,
  GoodsA4, // "Brief A4 Warensend&ung...": kind 1
  GoodsA5,
  ParcelCard,  // kind 1
  ParcelLabel, // kind 1
  OrderLabel,  // the order labels of "&Drucken...": kind 1
  Letter,      // serial letters and the A4/A5 letters: kind 1
  FirstDunning, // kind 2
  SecondDunning,
  ThirdDunning,
  FourthDunning, // kind 9
  FifthDunning,  // kind 10
  LawyersLetter, // kind 11
  PurchaseReminder, // "Bestell&mahnung": kind 2
};

// The kind number the print run passes on: 0 invoice, receipt or purchase order, 1 any
// document without effect, 2 ... 4 the first three dunning letters, 8 quotation, 9 and
// 10 the fourth and fifth dunning letter, 11 the lawyer's letter, 12 delivery note.
int statusKind(DocumentKind kind);

// The status bit printing sets (0 for the kinds without effect): kind k sets bit k,
// except the invoice (bit 7, "Rechnung gedruckt") and the delivery note (bit 13).
std::uint16_t printedBit(DocumentKind kind);

// True for the kinds that book stock (invoice, receipt, purchase order, delivery note):
// a print run of such a kind asks message 25 in the stock mode "Vor jedem Abbuchen fragen".
bool booksStock(DocumentKind kind);

// Message 25 as the run asks it: true for "Ja".
using StockQuestion = std::function<bool()>;

struct DocumentEffectsServices {
  RecordStore& store; // its current order family is the family of the orders printed
  const Settings& settings;
  CalendarDate today;
  // Message 25, "Möchten Sie den Auftrag vom Lager abbuchen": true for "Ja". Asked at
  // most once per DocumentEffects (that is, per print run), and only in stock mode 1 when
  // stock is to be booked. Empty: answered "Nein".
  StockQuestion askStockBooking;
};

// The effects of one print run: one object per run, `apply` per order printed.
class DocumentEffects {
public:
  explicit DocumentEffects(DocumentEffectsServices services);

  // Asks message 25 now when the run needs the answer (stock mode 1, a kind that books
  // stock); a run calls it before its first page so the question comes first, as it
  // always did. Asked once; `apply` asks itself when the run did not.
  void prepare(DocumentKind kind);

  // Applies the effects of `kind` to order record n of the store's current family:
  // reads it, changes what the kind changes and writes it. A deleted order, or a record
  // outside the file, is left alone (nullopt). Returns the order's main record as it
  // stands afterwards. Throws Failure (the order is not written then).
  std::optional<Record> apply(DocumentKind kind, std::int64_t n);

  // The same on an order held in memory (the order form's): books stock and turnover and
  // changes the status and the date in `order`; true when `order` changed and must be
  // written by the caller. Throws Failure.
  bool applyTo(DocumentKind kind, Record& order);

  // Books the stock of `order` out as printing does, when its stock is not booked yet
  // (bit 0 clear, sales orders only) and the stock mode says so; sets bit 0 when it did.
  // The status editor books with this too. Throws Failure.
  void bookStockAsPrinted(Record& order);

private:
  bool stockWanted();

  DocumentEffectsServices services_;
  std::optional<bool> bookStock_; // the run's answer, once known
};

// One order, one document: a DocumentEffects of its own (message 25 asked through
// `askStockBooking` when needed). Returns the order's main record afterwards, nullopt for
// a deleted or missing order. Throws Failure.
std::optional<Record> applyDocumentEffects(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                           DocumentKind kind, std::int64_t n, StockQuestion askStockBooking = {});

} // namespace bilvano
