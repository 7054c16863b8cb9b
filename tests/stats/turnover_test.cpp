/*
 * Exercises turnoverSums and TurnoverFigures on order files written to a temporary directory. The
 * fixture's order() appends an order and then overwrites its date, amounts and status; sums()
 * closes the files and evaluates them for a subject, a chosen record and a reference date. Orders
 * written within a test stay in its store, so later sums include the earlier ones.
 */
#include "stats/turnover.h"

#include <gtest/gtest.h>

#include "config/configuration_file.h"
#include "support/record_builders.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

constexpr std::uint16_t kInvoicePrinted = 0x80;
constexpr std::uint16_t kCancelled = 0x20;

class TurnoverTest : public ::testing::Test {
protected:
  TurnoverTest() { applyDefaults(settings, dir.text(), {10, 2, 1995}); }

  // An order of `customer` dated `date` with open + paid = `amount` and `lines`.
  void order(std::int32_t customer, const std::string& date, double amount, std::uint16_t status = kInvoicePrinted,
             const std::vector<testing::Line>& lines = {}) {
    // The appended record is read back first so that the fields not set here keep what appendOrder
    // wrote.
    const std::int64_t n = testing::appendOrder(store, customer, "1", lines);
    Record record(layout::order);
    RecordFile& orders = store.open(RecordFileId::OrderMain);
    orders.read(n, record.bytes());
    record.setText("DATUM", date);
    // A quarter is open and the rest paid, so 100 becomes 25 + 75; a sum that took just one of the
    // two fields would miss the expected amount.
    record.setNumber("OFFEN", amount / 4);
    record.setNumber("BEGLICHEN", amount - amount / 4);
    record.setInteger("STATUS", status);
    orders.write(n, record.bytes());
  }

  PeriodSums sums(TurnoverSubject subject, std::int64_t chosen, const std::string& reference) {
    store.closeAll();
    return turnoverSums(store, settings, subject, chosen, reference);
  }

  testing::TempDir dir;
  testing::ScriptedDesktop desktop;
  Settings settings;
  // Must stay below dir, whose text() initialises it; members are destroyed in reverse order, so
  // the store goes before the directory.
  RecordStore store{dir.text(), desktop};
};

TEST_F(TurnoverTest, OnlyInvoicedOrdersThatWereNotCancelledCount) {
  // Bit 0x80 must be set and 0x20 clear; 0x02 and 0x40 make no difference.
  EXPECT_TRUE(isCountedOrder(0x80));
  EXPECT_TRUE(isCountedOrder(0x80 | 0x02 | 0x40));
  EXPECT_FALSE(isCountedOrder(0));
  EXPECT_FALSE(isCountedOrder(0x2000));
  EXPECT_FALSE(isCountedOrder(0x80 | 0x20));
  order(0, "10.02.1995", 100);
  order(0, "10.02.1995", 1000, 0);
  order(0, "10.02.1995", 10000, kInvoicePrinted | kCancelled);
  EXPECT_EQ(sums(TurnoverSubject::Business, -1, "10.02.1995").total, 100);
}

TEST_F(TurnoverTest, PeriodsOfTheReferenceDate) {
  // The amounts are powers of two, so a sum tells exactly which orders went in: day 33 = 1 + 32,
  // month 35 adds 2, quarter 39 adds 4, year 47 adds 8, and total 127 adds 16 and 64.
  order(0, "10.02.1995", 1);      // the day itself
  order(0, "01.02.1995", 2);      // same month
  order(0, "31.03.1995", 4);      // same quarter
  order(0, "01.04.1995", 8);      // same year, next quarter
  order(0, "10.02.1994", 16);     // last year
  order(0, "10.02.1995   ", 32);  // blanks after the date
  order(0, "", 64);               // no date: only the total
  order(1, "10.02.1995", 128);    // another customer
  const PeriodSums customer = sums(TurnoverSubject::Customer, 0, "10.02.1995");
  EXPECT_EQ(customer.total, 127);
  EXPECT_EQ(customer.year, 47);
  EXPECT_EQ(customer.quarter, 39);
  EXPECT_EQ(customer.month, 35);
  EXPECT_EQ(customer.day, 33);
  // The chosen number does not narrow the business: the 128 of customer 1 joins in, turning 127
  // into 255 and 33 into 161.
  const PeriodSums business = sums(TurnoverSubject::Business, 0, "10.02.1995");
  EXPECT_EQ(business.total, 255);
  EXPECT_EQ(business.day, 161);
  EXPECT_EQ(sums(TurnoverSubject::Customer, 5, "10.02.1995").total, 0);
}

TEST_F(TurnoverTest, AMonthOutsideTheYearCountsOnlyInTheTotal) {
  order(0, "10.00.1995", 1);
  order(0, "15.13.1995", 2);
  // With January as reference, month 0 would slip into the quarter under a truncating (0 - 1) / 3.
  const PeriodSums s = sums(TurnoverSubject::Customer, 0, "15.01.1995");
  EXPECT_EQ(s.total, 3);
  EXPECT_EQ(s.year, 0);
  EXPECT_EQ(s.quarter, 0);
}

