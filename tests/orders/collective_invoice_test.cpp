/*
 * Checks how the open delivery notes of a customer are merged into one new order that is then
 * invoiced as a whole. The tests store notes with chosen lines and status bits, run the merge, and
 * read the new order, the notes and the stock back from the files. Three things have to carry
 * over: the lines, the open and paid amounts, and whether the stock has been booked out. Merged
 * notes are marked so that a second run passes them by, and some tests print the new order's
 * invoice afterwards to see that the stock is booked exactly once.
 */
#include "orders/collective_invoice.h"

#include <gtest/gtest.h>

#include "orders/document_effects.h"
#include "orders/order_bookings.h"
#include "orders/order_status.h"
#include "support/booked_orders.h"

namespace bilvano {
namespace {

using namespace orderstatus;
using testing::BookedOrders;
using testing::Line;

// BookedOrders brings the store, settings, desktop and customers along with the helpers that read
// them back. Both articles start with 100 on hand, the figure the stock checks count from.
class CollectiveInvoiceTest : public ::testing::Test, protected BookedOrders {
protected:
  CollectiveInvoiceTest() {
    screw = stockArticle("Schraube", 100);
    nut = stockArticle("Mutter", 100);
  }

  // The result is the record number of the new order, or empty when the customer has nothing to
  // merge. With quiet set, that case passes without a message.
  std::optional<std::int64_t> collect(std::int32_t customer, bool quiet = false) {
    return makeCollectiveInvoice({store, settings, desktop, kToday}, customer, quiet);
  }

  // Stores the note with its status bits and nothing else. With stockBooked the bit is set but the
  // quantity on hand is not lowered, so a booked note for 2 screws still leaves 100 in the file.
  std::int64_t deliveryNote(std::int32_t customer, const std::vector<Line>& lines, bool stockBooked = true) {
    return addOrder(customer, lines, DeliveryNotePrinted | (stockBooked ? StockBooked : 0));
  }

