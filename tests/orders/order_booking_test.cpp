/*
 * Checks the booking of payments on invoiced orders and its undoing. OrderBooking::open either
 * hands out a booking with an offered amount and date or shows a message and returns nothing; a
 * test then changes the offers and calls book(), which checks the input before it writes. Success
 * updates the order's open and paid amounts, its Closed bit and its processing date, and also the
 * last booking date in the settings, which the next booking offers.
 */
#include "orders/order_booking.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "orders/order_bookings.h"
#include "orders/order_status.h"
#include "support/booked_orders.h"

namespace bilvano {
namespace {

using namespace orderstatus;
using testing::BookedOrders;

class OrderBookingTest : public ::testing::Test, protected BookedOrders {
protected:
  OrderBookingTest() {
    screw = stockArticle("Schraube", 100);
    // The date differs from today's so that the tests can tell the remembered booking date from
    // the one takeToday() sets.
    settings.forms[slot::Today] = "01.12.2026";
  }

  std::optional<OrderBooking> booking(BookingMode mode, std::int64_t n) {
    return OrderBooking::open({store, settings, desktop, kToday}, mode, n);
  }

  // One unit of one article, so the invoice amount equals `price`. The status claims booked stock
  // and turnover, but the files are left as they are: 100 on hand and no turnover.
  std::int64_t invoiced(double price) {
    return addOrder(huber, {{screw, 1, price}}, InvoicePrinted | StockBooked | TurnoverAdded);
  }

  std::int64_t screw = 0;
};

TEST_F(OrderBookingTest, BookingFortyOfAHundredLeavesSixtyOpenAndClosesTheOrder) {
  const std::int64_t n = invoiced(100);
  auto b = booking(BookingMode::Book, n);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->invoiceAmount(), "100.00");
  EXPECT_EQ(b->currency(), "EUR");
  // The whole invoice amount is offered as paid; the user lowers it for a part payment.
  EXPECT_EQ(b->paid(), "100.00");
  EXPECT_EQ(b->bookingDate(), "01.12.2026"); // the last booking date
  b->setPaid("40,00");
  b->takeToday();
  ASSERT_TRUE(b->book());
  const Record order = storedOrder(n);
  EXPECT_DOUBLE_EQ(order.number("OFFEN"), 60);
  EXPECT_DOUBLE_EQ(order.number("BEGLICHEN"), 40);
  // Booking adds the Closed bit and keeps the others. It closes the order even with 60 still open.
  EXPECT_EQ(order.integer("STATUS"), InvoicePrinted | StockBooked | TurnoverAdded | Closed);
  EXPECT_EQ(statusName(status(n)), "abgeschlossen");
  EXPECT_EQ(order.text("BEARDATUM"), "16.12.2026");
  EXPECT_EQ(settings.forms[slot::Today], "16.12.2026");
  EXPECT_DOUBLE_EQ(onHand(screw), 100); // booking never touches stock or turnover
  EXPECT_DOUBLE_EQ(turnover(huber), 0);

