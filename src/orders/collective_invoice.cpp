/*
 * Turns one customer's open delivery notes into a single new order, either for a given customer or
 * for all of them in a batch. The notes are first read into memory with their record numbers.
 * Their lines are then gathered into a new position chain, the new order is written, stock
 * bookings are evened out and the notes are marked last. Both stock decisions use the statuses
 * held in memory, so they must run before the marking loop changes those copies. The batch relies
 * on the marks already being in the file when it reads the next order.
 */
#include "orders/collective_invoice.h"

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "masterdata/stock_booking.h"
#include "orders/order_amounts.h"
#include "orders/order_records.h"
#include "orders/order_status.h"
#include "store/position_chain.h"

namespace bilvano {
namespace {

// A note as it was read, with the record number it must be written back to.
struct Merged {
  std::int64_t n;
  Record order;
};

// One buffer serves the whole scan; push_back copies it, so the next read does not disturb the
// notes already kept.
std::vector<Merged> mergeableOrders(const RecordFile& orders, std::int32_t customer) {
  std::vector<Merged> merged;
  Record order(layout::order);
  for (std::int64_t n = 0; n < orders.count(); ++n) {
    orders.read(n, order.bytes());
    if (order.integer("KUNDE") == customer && isMergeableDeliveryNote(order)) merged.push_back({n, order});
  }
  return merged;
}

// Price and discount are compared exactly, without tolerance: 10.00 and 10.01 stay two lines.
bool sameLine(const Record& a, const Record& b) {
  return a.integer("ARTIKEL") == b.integer("ARTIKEL") && a.number("PREIS") == b.number("PREIS") &&
         a.number("RABATT") == b.number("RABATT");
}

// Adds the lines of `first`'s chain to the collective chain whose head is `head`.
void mergeLines(RecordFile& positions, Settings& settings, double first, double& head) {
  // The setting is inverted: 0 permits freed line records to be used again.
  const bool reuseFree = settings.bytes[settingsbyte::ReuseFreeLineItems] == 0;
  Record item(layout::lineItem);
  Record collected(layout::lineItem);
  for (const std::int64_t at : chainPositions(positions, first)) {
    positions.read(at, item.bytes());
    bool added = false;
    // The collective chain is walked afresh for each item, because the previous item may have
    // lengthened it. Equal lines within one note therefore merge as well: 3 pieces and later 2
    // pieces of the same article, price and discount become one line of 5.
    for (const std::int64_t into : chainPositions(positions, head)) {
      positions.read(into, collected.bytes());
      if (!sameLine(collected, item)) continue;
      // Only the quantity changes; the rest of the record goes back as it was read, so the first
      // matching line keeps its own details.
      collected.setNumber("ANZAHL", collected.number("ANZAHL") + item.number("ANZAHL"));
      positions.write(into, collected.bytes());
      added = true;
      break;
    }
    // The head is passed by reference because it starts at -1 and the first append has to give the
    // chain its beginning.
    if (!added) appendToChain(positions, head, item, reuseFree, settings.lastLineItem);
  }
}

// AskFirst counts as switched on, and merging asks no question of its own in that mode.
bool bookingsSwitchedOff(const Settings& settings) {
  const auto mode = stockMode(settings);
  return mode != StockMode::AlwaysBook && mode != StockMode::AskFirst;
}

std::size_t bookedCount(const std::vector<Merged>& merged) {
  std::size_t booked = 0;
  for (const Merged& m : merged)
    if (m.order.integer("STATUS") & orderstatus::StockBooked) ++booked;
  return booked;
}

// Whether the collective order's stock counts as booked: when every merged note's was,
// or when some were and the rest is booked out now. When none was, the invoice books the
// stock as the stock mode says.
bool stockBookedAfterMerge(const Settings& settings, const std::vector<Merged>& merged) {
  // With three notes of which two are booked, the result is true while bookings are on and false
  // when they are off. Three of three give true in either mode, none of three gives false. This
  // must agree with what unifyStockBookings does afterwards.
  const std::size_t booked = bookedCount(merged);
  return booked == merged.size() || (booked > 0 && !bookingsSwitchedOff(settings));
}

// Some notes booked, some not: the goods left with every note, so the rest is booked out;
// with bookings switched off the booked ones are booked back instead.
void unifyStockBookings(RecordStore& store, const Settings& settings, const std::vector<Merged>& merged) {
  // For two booked notes out of three, bookings on means one note is booked out, bookings off
  // means two are booked back. When all or none are booked there is nothing to even out.
  const std::size_t booked = bookedCount(merged);
  if (booked == 0 || booked == merged.size()) return;
  const bool off = bookingsSwitchedOff(settings);
  for (const Merged& m : merged) {
    const bool wasBooked = (m.order.integer("STATUS") & orderstatus::StockBooked) != 0;
    if (off && wasBooked) bookOrderStock(store, m.order.number("POSITION"), BookingDirection::Back);
    if (!off && !wasBooked) bookOrderStock(store, m.order.number("POSITION"), BookingDirection::Out);
  }
}

} // namespace

bool isMergeableDeliveryNote(const Record& order) {
  // The test needs the printed bit set and all three excluding bits clear. The CollectiveInvoice
  // bit is what keeps a note from being merged a second time.
  const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
  return !order.isDeleted() && (status & orderstatus::DeliveryNotePrinted) &&
         !(status & (orderstatus::CollectiveInvoice | orderstatus::InvoicePrinted | orderstatus::Cancelled));
}

std::optional<std::int64_t> makeCollectiveInvoice(CollectiveInvoiceServices services, std::int32_t customer,
                                                  bool quiet) {
  RecordStore& store = services.store;
  RecordFile& orders = store.open(RecordFileId::OrderMain);
  std::vector<Merged> merged = mergeableOrders(orders, customer);
  if (merged.empty()) {
    if (!quiet) showMessage(services.desktop, 53, ButtonSet::Ok);
    return std::nullopt;
  }

  // The new order exists only in memory until file.write below.
  OrderFile file(store, services.settings, services.desktop, services.today);
  Order collective = file.fresh(customer);
  Record& main = collective.main;
  main.setText("VERSANDART", "per Lieferschein");
  RecordFile& positions = store.open(RecordFileId::LineItems);
  double head = -1;
  double open = 0;
  double paid = 0;
  for (const Merged& m : merged) {
    open += m.order.number("OFFEN");
    paid += m.order.number("BEGLICHEN");
    // Each note overwrites the value, so the collective order ends up with the BESTELLART of the
    // last note in file order.
    main.setText("BESTELLART", m.order.text("BESTELLART"));
    mergeLines(positions, services.settings, m.order.number("POSITION"), head);
  }
  main.setNumber("POSITION", head);
  // The sums are rounded once, after adding, so no rounding differences build up from note to
  // note.
  main.setNumber("OFFEN", roundAmount(open, services.settings.decimals));
  main.setNumber("BEGLICHEN", roundAmount(paid, services.settings.decimals));
  if (stockBookedAfterMerge(services.settings, merged)) main.setInteger("STATUS", orderstatus::StockBooked);
  // The collective order is written before its notes are marked, whatever its lines: the
  // amounts of the notes are never left without an order that carries them.
  std::int64_t n = file.count();
  // Up to here no note has been changed. If the write fails, releasing the new lines is enough,
  // and the notes can still be merged later. The caller gets nullopt in this case too, not just
  // when there was nothing to merge.
  if (!file.write(n, collective)) {
    freeChain(positions, head, services.settings.lastLineItem); // message 2 was shown
    return std::nullopt;
  }
  unifyStockBookings(store, services.settings, merged);
  for (Merged& m : merged) {
    const auto status = static_cast<std::uint16_t>(m.order.integer("STATUS"));
    // The booking now belongs to the collective order, so the note gives up its StockBooked bit;
    // otherwise the same goods would count as booked in two orders. Only the status is altered
    // here: amounts and POSITION remain in the note's record.
    m.order.setInteger("STATUS", (status | orderstatus::CollectiveInvoice) & ~orderstatus::StockBooked);
    orders.write(m.n, m.order.bytes());
  }
  return n;
}

bool askAllCollectiveInvoices(Desktop& desktop) { return showMessage(desktop, 57, ButtonSet::YesNo) == 1; }

std::vector<std::int64_t> makeAllCollectiveInvoices(CollectiveInvoiceServices services) {
  std::vector<std::int64_t> made;
  const RecordFile& orders = services.store.open(RecordFileId::OrderMain);
  Record order(layout::order);
  // The count is read again on each pass, so orders appended by the batch are visited too. They
  // lack the DeliveryNotePrinted bit and are skipped. Further notes of a customer already served
  // are read with their new mark and skipped as well.
  for (std::int64_t n = 0; n < orders.count(); ++n) {
    orders.read(n, order.bytes());
    if (!isMergeableDeliveryNote(order)) continue;
    if (const auto collective = makeCollectiveInvoice(services, order.integer("KUNDE"), true))
      made.push_back(*collective);
  }
  return made;
}

} // namespace bilvano
