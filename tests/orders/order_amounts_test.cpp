/*
 * Checks the money arithmetic of orders in two layers. The first tests feed hand-made priced lines
 * and rules to the pure functions for rounding, payable amount, VAT, commission and article
 * totals. The fixture tests then write small record files and let OrderLines follow a chain of
 * positions, look up each article's terms and derive the rules from customer and settings. They
 * run both with and without readFilesOnce(), since the two ways of reading must give the same
 * result.
 */
#include "orders/order_amounts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "config/configuration_file.h"
#include "masterdata/article_records.h"
#include "store/position_chain.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

TEST(RoundAmount, RoundsTiesToTheEvenDigit) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  // 0.125, 0.375 and 0.625 are exact in binary, so they are true ties: 0.125 goes down to 0.12 and
  // 0.375 up to 0.38, each to an even last digit. 25.4898 and 4.0698 are 21.42 x 1.19 and 21.42 x
  // 0.19, the values of the net price case below.
  const Case cases[] = {
      {0.125, 2, 0.12},   {0.625, 2, 0.62},  {0.375, 2, 0.38},   {-0.125, 2, -0.12}, {2.5, 0, 2},
      {3.5, 0, 4},        {25.4898, 2, 25.49}, {4.0698, 2, 4.07}, {1.0, 2, 1.0},     {0.5, 0, 0},
      {1234.5678, 3, 1234.568}, {0.125, 40, 0.125}, // decimals beyond 15 are taken as 15
      {1e300, 2, 1e300},  {12.345, -1, 12},  // no decimals below 0
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(roundAmount(c.value, c.decimals), c.rounded) << c.value;
  // NaN compares unequal even to itself, so it cannot stand in the table and needs its own check.
  // It has to pass through unchanged.
  EXPECT_TRUE(std::isnan(roundAmount(std::numeric_limits<double>::quiet_NaN(), 2)));
}

// 2 x 11.90 at 19 % with 10 % discount, in every combination the system knows.
TEST(AmountFunctions, TheTwoTimesElevenNinetyLineInEveryMode) {
  PricedLine line;
  line.article = 3;
  line.quantity = 2;
  line.price = 11.90;
  line.discount = 10;
  line.terms.vatRate = 19;
  const std::vector<PricedLine> lines{line};
  struct Case {
    const char* what;
    AmountRules rules;
    double payable;
    double vat;
    double articleAmount;
  };
  // The rules are VAT exemption, gross prices and decimals. The line is worth 2 x 11.90 less 10 %
  // = 21.42. Gross prices contain the tax: 21.42 x 19 / 119 = 3.42, and an exempt customer pays
  // the remaining 18.00. Net prices get it added: 21.42 x 1.19 = 25.49.
  const Case cases[] = {
      {"gross prices, liable", {false, true, 2}, 21.42, 3.42, 21.42},
      {"gross prices, exempt", {true, true, 2}, 18.00, 0, 18.00},
      {"net prices, liable", {false, false, 2}, 25.49, 4.07, 21.42},
      {"net prices, exempt", {true, false, 2}, 21.42, 0, 21.42},
      {"gross prices, liable, no decimals", {false, true, 0}, 21, 3, 21},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(amountPayable(lines, c.rules), c.payable) << c.what;
    EXPECT_DOUBLE_EQ(vatAmount(lines, c.rules), c.vat) << c.what;
    EXPECT_DOUBLE_EQ(commissionBase(lines, c.rules), c.payable) << c.what;
    // The article amount differs from the payable one for net prices with VAT: it stays at 21.42,
    // without the tax on top.
    EXPECT_DOUBLE_EQ(articleAmount(lines, 3, c.rules), c.articleAmount) << c.what;
    EXPECT_DOUBLE_EQ(articleQuantity(lines, 3), 2) << c.what;
  }
}

