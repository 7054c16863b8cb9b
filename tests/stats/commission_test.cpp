/*
 * Checks what employees earn from their orders and which lists an evaluation leaves behind. The
 * fixture writes customers, articles, employees and orders into record files; list then calls
 * buildCommissionList, which stores the sums in the employees' PROVISION fields and the listed
 * record numbers in a list file, and commissionOf reads a sum back. Record numbers count from 0 in
 * the order of appending, and the tests use them directly as references.
 */
#include "stats/commission.h"

#include <gtest/gtest.h>

#include "config/configuration_file.h"
#include "masterdata/article_records.h"
#include "masterdata/employee_records.h"
#include "stats/period.h"
#include "store/list_file.h"
#include "support/record_builders.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

// The status bit without which an order earns nothing.
constexpr std::uint16_t kInvoicePrinted = 0x80;

class CommissionTest : public ::testing::Test {
protected:
  CommissionTest() {
    // Defaults go first, since the VAT settings below replace parts of them.
    applyDefaults(settings, dir.text(), {10, 2, 1995});
    settings.vatRates[0] = "19";
    settings.bytes[settingsbyte::VatPriceMode] = 0; // prices include VAT
    // The order of these records fixes their numbers: customer 0 pays VAT and customer 1 does not,
    // article 0 earns commission and article 1 does not.
    testing::append(store, RecordFileId::Customers, testing::customerNamed("Liable"));
    Record exempt = testing::customerNamed("Exempt");
    exempt.setInteger("FLAGS", 1);
    testing::append(store, RecordFileId::Customers, exempt);
    testing::append(store, RecordFileId::Articles, testing::articleRecord("A", "Papier", "0", "119"));
    Record noCommission = testing::articleRecord("B", "Porto", "0", "10");
    noCommission.setInteger("ARTIKELFLAGS", articleflag::NoCommission);
    testing::append(store, RecordFileId::Articles, noCommission);
  }

  // An employee earning `rate` per order or in percent per article.
  std::int64_t employee(const std::string& name, int number, const std::string& rate, bool perOrder) {
    Record record = newBlankEmployee(0);
    record.setInteger("PERSONALNR", number);
    record.setText("NUMMER", std::to_string(number));
    record.setText("NAME1", name);
    record.setText("PROVISIONSSATZ", rate);
    record.setInteger("MITARBEITERFLAGS", perOrder ? 1 : 0);
    record.setText("PROVISION", "999.00"); // what an older evaluation left
    return testing::append(store, RecordFileId::Employees, record);
  }

  // Inside, employee is the parameter and hides the method of that name. The order is appended
  // first and its main record then rewritten with date and status.
  std::int64_t order(std::int32_t employee, const std::string& date, const std::vector<testing::Line>& lines,
                     std::uint16_t status = kInvoicePrinted, std::int32_t customer = 0) {
    const std::int64_t n = testing::appendOrder(store, customer, "1", lines, employee);
    Record record(layout::order);
    RecordFile& orders = store.open(RecordFileId::OrderMain);
    orders.read(n, record.bytes());
    record.setText("DATUM", date);
    record.setInteger("STATUS", status);
    orders.write(n, record.bytes());
    return n;
  }

  std::string commissionOf(std::int64_t e) {
    Record record(layout::employee);
    store.open(RecordFileId::Employees).read(e, record.bytes());
    return record.text("PROVISION");
  }

  CommissionResult list(const std::optional<std::string>& pattern) {
    // Closing before and after makes the evaluation and the later commissionOf open the files
    // afresh.
    store.closeAll();
    const CommissionResult result = buildCommissionList(store, settings, desktop, dir.text(), pattern);
    store.closeAll();
    return result;
  }

  testing::TempDir dir;
  testing::ScriptedDesktop desktop;
  Settings settings;
  // Must stay below dir and desktop, from which it is built.
  RecordStore store{dir.text(), desktop};
};

TEST_F(CommissionTest, PerOrderAndPerArticle) {
  const std::int64_t fixed = employee("Fest", 1, "25.00", true);
  const std::int64_t percent = employee("Prozent", 2, "5", false);
  // Three orders at a fixed 25.00 give 75.00, whatever they are worth.
  for (int i = 0; i < 3; ++i) order(static_cast<std::int32_t>(fixed), "10.02.1995", {{0, 1, 119}});
  // Commission base 200.00: the commissionable article's line, VAT included; the postage
  // line adds nothing.
  order(static_cast<std::int32_t>(percent), "11.02.1995", {{0, 2, 100}, {1, 3, 10}});
  const CommissionResult result = list(periodPattern(PeriodChoice::Month, "10.02.1995"));
  EXPECT_EQ(commissionOf(fixed), "75.00");
  EXPECT_EQ(commissionOf(percent), "10.00");
  EXPECT_EQ(result.listed, (std::vector<std::int64_t>{fixed, percent}));
  EXPECT_EQ(readListFile(listFilePath(dir.text(), listfile::Employees)).records, result.listed);

  // The employee's own order list agrees.
  const CommissionResult own =
      buildEmployeeOrderList(store, settings, desktop, dir.text(), percent, periodPattern(PeriodChoice::All, ""));
  store.closeAll();
  // The three orders of the first employee have the numbers 0 to 2, so this one is 3.
  EXPECT_EQ(own.listed, (std::vector<std::int64_t>{3}));
  EXPECT_EQ(readListFile(listFilePath(dir.text(), listfile::Orders)).records, own.listed);
  EXPECT_EQ(commissionOf(percent), "10.00");
}

