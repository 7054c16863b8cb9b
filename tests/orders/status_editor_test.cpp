/*
 * Drives the status editor without its window: boxes are checked, a date is set, and ok() stores
 * the result. Checking a box first changes only the editor's own state, with dependent boxes
 * following along. ok() then validates the date, asks for confirmation if the status changed, and
 * carries out bookings or a cancellation. The scripted desktop supplies the answers, so these must
 * be queued before ok() is called. Each test then reads the stored order and the stock back to see
 * what really changed.
 */
#include "orders/status_editor.h"

#include <gtest/gtest.h>

#include "orders/order_status.h"
#include "support/booked_orders.h"

namespace bilvano {
namespace {

using namespace orderstatus;
using testing::BookedOrders;

class StatusEditorTest : public ::testing::Test, protected BookedOrders {
protected:
  StatusEditorTest() { screw = stockArticle("Schraube", 100); }

  // Each call opens the stored record anew, so a second editor starts from what the first one
  // saved.
  StatusEditor editor(std::int64_t n) {
    auto e = StatusEditor::open({store, settings, desktop, kToday}, n);
    EXPECT_TRUE(e);
    return *e;
  }

  std::int64_t screw = 0;
};

TEST_F(StatusEditorTest, TheBoxesCarryEachOtherAlong) {
  const std::int64_t n = addOrder(huber, {{screw, 1, 10}});
  StatusEditor e = editor(n);
  struct Click {
    int bit;
    bool checked;
    std::uint16_t boxes; // afterwards
  };
  // The clicks act on one editor in turn, so each row starts from the boxes of the row before.
  // Checking a box brings in those it depends on, and unchecking drops those that depend on it:
  // clearing bit 9 removes the fourth and fifth letters, and clearing the invoice removes all that
  // rests on it.
  const Click clicks[] = {
      {1, true, Closed | InvoicePrinted},
      {4, true, Closed | InvoicePrinted | FirstDunning | SecondDunning | ThirdDunning},
      {3, false, Closed | InvoicePrinted | FirstDunning},
      {10, true,
       Closed | InvoicePrinted | FirstDunning | SecondDunning | ThirdDunning | FourthDunning | FifthDunning},
      {9, false, Closed | InvoicePrinted | FirstDunning | SecondDunning | ThirdDunning},
      {11, true,
       Closed | InvoicePrinted | FirstDunning | SecondDunning | ThirdDunning | FourthDunning | FifthDunning |
           LawyersLetter},
      {7, false, 0},
      {12, true, CollectiveInvoice | DeliveryNotePrinted},
      {13, false, 0},
      {8, true, QuotationPrinted},
      {0, true, QuotationPrinted}, // bit 0 has no box
      {6, true, QuotationPrinted}, // nor has bit 6
  };
  for (const Click& click : clicks) {
    e.setChecked(click.bit, click.checked);
    EXPECT_EQ(e.boxes(), click.boxes) << click.bit << " " << click.checked;
  }
  EXPECT_EQ(statusCheckBoxes().size(), 12u);
  EXPECT_STREQ(findStatusCheckBox(11)->caption, "An&waltsbrief gedruckt");
}

TEST_F(StatusEditorTest, UncheckingTheInvoiceKeepsOnlyTheHiddenBitsAndNeverUndoesBookings) {
  const std::int64_t n =
      addOrder(huber, {{screw, 2, 10}}, Closed | FirstDunning | SecondDunning | InvoicePrinted | StockBooked | TurnoverAdded);
  StatusEditor e = editor(n);
  EXPECT_TRUE(e.isChecked(1) && e.isChecked(2) && e.isChecked(3) && e.isChecked(7));
  // Closed and the dunning letters rest on the invoice and go with it. StockBooked and
  // TurnoverAdded have no box and must survive, because they record that bookings were made.
  e.setChecked(7, false);
  e.setDate("05.12.2026");
  desktop.answers = {2}; // message 58: "Nein", the editor stays
  EXPECT_FALSE(e.ok());
  EXPECT_NE(desktop.shownUtf8().back().find("Sie haben den Status"), std::string::npos);
  // Answering "Nein" must leave the stored status untouched, although the editor already holds the
  // new one.
  EXPECT_EQ(status(n), Closed | FirstDunning | SecondDunning | InvoicePrinted | StockBooked | TurnoverAdded);
  desktop.answers = {1};
  EXPECT_TRUE(e.ok());
  EXPECT_EQ(status(n), StockBooked | TurnoverAdded);
  EXPECT_EQ(storedOrder(n).text("BEARDATUM"), "05.12.2026");
  EXPECT_DOUBLE_EQ(onHand(screw), 100); // nothing booked back
}

TEST_F(StatusEditorTest, CheckingTheInvoiceBooksWhatPrintingWouldOnce) {
  const std::int64_t n = addOrder(meier, {{screw, 3, 5}});
  StatusEditor e = editor(n);
  e.setChecked(7, true);
  desktop.answers = {1};
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(status(n), InvoicePrinted | StockBooked | TurnoverAdded);
  // The same bookings as on printing: 100 - 3 = 97 in stock and 3 x 5 = 15 turnover. The hidden
  // bits set along with them prevent a second booking.
  EXPECT_DOUBLE_EQ(onHand(screw), 97);
  EXPECT_DOUBLE_EQ(turnover(meier), 15);

  // Stored unchanged: the date alone, no question, nothing booked again.
  StatusEditor again = editor(n);
  again.takeToday();
  // The number of messages before ok() shows that an unchanged status is stored without a
  // question; no answer is queued for one.
  const std::size_t shown = desktop.shown.size();
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(desktop.shown.size(), shown);
  EXPECT_EQ(storedOrder(n).text("BEARDATUM"), "16.12.2026");
  EXPECT_DOUBLE_EQ(onHand(screw), 97);
  EXPECT_DOUBLE_EQ(turnover(meier), 15);
}

TEST_F(StatusEditorTest, CheckingCancelledCancelsTheOrderWithItsBookings) {
  const std::int64_t n = addOrder(huber, {{screw, 4, 10}});
  StatusEditor e = editor(n);
  e.setChecked(13, true);
  desktop.answers = {1};
  ASSERT_TRUE(e.ok()); // delivery note: stock booked
  EXPECT_DOUBLE_EQ(onHand(screw), 96);
  StatusEditor cancel = editor(n);
  cancel.setChecked(5, true);
  desktop.answers = {1};
  ASSERT_TRUE(cancel.ok());
  // Cancelling replaces the whole status: the delivery note and the stock bit are gone, and the 4
  // units are returned, 96 + 4 = 100.
  EXPECT_EQ(status(n), Cancelled);
  EXPECT_EQ(statusName(status(n)), "storniert");
  EXPECT_DOUBLE_EQ(onHand(screw), 100);
}

TEST_F(StatusEditorTest, ADateThatIsNoDayIsRefused) {
  const std::int64_t n = addOrder(huber, {{screw, 1, 10}});
  StatusEditor e = editor(n);
  // Well formed, but February 2027 has 28 days, so the calendar has to be consulted and not just
  // the pattern.
  e.setDate("31.02.2027");
  EXPECT_FALSE(e.ok());
  EXPECT_NE(desktop.shownUtf8().back().find("kein gültiges Datum"), std::string::npos);
  e.setDate(""); // an order never processed keeps no date
  EXPECT_TRUE(e.ok());
  EXPECT_EQ(storedOrder(n).text("BEARDATUM"), "");
  // Only one order was added, so there is no record 5 and open() gives back nothing.
  EXPECT_FALSE(StatusEditor::open({store, settings, desktop, kToday}, 5));
}

} // namespace
} // namespace bilvano