TEST_F(TurnoverTest, DeletedOrdersNeverCount) {
  order(0, "10.02.1995", 1);
  order(0, "10.02.1995", 2);
  Record record(layout::order);
  RecordFile& orders = store.open(RecordFileId::OrderMain);
  // Record numbers start at 0, so this deletes the order of 2 and leaves 1.
  orders.read(1, record.bytes());
  record.markDeleted();
  orders.write(1, record.bytes());
  EXPECT_EQ(sums(TurnoverSubject::Business, -1, "10.02.1995").total, 1);
}

TEST_F(TurnoverTest, TheOrdersOfTheOrderFamilyAreCountedWhateverFamilyIsOpen) {
  order(0, "10.02.1995", 5);
  store.closeAll();
  store.setOrderFamily(OrderFamily::Purchases);
  testing::appendOrder(store, 0, "1", {});
  // The evaluation must find the 5 in the other family and leave the caller's family set as it
  // was.
  EXPECT_EQ(turnoverSums(store, settings, TurnoverSubject::Customer, 0, "10.02.1995").total, 5);
  EXPECT_EQ(store.orderFamily(), OrderFamily::Purchases);
}

TEST_F(TurnoverTest, ArticleQuantitiesAndAmounts) {
  settings.vatRates[0] = "19";
  settings.bytes[settingsbyte::VatPriceMode] = 0; // prices include VAT
  testing::append(store, RecordFileId::Customers, testing::customerNamed("Liable"));
  Record exempt = testing::customerNamed("Exempt");
  exempt.setInteger("FLAGS", 1);
  testing::append(store, RecordFileId::Customers, exempt);
  testing::append(store, RecordFileId::Articles, testing::articleRecord("A", "Papier", "0", "11.90"));
  testing::append(store, RecordFileId::Articles, testing::articleRecord("B", "Stift", "0", "1"));

  // A line gives article, quantity, price and discount in percent. The order amounts are 0, so the
  // figures can only come from the lines: 2 x 11.90 less 10 % is 21.42.
  order(0, "10.02.1995", 0, kInvoicePrinted, {{0, 2, 11.9, 10}, {1, 5, 1}, {0, 1, 11.9}});
  // For the exempt customer the VAT is taken out of the price first: 11.90 / 1.19 = 10.00.
  order(1, "01.01.1995", 0, kInvoicePrinted, {{0, 2, 11.9, 10}}); // exempt: 20.00 less 10 %
  order(0, "10.02.1994", 0, kInvoicePrinted, {{0, 4, 1}});
  order(0, "10.02.1995", 0, 0, {{0, 100, 1}});                  // not invoiced
  order(0, "10.02.1995", 0, kInvoicePrinted, {{-10, 7, 1}});    // a direct article only

  const PeriodSums quantities = sums(TurnoverSubject::ArticleQuantities, 0, "10.02.1995");
  // 2 + 1 + 2 + 4 pieces; the 1994 order drops out of the year, and the one of 1 January out of
  // the day.
  EXPECT_EQ(quantities.total, 9);
  EXPECT_EQ(quantities.year, 5);
  EXPECT_EQ(quantities.quarter, 5);
  EXPECT_EQ(quantities.day, 3);
  const PeriodSums amounts = sums(TurnoverSubject::ArticleAmounts, 0, "10.02.1995");
  EXPECT_DOUBLE_EQ(amounts.day, 21.42 + 11.9);
  EXPECT_DOUBLE_EQ(amounts.quarter, 21.42 + 11.9 + 18);
  EXPECT_DOUBLE_EQ(amounts.total, 21.42 + 11.9 + 18 + 4);
  EXPECT_EQ(sums(TurnoverSubject::ArticleQuantities, 1, "10.02.1995").total, 5);
}

TEST_F(TurnoverTest, FiguresAreComputedOncePerPrint) {
  FixedDateClock clock({10, 2, 1995});
  TurnoverFigures figures(store, settings, clock);
  order(0, "10.02.1995", 5);
  store.closeAll();
  EXPECT_EQ(figures.of(TurnoverSubject::Customer, 0).day, 5);
  order(0, "10.02.1995", 5);
  store.closeAll();
  // The second order is already stored, but the figures kept from the first call are returned
  // until forget() drops them.
  EXPECT_EQ(figures.of(TurnoverSubject::Customer, 0).day, 5);
  figures.forget();
  EXPECT_EQ(figures.of(TurnoverSubject::Customer, 0).day, 10);
  // A customer of -1 yields nothing, neither the whole business nor the figures just kept for
  // customer 0.
  EXPECT_EQ(figures.of(TurnoverSubject::Customer, -1).total, 0);
}

} // namespace
} // namespace bilvano
