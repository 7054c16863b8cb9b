/*
 * Checks which orders are due for a dunning letter on a given day, and at which level and fee. The
 * dialog's choice is turned into a word of flags, which the search then applies to the stored
 * orders. An order's status bits tell which letters it has had and so which comes next. Its age
 * must be greater than the waiting days for that level, taken from the customer's own terms if he
 * has them and from the settings otherwise.
 */
#include "orders/dunning.h"

#include <gtest/gtest.h>

#include "orders/order_records.h"
#include "orders/order_status.h"
#include "support/order_files.h"

namespace bilvano {
namespace {

using testing::OrderFiles;
namespace st = orderstatus;

// Works on order and customer files with a fixed day. The customer "Kunde" is added before each
// test and has no terms of his own, so the configured days apply to him.
class DunningTest : public ::testing::Test {
protected:
  void SetUp() override { plain = files.addCustomer("Kunde"); }

  // Stores an order with the same day as its order date and its processing date. The number is
  // made from the count before storing, which is also the record it gets: the first order is "A0".
  std::int64_t add(std::uint16_t status, const char* processed, double open = 100, std::int32_t customer = 0) {
    Order order = freshOrder(customer, OrderFiles::kToday, "A" + std::to_string(files.count(RecordFileId::OrderMain)));
    order.main.setInteger("STATUS", status);
    order.main.setText("DATUM", processed);
    order.main.setText("BEARDATUM", processed);
    order.main.setNumber("OFFEN", open);
    return files.putOrder(order.main);
  }

  // The terms are kept as text in the customer's record: the first for the first letter, the
  // second for those after it. The record is read and written back whole, so its other fields
  // survive.
  std::int32_t customerWithTerms(const char* first, const char* later) {
    const std::int32_t c = files.addCustomer("Mit Fristen");
    Record terms(layout::customer);
    files.store.open(RecordFileId::Customers).read(c, terms.bytes());
    terms.setText("MAHN1", first);
    terms.setText("MAHN2", later);
    files.store.open(RecordFileId::Customers).write(c, terms.bytes());
    return c;
  }

  // Joins the two steps, the choice into flags and the flags into letters. By default all five
  // levels are wanted, without the lawyer's letters.
  std::vector<DueLetter> due(const DunningChoice& choice = {}, CalendarDate today = OrderFiles::kToday) {
    return dueLetters(files.store, files.settings, today, dunningFlags(choice));
  }

