/*
 * Scans a small set of orders in a temporary store and checks which of them each list or dunning
 * run picks up. The fixture writes orders built from an OrderSpec. records() then turns the hits
 * of scanOrders() into record numbers, and list() does the same for a named list and a period
 * text. Expected vectors are compared element by element, so the order of the hits is checked
 * along with the selection. The scan counts its days back from OrderFiles::kToday, which the ages
 * in the dunning tests take as 16.12.2026.
 */
#include "orders/order_scan.h"

#include <gtest/gtest.h>

#include "base/periods.h"
#include "orders/order_lists.h"
#include "orders/order_records.h"
#include "orders/order_status.h"
#include "store/list_file.h"
#include "support/order_files.h"

namespace bilvano {
namespace {

using testing::OrderFiles;
namespace st = orderstatus;

// The defaults describe an order that qualifies for the March lists: invoice printed, entered and
// processed on 10.03.2026, 100 open. Tests fill it by position, so changing the sequence of the
// fields changes what their braces mean.
struct OrderSpec {
  std::uint16_t status = st::InvoicePrinted;
  const char* entered = "10.03.2026";
  const char* processed = "10.03.2026";
  double open = 100;
  double paid = 0;
  std::int32_t customer = 0;
};

class OrderScanTest : public ::testing::Test {
protected:
  void SetUp() override { customer = files.addCustomer("Kunde"); }

  std::int64_t add(const OrderSpec& spec) {
    // The number comes from the record count before the order is stored, giving A0, A1 and so on.
    // Numbers stay distinct because deleted orders keep their records.
    Order order = freshOrder(spec.customer, OrderFiles::kToday, "A" + std::to_string(files.count(RecordFileId::OrderMain)));
    order.main.setInteger("STATUS", spec.status);
    order.main.setText("DATUM", spec.entered);
    order.main.setText("BEARDATUM", spec.processed);
    order.main.setNumber("OFFEN", spec.open);
    order.main.setNumber("BEGLICHEN", spec.paid);
    return files.putOrder(order.main);
  }

  std::vector<std::int64_t> records(const ScanRequest& request) {
    std::vector<std::int64_t> numbers;
    for (const ScanHit& hit : scanOrders(files.store, files.settings, OrderFiles::kToday, request))
      numbers.push_back(hit.record);
    return numbers;
  }

  std::vector<std::int64_t> list(OrderList which, const std::string& period) {
    return records(scanRequestOf(which, period));
  }

