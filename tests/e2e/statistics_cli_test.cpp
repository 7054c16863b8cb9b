// The statistics and commission verbs of bilvano-cli on a real directory: the period
// pattern, the charts' JSON and pictures, and the commission evaluations.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/cli_runner.h"
#include "support/other_workstation.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::cli;
using testing::contains;
using testing::TempDir;

// Marks order n as invoiced (status bit 0x80) as printing its invoice would.
void invoice(const TempDir& dir, int n, std::uint16_t status = 0x80) {
  // Opening for reading as well as writing keeps the existing records; std::ios::out alone would
  // empty the file.
  std::fstream file(dir.path() / "Auftrag.ARD", std::ios::in | std::ios::out | std::ios::binary);
  // A record has 373 bytes and its status word is the last two, at 371. For order 1 that is byte
  // 744.
  file.seekp(n * 373 + 371);
  // Low byte first: 0x80 is written as 80 00. The whole word is replaced, so bits set earlier are
  // lost.
  const char bytes[2] = {static_cast<char>(status & 0xFF), static_cast<char>(status >> 8)};
  file.write(bytes, 2);
}

// Four orders for one customer; records count from 0 in the order of adding. Orders 0 to 2 are
// invoiced, order 3 is not, and order 2 has the impossible month 13. Changing any of them changes
// the sums the tests expect.
class StatisticsCli : public ::testing::Test {
protected:
  // EXPECT is used because GoogleTest's ASSERT macros cannot return from a constructor.
  StatisticsCli() {
    EXPECT_EQ(cli(dir, {"add", "customer", "NAME=Muster", "ORT=Bonn"}).status, 0);
    EXPECT_EQ(cli(dir, {"add", "article", "NUMMER=P1", "BEZEICHNUNG1=Papier", "VK=10", "EINHEIT=Pack", "--yes"}).status, 0);
    EXPECT_EQ(cli(dir, {"add", "article", "NUMMER=S1", "BEZEICHNUNG1=Stift", "VK=2", "--yes"}).status, 0);
    EXPECT_EQ(cli(dir, {"add", "employee", "NUMMER=1", "NAME1=Fest", "PROVISIONSSATZ=25", "MITARBEITERFLAGS=1"}).status, 0);
    EXPECT_EQ(cli(dir, {"add", "employee", "NUMMER=2", "NAME1=Prozent", "PROVISIONSSATZ=5"}).status, 0);
    order("10.12.2026", "0", {"0:2"});
    order("16.12.2026", "0", {"1:1"});
    order("15.13.2026", "1", {"0:1"});
    order("16.12.2026", "1", {"0:1"});
    for (int n = 0; n < 3; ++n) invoice(dir, n);
  }

  // The employee is given by record, not by NUMMER: "0" is the one with NUMMER=1. An item is the
  // article's record and the quantity, so "0:2" means two of P1.
  void order(const std::string& date, const std::string& employee, const std::vector<std::string>& items) {
    std::vector<std::string> arguments = {"add", "order", "--customer", "0", "DATUM=" + date, "MITARBEITER=" + employee};
    for (const std::string& item : items) arguments.insert(arguments.end(), {"--item", item});
    const auto result = cli(dir, arguments);
    EXPECT_EQ(result.status, 0) << result.err;
  }

  // GoogleTest builds a new fixture for each test, so a stored setting does not reach the next
  // one.
  TempDir dir;
};

TEST_F(StatisticsCli, PeriodPatterns) {
  // The quarter counts from 0: August gives (8 - 1) / 3 = 2, hence "QU.02".
  EXPECT_EQ(cli(dir, {"period", "quarter", "--date", "15.08.1995"}).out, "\"QU.02.1995\"\n");
  EXPECT_EQ(cli(dir, {"period", "year"}).out, "\"  .  .2026\"\n");
  EXPECT_EQ(cli(dir, {"period", "all"}).out, "\"\"\n");
  EXPECT_EQ(cli(dir, {"period", "day", "--date", "31.02.2026"}).status, 2);
  EXPECT_EQ(cli(dir, {"period", "week"}).status, 2);
}