TEST(AmountFunctions, EachLineIsRoundedBeforeTheSum) {
  PricedLine first;
  first.article = 1;
  first.quantity = 1;
  first.price = 0.125;
  PricedLine second = first;
  second.article = 2;
  second.price = 0.625;
  // A copy of the first line, so it is article 1 as well. Three units make 0.375, which rounds to
  // 0.38.
  PricedLine third = first;
  third.quantity = 3;
  third.terms.commissionable = false;
  const AmountRules rules{true, false, 2}; // exempt, net prices: the prices are taken as they are
  // 0.12 + 0.62 = 0.74. Rounding after the sum would turn 0.75 into 0.75, one cent more.
  EXPECT_DOUBLE_EQ(amountPayable({first, second}, rules), 0.74);
  EXPECT_DOUBLE_EQ(amountPayable({first, second, third}, rules), 1.12); // 0.12 + 0.62 + 0.38
  // The third line is not commissionable and drops out, leaving the 0.74 of the first two.
  EXPECT_DOUBLE_EQ(commissionBase({first, second, third}, rules), 0.74);
  EXPECT_DOUBLE_EQ(articleQuantity({first, second, third}, 1), 4); // not rounded
  // Article 1 appears in the first and third line: 0.12 + 0.38 = 0.50.
  EXPECT_DOUBLE_EQ(articleAmount({first, second, third}, 1, rules), 0.5);
  EXPECT_DOUBLE_EQ(amountPayable({}, rules), 0);
}

class OrderLinesTest : public ::testing::Test {
protected:
  OrderLinesTest() {
    // The defaults have to come first, because the VAT class set next would otherwise be
    // overwritten by them.
    applyDefaults(settings, dir.text(), {16, 12, 2026});
    settings.directVatClass = "1"; // 7 %
  }

  void addArticle(const char* vatClass, std::int32_t flags, bool deleted = false) {
    Record article = newBlankArticle(settings);
    article.setText("UMSATZSTEUERSATZ", vatClass);
    article.setInteger("ARTIKELFLAGS", flags);
    if (deleted) article.markDeleted();
    RecordFile& file = store.open(RecordFileId::Articles);
    // Writing at the count appends, so articles are numbered in the order of the calls. Positions
    // refer to them by that number.
    file.write(file.count(), article.bytes());
  }
  void addDirect(const char* vatClass) {
    Record article = newBlankArticle(settings);
    article.setText("UMSATZSTEUERSATZ", vatClass);
    RecordFile& file = store.open(RecordFileId::DirectArticles);
    file.write(file.count(), article.bytes());
  }
  void putPosition(std::int64_t n, std::int32_t article, double price, double next) {
    Record item = freePosition();
    item.setInteger("ARTIKEL", article);
    item.setNumber("PREIS", price);
    // The link is stored as a number with decimals, which lets a test write a broken one such as
    // 1.5.
    item.setNumber("NAECHSTE", next);
    store.open(RecordFileId::LineItems).write(n, item.bytes());
  }
  void addCustomer(bool vatFree, bool deleted = false) {
    Record customer(layout::customer);
    customer.fillWithBlanks();
    customer.setInteger("FLAGS", vatFree ? 1 : 0);
    if (deleted) customer.markDeleted();
    RecordFile& file = store.open(RecordFileId::Customers);
    file.write(file.count(), customer.bytes());
  }

  TempDir dir;
  ScriptedDesktop desktop;
  Settings settings;
  // The store is built from the directory and the desktop, so it must be declared after both.
  RecordStore store{dir.text(), desktop};
};