  OrderFiles files;
  std::int32_t customer = 0;
};

// Blank parts of a period match anything, and the quarter index counts from zero: QU.00 covers
// January to March, QU.03 October to December. That is why 30.09.2027 lies outside QU.03.
TEST(OrderScanPeriodTest, PartsAreWholeNumbersAndTheQuarterIndexZeroIsTheFirstQuarter) {
  struct Case {
    const char* period;
    const char* date;
    bool in;
  };
  const Case cases[] = {
      {"", "01.01.1990", true},
      {"  .  .2026", "31.12.2026", true},
      {"  .  .2026", "01.01.2027", false},
      {"  .03.2026", "15.03.2026", true},
      {"  .03.2026", "15.04.2026", false},
      {"QU.00.2027", "01.01.2027", true},
      {"QU.00.2027", "31.03.2027", true},
      {"QU.00.2027", "01.04.2027", false},
      {"QU.00.2027", "15.02.2026", false},
      {"qu.03.2027", "24.12.2027", true},
      {"QU.03.2027", "30.09.2027", false},
      {"16.12.2026", "16.12.2026", true},
      {"16.12.2026", "17.12.2026", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(inPeriod(splitPeriod(c.period), c.date), c.in) << c.period << " / " << c.date;
}

TEST_F(OrderScanTest, JournalOpenItemsAndClosedOrdersOfOneMonth) {
  const auto openInMonth = add({});
  const auto closedInMonth = add({st::InvoicePrinted | st::Closed, "05.03.2026", "28.03.2026", 0, 100});
  add({st::InvoicePrinted, "05.04.2026", "05.04.2026"});                        // other month
  add({0, "06.03.2026", "06.03.2026"});                                          // no invoice
  const auto closedLater = add({st::InvoicePrinted | st::Closed, "20.02.2026", "02.03.2026", 0, 50});
  const auto deleted = add({});
  // Overwriting the record in place keeps its number and its March date, so only the deletion mark
  // can keep this order out of the lists below.
  Record gone = files.storedOrder(deleted);
  gone.markDeleted();
  files.store.open(RecordFileId::OrderMain).write(deleted, gone.bytes());

  // The journal goes by the date of entry: the closed order entered on 05.03. is in, the one
  // entered on 20.02. is not, although it was processed in March.
  EXPECT_EQ(list(OrderList::Journal, "  .03.2026"), (std::vector<std::int64_t>{openInMonth, closedInMonth}));
  EXPECT_EQ(list(OrderList::OpenItems, "  .03.2026"), (std::vector<std::int64_t>{openInMonth}));
  // The closed list goes by the booking date: the order entered in February counts.
  EXPECT_EQ(list(OrderList::Closed, "  .03.2026"), (std::vector<std::int64_t>{closedInMonth, closedLater}));
}

TEST_F(OrderScanTest, OpenItemsKeepAnOrderWhoseLawyersLetterWasPrintedAtTheLawyersLevel) {
  const std::uint16_t everyLetter = st::InvoicePrinted | st::FirstDunning | st::SecondDunning | st::ThirdDunning |
                                    st::FourthDunning | st::FifthDunning | st::LawyersLetter;
  const auto lawyer = add({everyLetter});
  const auto hits = scanOrders(files.store, files.settings, OrderFiles::kToday, scanRequestOf(OrderList::OpenItems, ""));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].record, lawyer);
  EXPECT_EQ(hits[0].kind, 11);
  EXPECT_EQ(hits[0].slot, 42);
  // No further letter is due for it, and the closed list does not show it.
  EXPECT_TRUE(records({scanflag::NoClosed | scanflag::NoPaidUnclosed | scanflag::OnlyOpenAmounts, "", ScanMode::Dunning}).empty());
  EXPECT_TRUE(list(OrderList::Closed, "").empty());
}

// A letter falls due only once the age exceeds the term. With the terms of the default customer,
// 30 days are too few and 31 are enough; with MAHN1 set to 14, the 15 days from 01.12. to 16.12.
// already count.
TEST_F(OrderScanTest, DunningAgesFromTheLastProcessingDateWithTheCustomersTerms) {
  const std::int32_t quick = files.addCustomer("Schnellzahler");
  Record terms(layout::customer);
  // The whole record is read first so that writing it back changes MAHN1 alone.
  files.store.open(RecordFileId::Customers).read(quick, terms.bytes());
  terms.setText("MAHN1", "14");
  files.store.open(RecordFileId::Customers).write(quick, terms.bytes());

  const auto age30 = add({st::InvoicePrinted, "16.11.2026", "16.11.2026"});  // 30 days before 16.12.
  const auto age31 = add({st::InvoicePrinted, "15.11.2026", "15.11.2026"});
  const auto termAge15 = add({st::InvoicePrinted, "01.12.2026", "01.12.2026", 100, 0, quick});
  const auto future = add({st::InvoicePrinted, "01.01.2027", "01.01.2027"});
  add({st::InvoicePrinted, "01.01.2026", "01.01.2026", 0});                     // nothing open
  (void)age30;
  (void)future;

  // A set bit excludes a level. Clearing bits 1 to 5 and the lawyer's flag admits all five dunning
  // levels and the lawyer's letter, while the other bits stay set.
  const std::int32_t dunningFlags = 0xFFFF & ~(0x003E | scanflag::NoLawyersLetter);
  const auto hits = scanOrders(files.store, files.settings, OrderFiles::kToday, {dunningFlags, "", ScanMode::Dunning});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].record, age31);
  EXPECT_EQ(hits[0].kind, 2);
  EXPECT_EQ(hits[0].slot, 6);
  EXPECT_EQ(hits[1].record, termAge15);
}

TEST_F(OrderScanTest, AnExcludedLevelEndsTheTestsOfItsOrder) {
  // Two letters are printed, so level 3 comes next. The order is old enough at 349 days, but the
  // scan does not skip ahead to a later letter when that level is excluded.
  add({st::InvoicePrinted | st::FirstDunning | st::SecondDunning, "01.01.2026", "01.01.2026"});
  // Level 3 excluded, the lawyer's letter wanted: nothing.
  const std::int32_t flags = 0xFFFF & ~(0x0002 | 0x0004 | 0x0010 | 0x0020 | scanflag::NoLawyersLetter);
  EXPECT_TRUE(records({flags, "", ScanMode::Dunning}).empty());
}

TEST_F(OrderScanTest, TheLetterRunGetsThreeLinesPerOrder) {
  const auto due = add({st::InvoicePrinted, "01.01.2026", "01.01.2026"});
  const auto hits = scanOrders(files.store, files.settings, OrderFiles::kToday,
                               {0xFFFF & ~(0x003E | scanflag::NoLawyersLetter), "", ScanMode::DunningLetters});
  const auto path = files.dir / "AufList.TMP";
  writeScanList(path, hits, ScanMode::DunningLetters);
  // Each hit becomes three consecutive entries: record number, kind and slot. A reader of the list
  // has to step through it in threes.
  EXPECT_EQ(readListFile(path).records, (std::vector<std::int64_t>{due, 2, 6}));
}

} // namespace
} // namespace bilvano
