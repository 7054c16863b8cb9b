/*
 * Checks what printing a document does to its order: the status bits, the processing date, the
 * stock on hand and the customer's turnover. The tests store an order, apply the effects of a
 * document kind to it and read the files back. The status bits also act as the memory between
 * printings, since stock and turnover that are marked as booked are not booked again. Whether
 * stock is booked at all depends on the stock mode and, in the asking mode, on an answer that
 * holds for a whole run.
 */
#include "orders/document_effects.h"

#include <gtest/gtest.h>

#include "config/settings.h"
#include "orders/order_status.h"
#include "support/booked_orders.h"

namespace bilvano {
namespace {

using namespace orderstatus;
using testing::BookedOrders;

// Screws and nuts start at 100. The kit has a stock of its own, 10, and is made up of 2 screws and
// 1 nut apiece.
class DocumentEffectsTest : public ::testing::Test, protected BookedOrders {
protected:
  DocumentEffectsTest() {
    screw = stockArticle("Schraube", 100);
    nut = stockArticle("Mutter", 100);
    kit = stockArticle("Satz", 10, {{screw, 2}, {nut, 1}});
  }

  // Mode 0 books without asking, 1 asks first, 2 switches the bookings off. The mode is a single
  // byte in the settings block.
  void setStockMode(int mode) { settings.bytes[settingsbyte::StockMode] = static_cast<std::uint8_t>(mode); }

  // Handles one document as a run of its own, so the question may come up again with each call.
  // The callback counts how often it is asked and replies with the answer set by the test. The
  // result is the updated order, or empty when there is no order to work on.
  std::optional<Record> print(DocumentKind kind, std::int64_t n) {
    return applyDocumentEffects(store, settings, kToday, kind, n, [this] {
      ++questions;
      return answer;
    });
  }