TEST_F(OrderLinesTest, ArticlesDirectArticlesAndMissingOnesGiveTheirTerms) {
  addArticle("1", 0);                          // 0: 7 %
  addArticle("0", articleflag::NoCommission);  // 1: 19 %, no commission
  addArticle("1", 0, true);                    // 2: deleted
  addDirect("2");                              // direct 0: class 2 ("0" %)
  putPosition(0, 0, 10, 1);
  putPosition(1, 1, 10, 2);
  putPosition(2, 2, 10, 3);  // deleted article: a blank article, 19 %
  putPosition(3, 9, 10, 4);  // missing article: the same
  putPosition(4, -10, 10, 5); // direct article 0
  putPosition(5, -11, 10, 6); // missing direct article: 19 %
  putPosition(6, -1, 10, -1); // no article: the direct-invoicing class, 7 %

  // A new reader for each pass keeps anything read in the first from helping the second.
  for (bool once : {false, true}) {
    OrderLines reader(store, settings);
    if (once) reader.readFilesOnce();
    const auto& lines = reader.lines(0);
    ASSERT_EQ(lines.size(), 7u);
    // One rate per position, in chain order. An article that is deleted or missing falls back to
    // 19 % and stays commissionable; the class set for direct invoicing applies only where the
    // position names no article.
    const double rates[] = {7, 19, 19, 19, 0, 19, 7};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].position, static_cast<std::int64_t>(i));
      EXPECT_DOUBLE_EQ(lines[i].terms.vatRate, rates[i]) << i;
      EXPECT_EQ(lines[i].terms.commissionable, i != 1) << i;
    }
  }
}

TEST_F(OrderLinesTest, DamagedChainsEndInsteadOfLoopingOrReadingPastTheEnd) {
  addArticle("0", 0);
  // The prices are powers of two, so a sum shows exactly which lines were counted: 7 can only be 1
  // + 2 + 4.
  putPosition(0, 0, 1, 1);
  putPosition(1, 0, 2, 2);
  putPosition(2, 0, 4, 0);   // back to the first: a circle
  putPosition(3, 0, 8, 99);  // a link past the end
  putPosition(4, 0, 16, 1.5); // a link that is no record number
  for (bool once : {false, true}) {
    OrderLines reader(store, settings);
    if (once) reader.readFilesOnce();
    const AmountRules rules{true, false, 2};
    // From record 1 the chain runs 1, 2, 0 and would return to 1; the walk stops there. A bad link
    // ends the chain, but the line that carries it still counts.
    EXPECT_DOUBLE_EQ(amountPayable(reader.lines(1), rules), 7);  // 2 + 4 + 1, each once
    EXPECT_DOUBLE_EQ(amountPayable(reader.lines(3), rules), 8);
    EXPECT_DOUBLE_EQ(amountPayable(reader.lines(4), rules), 16);
    EXPECT_TRUE(reader.lines(-1).empty());
    // The file holds records 0 to 4, so 5 is the first number past the end. A bad start gives an
    // empty list, not an error.
    EXPECT_TRUE(reader.lines(5).empty());
    EXPECT_TRUE(reader.lines(std::numeric_limits<double>::quiet_NaN()).empty());
    // The records already visited must be forgotten between calls, or this second walk over the
    // same circle would come out short.
    EXPECT_DOUBLE_EQ(amountPayable(reader.lines(0), rules), 7); // the circle again, from its start
  }
}

TEST_F(OrderLinesTest, TheVatExemptionIsThatOfTheOrdersOwnCustomer) {
  addCustomer(false);
  addCustomer(true);
  addCustomer(true, true); // deleted
  for (bool once : {false, true}) {
    OrderLines reader(store, settings);
    if (once) reader.readFilesOnce();
    EXPECT_FALSE(reader.rulesFor(std::int32_t{0}).vatFree);
    EXPECT_TRUE(reader.rulesFor(std::int32_t{1}).vatFree);
    // A deleted customer's exemption does not count. As with no customer or a missing one, VAT is
    // charged.
    EXPECT_FALSE(reader.rulesFor(std::int32_t{2}).vatFree);
    EXPECT_FALSE(reader.rulesFor(std::int32_t{-1}).vatFree);
    EXPECT_FALSE(reader.rulesFor(std::int32_t{7}).vatFree);
  }
  OrderLines reader(store, settings);
  EXPECT_TRUE(reader.rulesFor(std::int32_t{1}).grossPrices);
  // The settings change after the reader was built, and the next call must already follow them:
  // the rules are worked out per call.
  settings.bytes[settingsbyte::VatPriceMode] = 1;
  settings.decimals = 3;
  EXPECT_FALSE(reader.rulesFor(true).grossPrices);
  EXPECT_EQ(reader.rulesFor(true).decimals, 3);
}

} // namespace
} // namespace bilvano