  OrderFiles files;
  std::int32_t plain = 0;
};

TEST(DunningFlagsTest, TheBoxesClearTheBitsOfTheLevelsWanted) {
  DunningChoice all;
  // 0x003E covers bits 1 to 5, one for each level; a cleared bit stands for a level that is
  // wanted.
  EXPECT_EQ(dunningFlags(all), 0xFFFF & ~0x003E);
  DunningChoice some;
  some.allLevels = false;
  // The first and third levels clear 0x0002 and 0x0008, the lawyer's letters 0x0040.
  some.levels = {true, false, true, false, false};
  some.lawyersLetters = true;
  EXPECT_EQ(dunningFlags(some), 0xFFFF & ~(0x0002 | 0x0008 | 0x0040));
  // Nothing checked: every bit stays set, a 16-bit word that is not the "every invoiced
  // order" selection.
  DunningChoice none;
  none.allLevels = false;
  EXPECT_EQ(dunningFlags(none), 0xFFFF);
  EXPECT_NE(dunningFlags(none), scanflag::AllInvoiced);
}

TEST_F(DunningTest, NoBoxCheckedSelectsNothing) {
  add(st::InvoicePrinted, "01.01.2026");
  add(st::InvoicePrinted | st::Closed, "01.01.2026", 0);
  add(st::InvoicePrinted, "01.01.2026", 0);
  DunningChoice none;
  none.allLevels = false;
  EXPECT_TRUE(due(none).empty());
  // The same orders with the default choice: the first is due, while the other two have nothing
  // left to pay.
  EXPECT_EQ(due().size(), 1u);
}

TEST_F(DunningTest, TheAgeIsCountedInThreeHundredSixtyDayYearsFromTheLastLetter) {
  // 01.02. to 05.04. is 60 days by the program's count (a calendar would say 63).
  const auto order = add(st::InvoicePrinted, "01.02.2026");
  const CalendarDate april5{5, 4, 2026};
  // The days are indexed by level, so entry 1 is the wait before the first letter.
  files.settings.dunningDays[1] = 60;
  EXPECT_TRUE(due({}, april5).empty()); // an age equal to the day count is not yet due
  files.settings.dunningDays[1] = 59;
  const auto letters = due({}, april5);
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(letters[0].record, order);
  EXPECT_EQ(letters[0].age, 60);
  EXPECT_EQ(letters[0].level->number, 1);
}

// Puts orders of the same age side by side. The customer with terms gets his letters after more
// than 14 and 7 days, while the other customers' orders wait for the configured days.
TEST_F(DunningTest, ACustomersTermsReplaceTheDaysOnlyForHisOwnOrders) {
  const std::int32_t quick = customerWithTerms("14", "7");
  const auto quickFirst = add(st::InvoicePrinted, "01.12.2026", 100, quick);           // age 15 > 14
  add(st::InvoicePrinted, "01.12.2026", 100, plain);                                    // age 15, waits 30
  const auto quickSecond = add(st::InvoicePrinted | st::FirstDunning, "08.12.2026", 100, quick); // age 8 > 7
  // The same 8 days as the order above, but without terms of his own this customer's second letter
  // is not yet due.
  add(st::InvoicePrinted | st::FirstDunning, "08.12.2026", 100, plain);
  const std::int32_t blank = customerWithTerms("0", " ");
  add(st::InvoicePrinted, "01.12.2026", 100, blank);                                    // "0": the configured 30
  std::vector<std::int64_t> records;
  for (const DueLetter& letter : due()) records.push_back(letter.record);
  // Compares the full list, so an extra letter for one of the other customers would fail as well.
  EXPECT_EQ(records, (std::vector<std::int64_t>{quickFirst, quickSecond}));
}

TEST_F(DunningTest, ADeletedOrUnknownCustomerHasNoTermsOfHisOwn) {
  const std::int32_t gone = customerWithTerms("14", "7");
  // The terms stay in the record when it is marked as deleted, so it must be the mark that puts
  // them out of force.
  Record deleted(layout::customer);
  files.store.open(RecordFileId::Customers).read(gone, deleted.bytes());
  deleted.markDeleted();
  files.store.open(RecordFileId::Customers).write(gone, deleted.bytes());
  add(st::InvoicePrinted, "01.12.2026", 100, gone); // age 15: the configured 30 apply
  // There is no customer 999. The order falls back on the configured days and is not dropped, as
  // the older one below shows.
  add(st::InvoicePrinted, "01.12.2026", 100, 999);
  const auto old = add(st::InvoicePrinted, "01.10.2026", 123.45, 999);
  const auto letters = due();
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(letters[0].record, old);
  // The letter carries the order's number and open amount along with its record.
  EXPECT_EQ(letters[0].number, "A" + std::to_string(old));
  EXPECT_DOUBLE_EQ(letters[0].open, 123.45);
}

TEST_F(DunningTest, CancelledPaidAndClosedOrdersAreNeverDunned) {
  add(st::InvoicePrinted | st::Cancelled, "01.01.2026");
  add(st::InvoicePrinted, "01.01.2026", 0);
  add(st::InvoicePrinted | st::Closed, "01.01.2026");
  // Old and unpaid, but never invoiced.
  add(0, "01.01.2026");
  // Has had all five letters, so the lawyer's letter is the only one that can follow.
  const auto open = add(st::InvoicePrinted | st::FirstDunning | st::SecondDunning | st::ThirdDunning |
                            st::FourthDunning | st::FifthDunning,
                        "01.01.2026", 80);
  DunningChoice lawyer;
  lawyer.lawyersLetters = true;
  const auto letters = due(lawyer);
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(letters[0].record, open);
  EXPECT_EQ(letters[0].level->number, kLawyersLevel);
  EXPECT_EQ(letters[0].level->slot, 42u);
  EXPECT_EQ(letters[0].open, 80);
  EXPECT_EQ(letters[0].fee, files.settings.dunningFees[5]); // the lawyer's letter repeats the last fee
  EXPECT_TRUE(due().empty()); // without "&Anwaltsbriefe"
}

TEST_F(DunningTest, EachLevelHasItsFee) {
  // The fees are indexed by level as well. After two letters the third is next, and entry 3 holds
  // 10.
  files.settings.dunningFees = {0, 0, 5, 10, 15, 20};
  add(st::InvoicePrinted | st::FirstDunning | st::SecondDunning, "01.01.2026");
  const auto letters = due();
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(letters[0].level->number, 3);
  // The letter's kind is not its level: the third letter has kind 4.
  EXPECT_EQ(letters[0].level->kind, 4);
  EXPECT_EQ(letters[0].fee, 10);
}

} // namespace
} // namespace bilvano