  std::int64_t screw = 0, nut = 0, kit = 0;
  bool answer = true;
  int questions = 0;
};

TEST_F(DocumentEffectsTest, KindsSetTheirBitsAndTheRestChangeNothing) {
  struct Case {
    DocumentKind kind;
    int statusKind;
    std::uint16_t bit;
  };
  // Invoice and receipt share one kind and one bit. The last four kinds have no bit of their own,
  // so printing them leaves no mark in the status.
  const Case cases[] = {
      {DocumentKind::Invoice, 0, InvoicePrinted},      {DocumentKind::Receipt, 0, InvoicePrinted},
      {DocumentKind::DeliveryNote, 12, DeliveryNotePrinted}, {DocumentKind::Quotation, 8, QuotationPrinted},
      {DocumentKind::FirstDunning, 2, FirstDunning},   {DocumentKind::ThirdDunning, 4, ThirdDunning},
      {DocumentKind::FourthDunning, 9, FourthDunning}, {DocumentKind::LawyersLetter, 11, LawyersLetter},
      {DocumentKind::Confirmation, 1, 0},             {DocumentKind::ParcelLabel, 1, 0},
      {DocumentKind::OwnForm, 1, 0},                  {DocumentKind::PaymentSlip, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(statusKind(c.kind), c.statusKind);
    EXPECT_EQ(printedBit(c.kind), c.bit);
  }
  // A dunning letter of a cancelled order takes it back into business and dates it.
  const std::int64_t n = addOrder(huber, {{screw, 1, 10}}, Cancelled);
  // An old date is stored first, so that the change to today's date can be seen.
  Record stored = storedOrder(n);
  stored.setText("BEARDATUM", "01.01.2026");
  store.open(RecordFileId::OrderMain).write(n, stored.bytes());
  const auto dunned = print(DocumentKind::SecondDunning, n);
  ASSERT_TRUE(dunned);
  // Compares the whole status: the dunning bit has been added and the cancelled bit is gone.
  EXPECT_EQ(status(n), SecondDunning);
  EXPECT_EQ(storedOrder(n).text("BEARDATUM"), "16.12.2026");
  EXPECT_DOUBLE_EQ(onHand(screw), 100); // no stock, no turnover
  EXPECT_DOUBLE_EQ(turnover(huber), 0);

  // An order confirmation leaves the order as it is.
  const std::int64_t other = addOrder(huber, {{screw, 1, 10}});
  print(DocumentKind::Confirmation, other);
  EXPECT_EQ(status(other), 0);
  EXPECT_EQ(storedOrder(other).text("BEARDATUM"), "");
}

// The second pass must find the same figures as the first: 100 - 4 = 96 screws, 100 - 3 = 97 nuts
// and a turnover of 4 × 2.50 + 3 × 10 = 40.
TEST_F(DocumentEffectsTest, AnInvoicePrintedTwiceBooksStockAndTurnoverOnce) {
  const std::int64_t n = addOrder(huber, {{screw, 4, 2.5}, {nut, 3, 10}});
  for (int i = 0; i < 2; ++i) {
    const auto order = print(DocumentKind::Invoice, n);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->integer("STATUS"), InvoicePrinted | StockBooked | TurnoverAdded);
    EXPECT_DOUBLE_EQ(onHand(screw), 96);
    EXPECT_DOUBLE_EQ(onHand(nut), 97);
    EXPECT_DOUBLE_EQ(turnover(huber), 40);
  }
  EXPECT_EQ(statusName(status(n)), "Rechnung gedruckt");
  EXPECT_EQ(questions, 0); // mode 0 books without asking
}

// The delivery note books out 5 screws and sets StockBooked. The invoice finds that bit, leaves
// the 95 as they are and adds just the turnover of 5 × 1.
TEST_F(DocumentEffectsTest, DeliveryNoteThenInvoiceBooksTheStockOnce) {
  const std::int64_t n = addOrder(huber, {{screw, 5, 1}});
  print(DocumentKind::DeliveryNote, n);
  EXPECT_EQ(status(n), DeliveryNotePrinted | StockBooked);
  EXPECT_DOUBLE_EQ(onHand(screw), 95);
  EXPECT_DOUBLE_EQ(turnover(huber), 0); // the delivery note adds no turnover
  print(DocumentKind::Invoice, n);
  EXPECT_EQ(status(n), DeliveryNotePrinted | StockBooked | InvoicePrinted | TurnoverAdded);
  EXPECT_DOUBLE_EQ(onHand(screw), 95);
  EXPECT_DOUBLE_EQ(turnover(huber), 5);
}

// Both the kit and its parts are booked: 10 - 3 = 7 kits, 100 - 3 × 2 = 94 screws and 100 - 3 × 1
// = 97 nuts.
TEST_F(DocumentEffectsTest, AKitSoldThreeTimesTakesSixOfItsTwoUnitComponent) {
  const std::int64_t n = addOrder(huber, {{kit, 3, 20}});
  print(DocumentKind::Invoice, n);
  EXPECT_DOUBLE_EQ(onHand(kit), 7);
  EXPECT_DOUBLE_EQ(onHand(screw), 94);
  EXPECT_DOUBLE_EQ(onHand(nut), 97);
}

TEST_F(DocumentEffectsTest, StockModesDecideAndTheQuestionIsAskedOncePerRun) {
  const std::int64_t first = addOrder(huber, {{screw, 1, 10}});
  const std::int64_t second = addOrder(meier, {{screw, 2, 10}});

  setStockMode(1);
  answer = false; // "Nein": printed, but no stock booked
  // Uses the class directly, because print() would start a new run for each order. prepare()
  // settles the question once, and the apply() calls that follow share its answer.
  DocumentEffects run({store, settings, kToday, [this] {
                         ++questions;
                         return answer;
                       }});
  run.prepare(DocumentKind::Quotation);
  EXPECT_EQ(questions, 0); // a quotation books nothing: no question
  run.prepare(DocumentKind::Invoice);
  run.apply(DocumentKind::Invoice, first);
  run.apply(DocumentKind::Invoice, second);
  EXPECT_EQ(questions, 1);
  // The missing StockBooked bit records that the booking is still to be done, while the turnover
  // is added whatever the answer was.
  EXPECT_EQ(status(first), InvoicePrinted | TurnoverAdded);
  EXPECT_DOUBLE_EQ(onHand(screw), 100);
  EXPECT_DOUBLE_EQ(turnover(meier), 20);

  // A later run answered "Ja" books what is still unbooked, once.
  answer = true;
  // The status bits tell what is left to do: the stock is booked now, 100 - 1 = 99, and the
  // turnover stays at 10 because it was added the first time.
  print(DocumentKind::Invoice, first);
  EXPECT_EQ(status(first), InvoicePrinted | TurnoverAdded | StockBooked);
  EXPECT_DOUBLE_EQ(onHand(screw), 99);
  EXPECT_DOUBLE_EQ(turnover(huber), 10);

  // Bookings switched off: never booked, bit 0 stays clear.
  setStockMode(2);
  const std::int64_t third = addOrder(huber, {{screw, 7, 1}});
  print(DocumentKind::DeliveryNote, third);
  EXPECT_EQ(status(third), DeliveryNotePrinted);
  EXPECT_DOUBLE_EQ(onHand(screw), 99);
}

TEST_F(DocumentEffectsTest, APrepaidOrderIsClosedByItsInvoiceAndAClosedOrderKeepsItsDate) {
  // With nothing left open, the invoice also sets Closed.
  const std::int64_t n = addOrder(huber, {{screw, 1, 10}}, 0, /*open*/ 0, /*paid*/ 10);
  print(DocumentKind::Invoice, n);
  EXPECT_EQ(status(n), InvoicePrinted | StockBooked | TurnoverAdded | Closed);
  EXPECT_EQ(statusName(status(n)), "abgeschlossen");
  EXPECT_EQ(storedOrder(n).text("BEARDATUM"), "16.12.2026");

  // Replaces the date with one that is not today's, so that a dunning letter changing it would be
  // noticed.
  Record stored = storedOrder(n);
  stored.setText("BEARDATUM", "01.02.2026");
  store.open(RecordFileId::OrderMain).write(n, stored.bytes());
  print(DocumentKind::FirstDunning, n);
  EXPECT_EQ(storedOrder(n).text("BEARDATUM"), "01.02.2026");
}

TEST_F(DocumentEffectsTest, DeletedAndMissingOrdersAreLeftAlone) {
  const std::int64_t n = addOrder(huber, {{screw, 1, 10}});
  Record deleted = storedOrder(n);
  deleted.markDeleted();
  store.open(RecordFileId::OrderMain).write(n, deleted.bytes());
  EXPECT_FALSE(print(DocumentKind::Invoice, n));
  // Record 7 does not exist. The count at the end shows that it was not created by the attempt
  // either.
  EXPECT_FALSE(print(DocumentKind::Invoice, 7));
  EXPECT_DOUBLE_EQ(onHand(screw), 100);
  EXPECT_EQ(count(RecordFileId::OrderMain), 1);
}

TEST_F(DocumentEffectsTest, APrintedPurchaseOrderMarksItsArticlesOrdered) {
  // The family is switched before the order is stored, so that storing, printing and reading back
  // all work on the purchase orders.
  store.setOrderFamily(OrderFamily::Purchases);
  const std::int64_t n = addOrder(meier, {{nut, 50, 1}});
  print(DocumentKind::PurchaseOrder, n);
  // Just the bit with the value 2 is looked at; the article's other flags do not matter here.
  EXPECT_EQ(stock.stock(nut).integer("LAGERFLAGS") & 2, 2);
  EXPECT_DOUBLE_EQ(onHand(nut), 100); // nothing booked out
  EXPECT_EQ(status(n) & InvoicePrinted, InvoicePrinted);
}

} // namespace
} // namespace bilvano