  // Undoing opens it again: nothing paid, all open.
  auto undo = booking(BookingMode::Undo, n);
  ASSERT_TRUE(undo);
  // Undoing offers 0.00 as paid, which puts the full 100 back to open. The date offered is the one
  // just booked.
  EXPECT_EQ(undo->paid(), "0.00");
  EXPECT_EQ(undo->bookingDate(), "16.12.2026");
  undo->takeLastProcessingDate();
  ASSERT_TRUE(undo->book());
  EXPECT_EQ(status(n), InvoicePrinted | StockBooked | TurnoverAdded);
  EXPECT_DOUBLE_EQ(storedOrder(n).number("OFFEN"), 100);
  EXPECT_DOUBLE_EQ(storedOrder(n).number("BEGLICHEN"), 0);
  EXPECT_STREQ(undo->helpTopic(), "Abschluß aufheben");
}

TEST_F(OrderBookingTest, MoreThanTheInvoiceLeavesNothingOpenAndKeepsWhatWasPaid) {
  const std::int64_t n = invoiced(50);
  auto b = booking(BookingMode::Book, n);
  b->setPaid("1.234,50"); // grouping points before a decimal comma, as every amount input
  ASSERT_TRUE(b->book());
  // The full payment is recorded, while the open amount stops at 0 instead of going to 50 -
  // 1234.50 = -1184.50.
  EXPECT_DOUBLE_EQ(storedOrder(n).number("BEGLICHEN"), 1234.5);
  EXPECT_DOUBLE_EQ(storedOrder(n).number("OFFEN"), 0);
}

TEST_F(OrderBookingTest, APartPaymentLeavesTheOpenAmountToTheCent) {
  // 15.47 - 12.35 in doubles is 3.120000000000001: stored as it is, a list would show it
  // and "something open" would hold for a rest of 10^-15.
  const std::int64_t n = invoiced(15.47);
  auto b = booking(BookingMode::Book, n);
  b->setPaid("12,35");
  ASSERT_TRUE(b->book());
  // The comparison is exact on purpose. EXPECT_DOUBLE_EQ tolerates four units in the last place
  // and would let the unrounded difference pass.
  EXPECT_EQ(storedOrder(n).number("OFFEN"), 3.12);
}

TEST_F(OrderBookingTest, AnOrderWithoutPrintedInvoiceCannotBeBooked) {
  const std::int64_t n = addOrder(huber, {{screw, 1, 10}}, DeliveryNotePrinted);
  // A printed delivery note is not enough: without the InvoicePrinted bit no booking is handed
  // out.
  EXPECT_FALSE(booking(BookingMode::Book, n));
  EXPECT_NE(desktop.shownUtf8().back().find("Der Auftrag kann nicht gebucht werden"), std::string::npos);
  EXPECT_FALSE(booking(BookingMode::Undo, 99)); // not there: the same message
  // One message for each of the two refusals.
  EXPECT_EQ(desktop.shown.size(), 2u);
}

TEST_F(OrderBookingTest, BadAmountsAndDatesAreRefusedWithAMessageAndNothingIsWritten) {
  const std::int64_t n = invoiced(100);
  struct Case {
    const char* paid;
    const char* date;
    const char* says; // UTF-8
  };
  // Each case has a single fault, with the other field valid, so the message can be tied to it.
  // Dates need two digits for day and month and four for the year, and the day has to exist in
  // that month.
  const Case cases[] = {
      {"-5", "16.12.2026", "kann nicht negativ sein"},
      {"abc", "16.12.2026", "muss eine Zahl stehen"},
      {"12abc", "16.12.2026", "muss eine Zahl stehen"},
      {"1e300", "16.12.2026", "zu groß für einen Betrag"},
      {"40", "99.99.9999", "kein gültiges Datum"},
      {"40", "31.02.2027", "kein gültiges Datum"},
      {"40", "1.2.2027", "kein gültiges Datum"},
      {"40", "16.12.26", "kein gültiges Datum"},
      {"40", "", "kein gültiges Datum"},
  };
  for (const Case& c : cases) {
    // The same order can be opened again for each case, because a refused booking leaves it
    // unclosed.
    auto b = booking(BookingMode::Book, n);
    b->setPaid(c.paid);
    b->setBookingDate(c.date);
    const int beeps = desktop.beeps;
    EXPECT_FALSE(b->book()) << c.paid << " " << c.date;
    EXPECT_EQ(desktop.beeps, beeps + 1);
    EXPECT_NE(desktop.shownUtf8().back().find(c.says), std::string::npos) << desktop.shownUtf8().back();
    EXPECT_EQ(status(n) & Closed, 0);
    EXPECT_DOUBLE_EQ(storedOrder(n).number("BEGLICHEN"), 0);
  }
  // The remembered date changes with a successful booking only, so after nine refusals it is still
  // the one set by the fixture.
  EXPECT_EQ(settings.forms[slot::Today], "01.12.2026");
  auto b = booking(BookingMode::Book, n);
  b->setBookingDate("29.02.2028"); // a leap day is a day
  EXPECT_TRUE(b->book());
}

} // namespace
} // namespace bilvano