TEST_F(StatisticsCli, LineChartOfTheDaysOfTheMonth) {
  const auto result = cli(dir, {"statistics", "line", "--kind", "3"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(contains(result.out, "\"chart\":\"line\",\"title\":\"Umsatzstatistik\",\"kind\":3,"
                                   "\"checked\":\"&Monatsumsatz\",\"n\":31,\"m\":-31"))
      << result.out;
  // The chart's file repeats n and m from the JSON, one value to a line with CRLF.
  EXPECT_TRUE(contains(testing::readFile(dir.path() / "Linien.TMP"), "31\r\n-31\r\n1\r\n2\r\n"));
  // --kind is stored as the menu choice is.
  EXPECT_TRUE(contains(cli(dir, {"settings"}).out, "byte.9=3"));
  EXPECT_EQ(cli(dir, {"statistics", "line", "--kind", "5"}).status, 2);
  EXPECT_EQ(cli(dir, {"statistics", "line", "--date", "29.02.2026"}).status, 2);
  EXPECT_EQ(cli(dir, {"statistics", "line", "--customer", "99"}).status, 2);
}

TEST_F(StatisticsCli, PieSumsAndThePicture) {
  // Stores 0 first, so that the pie, called without --kind, has to replace it.
  EXPECT_EQ(cli(dir, {"settings", "--set", "byte.9=0", "--write"}).status, 0);
  const auto png = dir.path() / "torte.png";
  const auto result = cli(dir, {"statistics", "pie", "--png", png.string(), "--size", "400x300"});
  ASSERT_EQ(result.status, 0) << result.err;
  // The order dated 15.13.2026 counts only in the total; the fourth was never invoiced.
  EXPECT_TRUE(contains(result.out, "\"kind\":1,\"checked\":\"&Jahresumsatz\"")) << result.out;
  EXPECT_TRUE(contains(cli(dir, {"settings"}).out, "byte.9=1")); // 0 is stored as 1 by the pie
  const std::string picture = testing::readFile(png);
  // 24 bytes reach to the end of the width and height in a PNG header. The name follows at offset
  // 1, after the signature's first byte.
  ASSERT_GT(picture.size(), 24u);
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  const auto day = cli(dir, {"statistics", "pie", "--kind", "4", "--article", "0", "--pieces"});
  EXPECT_TRUE(contains(day.out, "\"title\":\"Verkaufszahlen\"")) << day.out;
  // Pieces of article 0: the total is 2 from order 0 and 1 from order 2. Year, quarter and month
  // have only the 2, as month 13 belongs to none of them.
  EXPECT_TRUE(contains(day.out, "\"T\":3,\"Y\":2,\"Q\":2,\"M\":2,\"D\":0")) << day.out;
  const auto order = cli(dir, {"statistics", "order", "1", "--kind", "0"});
  EXPECT_TRUE(contains(order.out, "\"title\":\"Statistik (Auftrag)\"")) << order.out;
  EXPECT_EQ(cli(dir, {"statistics", "order", "9"}).status, 2);
}

TEST_F(StatisticsCli, CommissionListAndOrders) {
  const auto list = cli(dir, {"commission", "list", "--period", "year", "--mode", "true"});
  ASSERT_EQ(list.status, 0) << list.err;
  // The literal is split because a hex escape takes in every hex digit that follows, and the "e"
  // would become part of \x9F.
  EXPECT_TRUE(contains(list.out, "Personalnummer|Name|Vorname|Stra\xC3\x9F" "e|Plz|Ort|Provision\n")) << list.out;
  // The flag 1 makes the rate a fixed sum per order: two invoiced orders at 25 give 50.00, where
  // 25 percent of 20 + 2 would be 5.50.
  EXPECT_TRUE(contains(list.out, "1|Fest|||||50.00\n")) << list.out;
  const auto cancelled = cli(dir, {"commission", "list", "--cancel", "--mode", "true"});
  // A cancelled period choice still lists the employee, with no commission.
  EXPECT_TRUE(contains(cancelled.out, "1|Fest|||||0.00\n")) << cancelled.out;
  const auto orders = cli(dir, {"commission", "orders", "0", "--period", "all"});
  ASSERT_EQ(orders.status, 0) << orders.err;
  EXPECT_TRUE(contains(orders.out, "{\"record\":0,")) << orders.out;
  EXPECT_TRUE(contains(orders.out, "\"commission\":25}\n")) << orders.out;
  // Employee 1 has no invoiced order in December: message 52, not every order.
  const auto none = cli(dir, {"commission", "orders", "1", "--period", "day"});
  // An evaluation without data ends with 1, an employee that does not exist with 2.
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(contains(none.err, "Keine Daten")) << none.err;
  EXPECT_EQ(cli(dir, {"commission", "orders", "7"}).status, 2);
}

TEST_F(StatisticsCli, AnotherWorkstationHoldsTheLock) {
  const pid_t other = testing::holdLockInChild(dir.text());
  ASSERT_GT(other, 0);
  // EXPECT lets the test go on after a failure, so the child holding the lock is still ended
  // below.
  EXPECT_EQ(cli(dir, {"statistics", "pie"}).status, 3);
  EXPECT_EQ(cli(dir, {"commission", "list"}).status, 3);
  testing::endChild(other);
}

} // namespace
} // namespace bilvano
