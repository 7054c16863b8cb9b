/*
 * Types order lines and parts lists into an entry, then reads the record files back to check what
 * was stored. A test adds customers and articles, writes an order, builds an entry on it and
 * stores rows with take(); leave() then settles the order's open amount, turnover and stock. Lines
 * form a chain: the order's POSITION holds the first line's record number, NAECHSTE the next one,
 * and -1 ends it. Records count from 0 in the order they are added, so the literal numbers in the
 * checks depend on the order of the add calls.
 */
#include "orders/line_item_entry.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "masterdata/article_records.h"
#include "orders/order_status.h"
#include "store/list_file.h"
#include "store/position_chain.h"
#include "support/order_files.h"
#include "support/stock_files.h"

namespace bilvano {
namespace {

using testing::ArticleSpec;
using testing::OrderFiles;

// The base supplies the store, settings, clock and scripted desktop that orders and entries share,
// so a change a test makes to the settings also reaches an entry built earlier or later.
class LineItemEntryTest : public ::testing::Test, protected OrderFiles {
protected:
  // An order of `customer` written as record count.
  std::int64_t newOrder(std::int32_t customer, const std::string& deliveryKind = "") {
    // The record count is the number of the next record to append, so the first order of a test is
    // 0 and the second 1. Tests rely on this when they pass literal numbers to storedOrder.
    OrderFile file(store, settings, desktop, kToday);
    Order order = file.fresh(customer);
    order.main.setText("VERSANDART", cp1252(deliveryKind));
    std::int64_t n = file.count();
    EXPECT_TRUE(file.write(n, order));
    return n;
  }

  LineItemEntry entryFor(std::int64_t order) {
    // The lambda captures the fixture, not the value, so a test may set `picked` after building
    // the entry and still steer the article list. The entry must not outlive the fixture.
    return LineItemEntry::forOrder({store, settings, desktop, clock, dir.text(), [this] { return picked; }}, order);
  }

  // Types one line and takes it over.
  static bool typeLine(LineItemEntry& entry, const std::string& article, const std::string& quantity,
                       const std::string& price = "", const std::string& discount = "") {
    // The order is that of a user: article, quantity, price, discount, then take(). An empty price
    // is accepted and leaves the pricing to the article; a typed one is stored as it stands.
    entry.setArticleNumber(article);
    EXPECT_TRUE(entry.setQuantity(quantity));
    EXPECT_TRUE(entry.setPriceText(price));
    // Without a discount argument the row keeps the one it already offers, which for a new row is
    // the customer's standard discount. To store no discount a test has to pass "0".
    if (!discount.empty()) {
      EXPECT_TRUE(entry.setDiscount(discount));
    }
    return entry.take();
  }