  std::int64_t screw = 0, nut = 0;
};

// The two notes hold five lines, of which only the screws at 10.00 without discount agree in
// article, price and discount. That leaves four lines, in the order in which they first appear.
TEST_F(CollectiveInvoiceTest, LinesMergeOnlyWhenArticlePriceAndDiscountAreEqual) {
  const std::int64_t first = deliveryNote(huber, {{screw, 2, 10}, {nut, 1, 5}});
  const std::int64_t second = deliveryNote(huber, {{screw, 3, 10}, {screw, 1, 12}, {nut, 4, 5, 10}});
  // Another customer's note, which the merge must neither take in nor mark.
  const std::int64_t other = deliveryNote(meier, {{screw, 9, 10}});
  const auto n = collect(huber);
  ASSERT_TRUE(n);
  // The three notes are records 0 to 2, so the new order becomes record 3.
  EXPECT_EQ(*n, 3);
  const Record collective = storedOrder(*n);
  EXPECT_EQ(collective.integer("KUNDE"), huber);
  EXPECT_EQ(collective.text("NUMMER"), "100"); // the next order number
  EXPECT_EQ(collective.text("VERSANDART"), "per Lieferschein");
  EXPECT_EQ(collective.integer("STATUS"), StockBooked); // both notes had their stock booked
  const std::vector<Line> lines = linesOf(collective.number("POSITION"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].article, screw);
  EXPECT_DOUBLE_EQ(lines[0].quantity, 5); // 2 + 3 at 10.00
  EXPECT_DOUBLE_EQ(lines[1].quantity, 1); // the nut at 5.00
  EXPECT_DOUBLE_EQ(lines[2].price, 12);   // another price: a line of its own
  EXPECT_DOUBLE_EQ(lines[3].discount, 10); // another discount: a line of its own
  // The printed total is the amount the notes left open.
  const double open = storedOrder(first).number("OFFEN") + storedOrder(second).number("OFFEN");
  EXPECT_DOUBLE_EQ(collective.number("OFFEN"), open);
  // Here the total is worked out from the merged lines and must match the stored amounts to within
  // half a cent.
  EXPECT_NEAR(orderPayable(store, settings, collective), open, 0.005);

  EXPECT_EQ(status(first), DeliveryNotePrinted | CollectiveInvoice); // the stock moved on
  EXPECT_EQ(status(second), DeliveryNotePrinted | CollectiveInvoice);
  EXPECT_EQ(status(other), DeliveryNotePrinted | StockBooked);
  EXPECT_EQ(statusName(status(first)), "Sammelrechnung erstellt");

  // Nothing left to merge: message 53; quietly nothing at all.
  EXPECT_FALSE(collect(huber));
  EXPECT_NE(desktop.shownUtf8().back().find("Keine Lieferscheine von diesem Kunden"), std::string::npos);
  const std::size_t shown = desktop.shown.size();
  EXPECT_FALSE(collect(huber, true));
  EXPECT_EQ(desktop.shown.size(), shown);
  // Three notes and one collective order: the two attempts in vain have added no empty order.
  EXPECT_EQ(count(RecordFileId::OrderMain), 4);

  // Its invoice books no stock again.
  applyDocumentEffects(store, settings, kToday, DocumentKind::Invoice, *n);
  // The collective order took over StockBooked from its notes, so its invoice leaves the 100
  // alone.
  EXPECT_DOUBLE_EQ(onHand(screw), 100);
}

TEST_F(CollectiveInvoiceTest, StockBookingsOfTheNotesBecomeOne) {
  // One note booked, one not: the rest is booked out as they are merged.
  deliveryNote(huber, {{screw, 2, 10}}, true);
  deliveryNote(huber, {{nut, 3, 5}}, false);
  const auto mixed = collect(huber);
  ASSERT_TRUE(mixed);
  EXPECT_EQ(status(*mixed), StockBooked);
  // The unbooked note's 3 nuts are taken out during the merge, 100 - 3 = 97, so the new order can
  // count as booked as a whole.
  EXPECT_DOUBLE_EQ(onHand(nut), 97);
  EXPECT_DOUBLE_EQ(onHand(screw), 100); // its note's booking is written in the files already

  // None booked: the collective order's invoice books them, as the stock mode says.
  deliveryNote(meier, {{screw, 1, 10}}, false);
  const auto none = collect(meier);
  ASSERT_TRUE(none);
  // No stock bit is set, which leaves the booking to the invoice: 100 - 1 = 99 screws.
  EXPECT_EQ(status(*none), 0);
  applyDocumentEffects(store, settings, kToday, DocumentKind::Invoice, *none);
  EXPECT_DOUBLE_EQ(onHand(screw), 99);
}

TEST_F(CollectiveInvoiceTest, NotesWithoutLinesStillHandTheirAmountsOn) {
  // 80 is still open and 20 paid. With no lines to calculate from, both amounts can only come from
  // the note itself.
  const std::int64_t note = addOrder(huber, {}, DeliveryNotePrinted, 80, 20);
  const auto n = collect(huber);
  ASSERT_TRUE(n);
  EXPECT_DOUBLE_EQ(storedOrder(*n).number("OFFEN"), 80);
  EXPECT_DOUBLE_EQ(storedOrder(*n).number("BEGLICHEN"), 20);
  EXPECT_EQ(status(note), DeliveryNotePrinted | CollectiveInvoice);
}

// Each of the three notes would qualify but for one thing: the invoice bit, the cancelled bit or
// the deletion mark.
TEST_F(CollectiveInvoiceTest, InvoicedCancelledAndDeletedNotesStayOut) {
  addOrder(huber, {{screw, 1, 10}}, DeliveryNotePrinted | InvoicePrinted);
  addOrder(huber, {{screw, 1, 10}}, DeliveryNotePrinted | Cancelled);
  const std::int64_t deleted = deliveryNote(huber, {{screw, 1, 10}});
  Record record = storedOrder(deleted);
  record.markDeleted();
  store.open(RecordFileId::OrderMain).write(deleted, record.bytes());
  EXPECT_FALSE(collect(huber));
}

// The notes of the two customers are interleaved, so the batch has to gather them by customer and
// not by neighbouring records.
TEST_F(CollectiveInvoiceTest, TheBatchMakesOneCollectiveOrderPerCustomer) {
  deliveryNote(huber, {{screw, 1, 10}});
  deliveryNote(meier, {{nut, 1, 5}});
  deliveryNote(huber, {{screw, 2, 10}});
  desktop.answers = {2}; // message 57: "Nein"
  EXPECT_FALSE(askAllCollectiveInvoices(desktop));
  EXPECT_NE(desktop.shownUtf8().back().find("Sollen alle Lieferscheine"), std::string::npos);
  // Asking and merging are separate calls: the "Nein" above just makes the question return false,
  // and the batch runs here regardless.
  const std::vector<std::int64_t> made = makeAllCollectiveInvoices({store, settings, desktop, kToday});
  EXPECT_EQ(made, (std::vector<std::int64_t>{3, 4}));
  EXPECT_EQ(storedOrder(3).integer("KUNDE"), huber);
  // Huber's first and third notes are joined: 1 + 2 = 3 screws.
  EXPECT_DOUBLE_EQ(linesOf(storedOrder(3).number("POSITION")).at(0).quantity, 3);
  EXPECT_EQ(storedOrder(4).integer("KUNDE"), meier);
  // Two orders were made, so the next number has gone from 100 to 102.
  EXPECT_EQ(settings.nextOrder, 102);
}

} // namespace
} // namespace bilvano