TEST_F(CommissionTest, AVatFreeCustomersOrderEarnsOnItsBaseWithoutVat) {
  const std::int64_t percent = employee("Prozent", 2, "10", false);
  // The last argument picks customer 1, who is free of VAT.
  order(static_cast<std::int32_t>(percent), "10.02.1995", {{0, 1, 119}}, kInvoicePrinted, 1);
  // An empty pattern sets no limit on the date.
  list(std::string());
  EXPECT_EQ(commissionOf(percent), "10.00"); // 119 less 19 % VAT = 100
}

TEST_F(CommissionTest, WhichOrdersEarn) {
  const std::int64_t fixed = employee("Fest", 0, "10", true); // number 0 is counted too
  // The orders get the numbers 0 to 6 in this sequence; of them 0 and 2 are expected from
  // periodOrders at the end, while only order 0 earns.
  order(static_cast<std::int32_t>(fixed), "10.02.1995", {{0, 1, 1}});
  order(static_cast<std::int32_t>(fixed), "10.02.1995", {{0, 1, 1}}, 0);                      // not invoiced
  order(static_cast<std::int32_t>(fixed), "10.02.1995", {{0, 1, 1}}, kInvoicePrinted | 0x20); // cancelled
  order(static_cast<std::int32_t>(fixed), "10.02.1994", {{0, 1, 1}});                         // last year
  order(-1, "10.02.1995", {{0, 1, 1}});                                                        // nobody's
  // Employee 7 does not exist, as the file holds the single record 0; the order must be passed
  // over.
  order(7, "10.02.1995", {{0, 1, 1}});                                                         // past the file
  const std::int64_t deleted = order(static_cast<std::int32_t>(fixed), "10.02.1995", {{0, 1, 1}});
  Record record(layout::order);
  store.open(RecordFileId::OrderMain).read(deleted, record.bytes());
  record.markDeleted();
  store.open(RecordFileId::OrderMain).write(deleted, record.bytes());

  const CommissionResult result = list(periodPattern(PeriodChoice::Year, "10.02.1995"));
  EXPECT_EQ(commissionOf(fixed), "10.00");
  EXPECT_EQ(result.listed, (std::vector<std::int64_t>{fixed}));
  EXPECT_EQ(store.open(RecordFileId::Employees).count(), 1); // no employee 7 was made up
  // The cancelled order is listed (the list shows it as cancelled) but earns nothing.
  EXPECT_EQ(periodOrders(store, "  .  .1995", fixed), (std::vector<std::int64_t>{0, 2}));
}

TEST_F(CommissionTest, ACancelledPeriodLeavesEveryCommissionAtZero) {
  const std::int64_t fixed = employee("Fest", 1, "25", true);
  // Its record still gets number 1, and its old commission is still cleared.
  employee("Frei", -1, "25", true); // a free slot is not listed
  order(static_cast<std::int32_t>(fixed), "10.02.1995", {{0, 1, 1}});
  const CommissionResult result = list(std::nullopt);
  // The 999.00 written by employee is replaced, although no period was chosen and no order
  // counted.
  EXPECT_EQ(commissionOf(fixed), "0.00");
  EXPECT_EQ(commissionOf(1), "0.00");
  EXPECT_EQ(result.listed, (std::vector<std::int64_t>{fixed}));
}

TEST_F(CommissionTest, AnEmployeeWithoutOrdersHasAnEmptyList) {
  const std::int64_t fixed = employee("Fest", 1, "25", true);
  // An older list is put in place first, so that an empty result has to overwrite it.
  writeListFile(listFilePath(dir.text(), listfile::Orders), {0, 1});
  store.closeAll();
  const CommissionResult result =
      buildEmployeeOrderList(store, settings, desktop, dir.text(), fixed, periodPattern(PeriodChoice::All, ""));
  store.closeAll();
  EXPECT_TRUE(result.listed.empty());
  EXPECT_TRUE(readListFile(listFilePath(dir.text(), listfile::Orders)).records.empty());
  // Here the text is a bare 0, not 0.00 as after buildCommissionList.
  EXPECT_EQ(commissionOf(fixed), "0");
}

TEST_F(CommissionTest, TheRunningTotalIsRoundedAfterEachOrder) {
  // One percent of 12.50 is 0.125, which a binary double holds exactly, so rounding starts from a
  // true half.
  const std::int64_t percent = employee("Prozent", 1, "1", false);
  // Each share is rounded as it is added: 0.125 is written 0.13, and 0.13 + 0.125 gives
  // 0.26 where the exact sum would be 0.25.
  order(static_cast<std::int32_t>(percent), "10.02.1995", {{0, 1, 12.5}});
  order(static_cast<std::int32_t>(percent), "10.02.1995", {{0, 1, 12.5}});
  list(std::string());
  EXPECT_EQ(commissionOf(percent), "0.26");
}

} // namespace
} // namespace bilvano