  // The answer of the article list: a value is the choice made there, and no value, the default,
  // means that nothing was chosen.
  std::optional<std::int64_t> picked;
};

TEST_F(LineItemEntryTest, LinesArePricedByTheCustomersLevelAndTheirArticlesFlags) {
  addCustomer("Level 2", false, 2, 5);
  addCustomer("Level 3", false, 3, 0);
  // The prices are "VK", "VK2", "VK3" and the purchase price. "VK3" stays empty so that the level
  // 3 customer below has to fall back.
  addArticle({"10", "11.90", "10.50", "", "6"});
  addArticle({"20", "5", "4", "3", "", "1", articleflag::NotDiscountable});
  const std::int64_t n = newOrder(0);
  LineItemEntry entry = entryFor(n);
  EXPECT_EQ(entry.title(), "Posteneingabe [0. Datensatz]");
  EXPECT_EQ(entry.discountText(), "5"); // the customer's standard discount
  EXPECT_TRUE(typeLine(entry, "10", "2"));
  // The quantity has a decimal comma and is stored as 1.5. The typed discount of 10 must give way
  // to the article's flag, which is why record 1 is checked for 0.
  EXPECT_TRUE(typeLine(entry, "20", "1,5", "", "10"));
  EXPECT_TRUE(typeLine(entry, "10", "1", "9,99", "0"));

  const Record first = storedPosition(0);
  EXPECT_EQ(first.integer("ARTIKEL"), 0);
  EXPECT_DOUBLE_EQ(first.number("PREIS"), 10.50); // "VK2"
  EXPECT_DOUBLE_EQ(first.number("RABATT"), 5);
  // Each take() links the new record behind the previous one: record 0 points to record 1.
  EXPECT_EQ(first.number("NAECHSTE"), 1);
  EXPECT_DOUBLE_EQ(storedPosition(1).number("ANZAHL"), 1.5);
  EXPECT_DOUBLE_EQ(storedPosition(1).number("PREIS"), 4);
  EXPECT_DOUBLE_EQ(storedPosition(1).number("RABATT"), 0); // not discountable
  EXPECT_DOUBLE_EQ(storedPosition(2).number("PREIS"), 9.99); // as typed
  // The order's link to its first line is already in the file here, although leave() has not been
  // called.
  EXPECT_EQ(storedOrder(n).number("POSITION"), 0);
  ASSERT_EQ(entry.lines().size(), 3u);
  EXPECT_EQ(entry.lines()[1].article, "20");
  EXPECT_EQ(entry.lines()[1].total, "6.00");
  EXPECT_EQ(entry.lines()[0].price, "10.50");
  // 2 x 10.50 - 5 % = 19.95; 1.5 x 4 = 6.00; 9.99: 35.94
  EXPECT_DOUBLE_EQ(entry.runningTotal(), 35.94);
  // After take() the entry stands on an empty new row behind the three stored lines, hence the 3
  // in the title.
  EXPECT_TRUE(entry.isNewLine());
  EXPECT_EQ(entry.title(), "Posteneingabe [3. Datensatz]");

  // Level 3 with an empty "VK3" takes "1. VK".
  LineItemEntry other = entryFor(newOrder(1));
  EXPECT_TRUE(typeLine(other, "10", "1"));
  // Both orders share one line item file. The first order fills records 0 to 2, so this line is
  // record 3.
  EXPECT_DOUBLE_EQ(storedPosition(3).number("PREIS"), 11.90);
}

TEST_F(LineItemEntryTest, PurchaseOrdersArePricedWithThePurchasePrice) {
  addCustomer("Lieferant");
  addArticle({"10", "11.90", "", "", "6.20"});
  addArticle({"20", "3", "", "", ""});
  // This has to come before newOrder and entryFor, because both work through the store and must
  // see the same order family.
  store.setOrderFamily(OrderFamily::Purchases);
  LineItemEntry entry = entryFor(newOrder(0));
  EXPECT_EQ(entry.articleColumnCaption(), "Bestellnummer");
  EXPECT_TRUE(typeLine(entry, "10", "4"));
  EXPECT_TRUE(typeLine(entry, "20", "1"));
  EXPECT_DOUBLE_EQ(storedPosition(0).number("PREIS"), 6.20);
  EXPECT_DOUBLE_EQ(storedPosition(1).number("PREIS"), 3); // no EK: "1. VK"
  EXPECT_EQ(storedOrder(0).text("NUMMER"), "900");
}

TEST_F(LineItemEntryTest, TheDirectInvoicingNumberMakesADirectArticleAndAnUnknownOneIsRefused) {
  addCustomer("Huber");
  // The blanks and the small letter are deliberate: the typed "D1" still has to match, so the
  // comparison ignores spaces and case.
  settings.directArticle = " d 1 ";
  settings.directVatClass = "1";
  const std::int64_t n = newOrder(0);
  LineItemEntry entry = entryFor(n);
  entry.setArticleNumber("D1");
  entry.setDescription(0, cp1252("Montage vor Ort"));
  EXPECT_TRUE(entry.setPriceText("120,50"));
  EXPECT_TRUE(entry.take());
  // Direct articles are stored as -10 minus their record number: record 0 gives -10 and record 1
  // gives -11. The value -1 stays free to mean no article.
  EXPECT_EQ(storedPosition(0).integer("ARTIKEL"), -10);
  EXPECT_DOUBLE_EQ(storedPosition(0).number("PREIS"), 120.50);
  Record direct(layout::article);
  store.open(RecordFileId::DirectArticles).read(0, direct.bytes());
  // The direct article keeps the number as typed, not the spelling of the setting.
  EXPECT_EQ(direct.text("NUMMER"), "D1");
  EXPECT_EQ(direct.text("BEZEICHNUNG1"), cp1252("Montage vor Ort"));
  EXPECT_EQ(direct.text("VK"), "120.50");
  EXPECT_EQ(direct.text("UMSATZSTEUERSATZ"), "1");
  EXPECT_EQ(direct.text("EINHEIT"), cp1252("Stück"));
  EXPECT_EQ(entry.lines().front().article, "D1");
  EXPECT_DOUBLE_EQ(entry.runningTotal(), 120.50);

  // An unknown number: a beep and message 3 naming the direct number; nothing stored.
  const int beeps = desktop.beeps;
  // Beeps are compared with the count taken just before, so the check holds whatever sounded
  // earlier in the test.
  entry.setArticleNumber("4711");
  EXPECT_FALSE(entry.take());
  EXPECT_EQ(desktop.beeps, beeps + 1);
  EXPECT_NE(desktop.shownUtf8().back().find("Ich konnte den eingegebenen Artikel nicht finden!"), std::string::npos);
  // The message quotes the setting unchanged, with its blanks.
  EXPECT_NE(desktop.shownUtf8().back().find(" d 1 "), std::string::npos);
  EXPECT_EQ(count(RecordFileId::LineItems), 1);
  EXPECT_EQ(entry.lines().size(), 1u);
}

TEST_F(LineItemEntryTest, LeavingWithoutALineLeavesTheOrderWithoutPositions) {
  addCustomer("Huber");
  addArticle({"10", "2"});
  putPosition(0, 0, 1, 1, -1); // another order's line
  putPosition(1, -1, 1, 0, -1); // a free record
  const std::int64_t empty = newOrder(0);
  {
    LineItemEntry entry = entryFor(empty);
    // Record 0 belongs to another order, so the search passes over it to record 1. Offering a
    // record reserves nothing; it is linked to the order when a line is taken.
    EXPECT_EQ(entry.currentPosition(), 1); // offered the free record ...
    entry.leave();
  }
  EXPECT_EQ(storedOrder(empty).number("POSITION"), -1); // ... but not given to the order
  // The next order's first line takes the free record; the empty order still has none.
  LineItemEntry next = entryFor(newOrder(0));
  EXPECT_TRUE(typeLine(next, "10", "1"));
  // Record 1 was still free after the first entry was left, so the second order starts its chain
  // there.
  EXPECT_EQ(storedOrder(1).number("POSITION"), 1);
  EXPECT_EQ(storedOrder(empty).number("POSITION"), -1);
}

TEST_F(LineItemEntryTest, FreedRecordsAreReusedFromTheLoweredSearchStart) {
  addCustomer("Huber");
  addArticle({"10", "2"});
  LineItemEntry first = entryFor(newOrder(0));
  // The first order fills records 0 to 2; the second order's line then becomes record 3.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(typeLine(first, "10", "1"));
  LineItemEntry second = entryFor(newOrder(0));
  EXPECT_TRUE(typeLine(second, "10", "1"));
  EXPECT_EQ(settings.lastLineItem, 0); // every line was appended: the start stays
  // The assignment yields the settings field itself, so freeChain works on that field. It starts
  // at 4 and has to come down to 0, the lowest record freed; otherwise the next search would begin
  // behind the free records.
  freeChain(store.open(RecordFileId::LineItems), 0, settings.lastLineItem = 4);
  EXPECT_EQ(settings.lastLineItem, 0);

  LineItemEntry third = entryFor(newOrder(0));
  EXPECT_EQ(third.currentPosition(), 0);
  EXPECT_TRUE(typeLine(third, "10", "2"));
  EXPECT_TRUE(typeLine(third, "10", "3"));
  // The two lines reuse records 0 and 1, so the chain starts at 0 and runs on to 1. Record 2, also
  // freed, is offered for the next row.
  EXPECT_EQ(storedOrder(2).number("POSITION"), 0);
  EXPECT_EQ(storedPosition(0).number("NAECHSTE"), 1);
  EXPECT_EQ(settings.lastLineItem, 2); // where the next new line was found

  // Without reuse every new line is appended.
  settings.bytes[settingsbyte::ReuseFreeLineItems] = 1;
  freeChain(store.open(RecordFileId::LineItems), 0, settings.lastLineItem);
  LineItemEntry fourth = entryFor(newOrder(0));
  EXPECT_EQ(fourth.currentPosition(), 4);
}

TEST_F(LineItemEntryTest, LeavingSetsTheOpenAmountAndMakesCashSalesFullyPaid) {
  addCustomer("Huber");
  addArticle({"10", "11.90"});
  struct Case {
    const char* deliveryKind;
    double paidBefore;
    double open;
    double paid;
  };
  // Two units at 11.90 make 23.80. With 5 already paid, an ordinary invoice keeps 18.80 open; cash
  // sale and prepayment set the paid amount to the full 23.80, whatever was paid before. The last
  // case shows that the word may stand anywhere in the delivery kind.
  const Case cases[] = {
      {"per Rechnung", 5, 18.80, 5},
      {"per Barverkauf", 5, 0, 23.80},
      {"per Vorkasse", 0, 0, 23.80},
      {"Barverkauf morgen", 10, 0, 23.80},
  };
  for (const Case& c : cases) {
    const std::int64_t n = newOrder(0, c.deliveryKind);
    OrderFile file(store, settings, desktop, kToday);
    Order order;
    file.read(n, order, -1);
    // The payment has to be in the file before the entry opens, since the entry reads the order
    // from there.
    order.main.setNumber("BEGLICHEN", c.paidBefore);
    std::int64_t at = n;
    file.write(at, order);
    LineItemEntry entry = entryFor(n);
    EXPECT_TRUE(typeLine(entry, "10", "2"));
    entry.leave();
    EXPECT_DOUBLE_EQ(storedOrder(n).number("OFFEN"), c.open) << c.deliveryKind;
    EXPECT_DOUBLE_EQ(storedOrder(n).number("BEGLICHEN"), c.paid) << c.deliveryKind;
  }
}

TEST_F(LineItemEntryTest, TheEntryTakesTheTurnoverBackAndAppliesItAgainWithTheNewAmount) {
  addCustomer("Huber");
  addArticle({"10", "10"});
  const std::int64_t n = newOrder(0);
  {
    LineItemEntry entry = entryFor(n);
    EXPECT_TRUE(typeLine(entry, "10", "1"));
    entry.leave();
  }
  // The invoice was printed: its amount is in the customer's turnover.
  Record order = storedOrder(n);
  // The status bits tell the next entry that this order's amount already counts in the turnover
  // and must first come out.
  order.setInteger("STATUS", orderstatus::InvoicePrinted | orderstatus::TurnoverAdded);
  store.open(RecordFileId::OrderMain).write(n, order.bytes());
  Record customer(layout::customer);
  store.open(RecordFileId::Customers).read(0, customer.bytes());
  // 110 stands for 100 from other business plus the 10 of this order.
  customer.setText("UMSATZ", "110");
  store.open(RecordFileId::Customers).write(0, customer.bytes());

  LineItemEntry entry = entryFor(n);
  // The record is a copy in memory and has to be read again. The 10 is gone as soon as the entry
  // is built, before a row is typed.
  store.open(RecordFileId::Customers).read(0, customer.bytes());
  EXPECT_EQ(customer.text("UMSATZ"), "100.00");
  EXPECT_TRUE(typeLine(entry, "10", "2")); // the entry shows the first line: now 2 units
  entry.leave();
  store.open(RecordFileId::Customers).read(0, customer.bytes());
  // leave() adds the new amount: 100 + 2 x 10 = 120. Without taking the old amount back first, it
  // would end at 130.
  EXPECT_EQ(customer.text("UMSATZ"), "120.00");
}

TEST_F(LineItemEntryTest, TheEntryPutsBookedStockBackAndBooksTheNewQuantitiesOut) {
  addCustomer("Huber");
  testing::StockFiles stock(store);
  const std::int64_t article = stock.addArticle("10", {10});
  const std::int64_t n = newOrder(0);
  {
    LineItemEntry entry = entryFor(n);
    EXPECT_TRUE(typeLine(entry, "10", "2", "5"));
    entry.leave();
  }
  // The delivery note was printed: 2 went out of stock.
  Record order = storedOrder(n);
  order.setInteger("STATUS", orderstatus::DeliveryNotePrinted | orderstatus::StockBooked);
  store.open(RecordFileId::OrderMain).write(n, order.bytes());
  // Nothing is printed in this test, so the stock is set by hand to what printing would have left:
  // 10 - 2 = 8.
  stock.setStock(article, 8, 0, 0);

  LineItemEntry entry = entryFor(n);
  // Opening the entry returns the 2 booked units: 8 + 2 = 10.
  EXPECT_DOUBLE_EQ(stock.onHand(article), 10);
  EXPECT_TRUE(typeLine(entry, "10", "3", "5"));
  entry.leave();
  // leave() books the changed quantity out: 10 - 3 = 7. Booking on top of the old quantity would
  // give 5.
  EXPECT_DOUBLE_EQ(stock.onHand(article), 7);
}

TEST_F(LineItemEntryTest, LinesAreSelectedCopiedDeletedAndTheRowCleared) {
  addCustomer("Huber", false, 1, 3);
  addArticle({"10", "1"});
  addArticle({"20", "2"});
  addArticle({"30", "3"});
  const std::int64_t n = newOrder(0);
  LineItemEntry entry = entryFor(n);
  for (const char* article : {"10", "20", "30"}) EXPECT_TRUE(typeLine(entry, article, "1"));

  // A row not stored yet cannot be copied (message 4).
  entry.copyLine();
  EXPECT_NE(desktop.shownUtf8().back().find("nicht kopieren"), std::string::npos);

  entry.previous();
  // Lines count from 0. Going back from the empty row behind three lines therefore lands on 2, the
  // last stored line.
  EXPECT_EQ(entry.currentLine(), 2u);
  entry.first();
  EXPECT_EQ(entry.articleNumber(), "10");
  entry.next();
  EXPECT_EQ(entry.articleNumber(), "20");

  // Copy: message 34, a new line with the same values, stored by "Übernehmen".
  desktop.answers = {1};
  entry.copyLine();
  EXPECT_TRUE(entry.isNewLine());
  EXPECT_EQ(entry.articleNumber(), "20");
  // Copying only fills a new row. The fourth line exists once take() has stored it, at the end and
  // not beside its source.
  EXPECT_TRUE(entry.take());
  ASSERT_EQ(entry.lines().size(), 4u);
  EXPECT_EQ(entry.lines()[3].article, "20");

  // Delete the first line: message 36; the order's first position follows.
  entry.first();
  desktop.answers = {1};
  entry.deleteLine();
  // A result of 0 from rfind with start 0 means that the message begins with this text.
  EXPECT_EQ(desktop.shownUtf8().back().rfind("Aktuellen Datensatz löschen", 0), 0u);
  ASSERT_EQ(entry.lines().size(), 3u);
  EXPECT_EQ(entry.articleNumber(), "20");
  // Record 0 was the head of the chain, so the order must now point to record 1. The freed record
  // gets article -1, and the search start must not lie above it.
  EXPECT_EQ(storedOrder(n).number("POSITION"), 1);
  EXPECT_EQ(storedPosition(0).integer("ARTIKEL"), -1);
  EXPECT_EQ(settings.lastLineItem, 0);

  // "Nein" keeps the line.
  desktop.answers = {2};
  entry.deleteLine();
  EXPECT_EQ(entry.lines().size(), 3u);

  // Clear: message 17 empties the row, the customer's discount stays offered.
  desktop.answers = {1};
  entry.clearRow();
  EXPECT_EQ(entry.articleNumber(), "");
  EXPECT_EQ(entry.priceText(), "");
  EXPECT_EQ(entry.quantityText(), "1");
  EXPECT_EQ(entry.discountText(), "3");
  EXPECT_DOUBLE_EQ(entry.runningTotal(), 1.94 + 2.91 + 1.94); // the lines are as they were
}

TEST_F(LineItemEntryTest, TheArticleSearchTakesOneHitAndOffersSeveralInTheList) {
  addCustomer("Huber", false, 2);
  addArticle({"10", "5", "4", "", "", "0", 0, "Schraube M4"});
  addArticle({"11", "6", "", "", "", "0", 0, "Schraube M5"});
  addArticle({"12", "7", "", "", "", "0", 0, "Mutter M5"});
  LineItemEntry entry = entryFor(newOrder(0));

  entry.setDescription(0, "mutter");
  entry.searchArticle();
  // Only one description contains "mutter", in whatever case, so the article is taken without
  // asking the list; `picked` has no value yet.
  EXPECT_EQ(entry.articleNumber(), "12");
  EXPECT_EQ(entry.priceText(), "7"); // level 2 has no price: "1. VK"
  EXPECT_EQ(entry.description(0), "Mutter M5");

  // Number and price are emptied first. A price left in the row would count as typed and hide the
  // new article's own price.
  entry.setArticleNumber("");
  entry.setDescription(0, "schraube");
  entry.setPriceText("");
  picked = 0;
  entry.searchArticle();
  EXPECT_EQ(entry.articleNumber(), "10");
  EXPECT_EQ(entry.priceText(), "4");
  EXPECT_EQ(entry.lineAmountText(), "4.00");
  // The list gets its hits through this file, one record number per line. Article 2 does not match
  // and is missing from it.
  EXPECT_EQ(testing::readFile(dir / "ArtList.TMP"), "0\r\n1\r\n");

  // A typed price stays when an article is taken.
  entry.setPriceText("3,5");
  // Article 1 would bring a price of 6, but the 3.5 already in the row wins.
  entry.takeArticle(1);
  EXPECT_EQ(entry.priceText(), "3.5");

  entry.setArticleNumber("");
  entry.setDescription(0, "Dübel");
  entry.searchArticle();
  EXPECT_EQ(desktop.beeps, 1);
  EXPECT_NE(desktop.shownUtf8().back().find("nicht finden"), std::string::npos);
  EXPECT_EQ(entry.articleNumber(), "");
}

TEST_F(LineItemEntryTest, AnArticleTakenByRecordStaysEvenWhenItsNumberIsNotUnique) {
  addCustomer("Huber");
  addArticle({"10", "1"});
  addArticle({"10", "2"}); // the same number
  settings.directArticle = "D";
  LineItemEntry entry = entryFor(newOrder(0));
  // Taken by record, the row remembers record 1. If take() looked the number "10" up again, it
  // would find record 0 instead.
  entry.takeArticle(1);
  EXPECT_TRUE(entry.take());
  entry.setArticleNumber("10"); // typed: the first article of that number
  EXPECT_TRUE(entry.take());
  EXPECT_EQ(storedPosition(0).integer("ARTIKEL"), 1);
  EXPECT_EQ(storedPosition(1).integer("ARTIKEL"), 0);

  // A direct article taken again stays the same record; new lines typed make a new one.
  entry.setArticleNumber("D");
  entry.setDescription(0, "Fracht");
  EXPECT_TRUE(entry.take());
  // A negative key reaches a direct article by the same rule as in the lines: -10 is direct record
  // 0.
  entry.takeArticle(-10);
  EXPECT_EQ(entry.description(0), "Fracht");
  EXPECT_TRUE(entry.take());
  EXPECT_EQ(storedPosition(3).integer("ARTIKEL"), -10);
  entry.takeArticle(-10);
  // The changed description no longer fits direct record 0, which an earlier line still uses. A
  // new record 1 is written and the line gets -11, so two direct articles exist at the end.
  entry.setDescription(0, "Verpackung");
  EXPECT_TRUE(entry.take());
  EXPECT_EQ(storedPosition(4).integer("ARTIKEL"), -11);
  EXPECT_EQ(count(RecordFileId::DirectArticles), 2);
}

TEST_F(LineItemEntryTest, AmountsThatAreNoNumbersOrTooLargeAreRefused) {
  addCustomer("Huber");
  LineItemEntry entry = entryFor(newOrder(0));
  EXPECT_TRUE(entry.setQuantity("1,5"));
  EXPECT_EQ(entry.quantityText(), "1.5");
  EXPECT_TRUE(entry.setQuantity("1.234,5"));
  // With a comma present, the points before it are grouping: "1.234,5" becomes 1234.5.
  EXPECT_EQ(entry.quantityText(), "1234.5");
  for (const char* bad : {"abc", "1e300", "12abc", "inf"}) {
    EXPECT_FALSE(entry.setQuantity(bad)) << bad;
    // A refused input leaves the last accepted value in the row. That covers numbers with trailing
    // letters, infinity and values too large for an amount.
    EXPECT_EQ(entry.quantityText(), "1234.5");
    EXPECT_FALSE(entry.setPriceText(bad)) << bad;
  }
  EXPECT_NE(desktop.shownUtf8().front().find("Anzahl"), std::string::npos);
}

TEST_F(LineItemEntryTest, APartsListTakesArticlesOnlyAndKeepsItsHeadInTheArticle) {
  addArticle({"10", "2.50"});
  addArticle({"20", "1"});
  const std::int64_t kit = addArticle({"99", "40"});
  LineItemEntry entry =
      LineItemEntry::forPartsList({store, settings, desktop, clock, dir.text(), {}}, kit);
  EXPECT_EQ(entry.title(), cp1252("Stücklisteneingabe [0. Datensatz]"));
  EXPECT_TRUE(typeLine(entry, "10", "4"));
  EXPECT_TRUE(typeLine(entry, "20", "2"));
  Record article(layout::article);
  store.open(RecordFileId::Articles).read(kit, article.bytes());
  // The article's own STUECKLISTE field plays the part of an order's POSITION: it holds the first
  // record in the parts list file, here 0, and is written without leave().
  EXPECT_EQ(article.number("STUECKLISTE"), 0);
  Record item(layout::lineItem);
  store.open(RecordFileId::PartsLists).read(0, item.bytes());
  EXPECT_DOUBLE_EQ(item.number("PREIS"), 2.5);
  // Parts list rows go to a file of their own, so the order lines stay untouched.
  EXPECT_EQ(count(RecordFileId::LineItems), 0);

  // The direct-invoicing number makes no direct article here: message 19.
  entry.setArticleNumber(settings.directArticle);
  EXPECT_FALSE(entry.take());
  EXPECT_NE(desktop.shownUtf8().back().find("Artikel nicht vorhanden!"), std::string::npos);
  EXPECT_EQ(count(RecordFileId::DirectArticles), 0);
}

} // namespace
} // namespace bilvano
