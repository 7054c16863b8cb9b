/*
 * Runs the purchase side from end to end: reordering short articles, receiving and cancelling
 * purchase orders, and turning due subscriptions into orders or purchase lines. The fixtures set
 * up suppliers and articles, and the tests follow the effects through order records, stock
 * quantities and the Ordered flag. Orders, purchases and subscriptions share the same record file
 * ids, so the store's current order family decides which of them a read or write reaches. Helpers
 * that switch the family may leave it switched, and the tests set it back before the next run. The
 * VAT price mode in the settings must come out of each run as it went in.
 */
#include "orders/purchase_orders.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "masterdata/stock_lists.h"
#include "masterdata/stock_records.h"
#include "orders/document_effects.h"
#include "orders/order_bookings.h"
#include "orders/order_status.h"
#include "orders/subscription_conversion.h"
#include "support/booked_orders.h"

namespace bilvano {
namespace {

using namespace orderstatus;
using testing::BookedOrders;
using testing::StockValues;

class PurchaseOrdersTest : public ::testing::Test, protected BookedOrders {
protected:
  PurchaseOrdersTest() {
    supplier = addCustomer("Lieferant GmbH");
    other = addCustomer("Zweitlieferant");
    settings.bytes[settingsbyte::VatPriceMode] = 0; // sales prices include VAT
  }

  // A stock article with automatic ordering, supplied by `from`, its EK and reorder quantity.
  std::int64_t supplied(const std::string& number, double onHand, double minimum, std::int32_t from,
                        const std::string& ek = "10", const std::string& reorder = "") {
    // The article and its stock data are two records under the same number n. The purchase price
    // EK goes into the first, the reorder quantity BESTELLMENGE into the second, and a supplier of
    // -1 means none.
    const std::int64_t n =
        stock.addArticle(number, StockValues{onHand, minimum, stockflag::AutomaticOrdering, true, from});
    Record article = stock.article(n);
    article.setText("EK", ek);
    store.open(RecordFileId::Articles).write(n, article.bytes());
    Record record = stock.stock(n);
    record.setText("BESTELLMENGE", reorder);
    store.open(RecordFileId::Stock).write(n, record.bytes());
    return n;
  }

  PurchaseServices services() { return {store, settings, desktop, kToday}; }

  // The selection is made afresh on each call, so changes to quantities and flags between two runs
  // take effect.
  std::vector<std::int64_t> reorder() {
    return createPurchaseOrders(services(), selectStockList(store, StockList::Reorder));
  }

  bool ordered(std::int64_t article) { return stock.stock(article).integer("LAGERFLAGS") & stockflag::Ordered; }

  // Leaves the store on the purchase family. A test that goes on to run something starting from
  // the sales side has to set OrderFamily::Orders again.
  Record purchase(std::int64_t n) {
    store.setOrderFamily(OrderFamily::Purchases);
    return storedOrder(n);
  }

  std::int32_t supplier = -1, other = -1;
};

TEST_F(PurchaseOrdersTest, ReorderingOrdersTheNeedOncePerSupplierAndExtendsTheOpenOrder) {
  // The shortage is 10 - 3 = 7, but the larger reorder quantity of 20 wins. For the pins no
  // reorder quantity is set, so the shortage of 10 - 8 = 2 is ordered.
  const std::int64_t bolts = supplied("Bolzen", 3, 10, supplier, "2,5", "20"); // max(7, 20)
  const std::int64_t pins = supplied("Stift", 8, 10, supplier, "4,5");          // 2 units, EK with a comma
  const std::int64_t loose = supplied("Los", 0, 5, -1);                          // no supplier: left out
  const std::int64_t gone = supplied("Weg", 0, 5, other);
  Record deleted(layout::customer);
  store.open(RecordFileId::Customers).read(other, deleted.bytes());
  deleted.markDeleted();
  store.open(RecordFileId::Customers).write(other, deleted.bytes()); // a deleted supplier gets nothing

  // Both articles go into one order because they share a supplier. The mode and the family are
  // checked before purchase(0) is called, since that helper switches the family itself.
  EXPECT_EQ(reorder(), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(settings.bytes[settingsbyte::VatPriceMode], 0);
  EXPECT_EQ(store.orderFamily(), OrderFamily::Orders);
  const Record order = purchase(0);
  EXPECT_EQ(order.integer("KUNDE"), supplier);
  EXPECT_EQ(order.text("BESTELLART"), "schriftliche Bestellung");
  EXPECT_EQ(count(RecordFileId::OrderMain), 1);
  const auto lines = linesOf(order.number("POSITION"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].quantity, 20);
  EXPECT_DOUBLE_EQ(lines[0].price, 2.5);
  EXPECT_DOUBLE_EQ(lines[1].quantity, 2);
  EXPECT_DOUBLE_EQ(lines[1].price, 4.5);
  // Net prices plus 19 % VAT, whatever the sales side set.
  EXPECT_NEAR(order.number("OFFEN"), (50 + 9) * 1.19, 1e-9);
  EXPECT_TRUE(ordered(bolts));
  EXPECT_TRUE(ordered(pins));
  EXPECT_FALSE(ordered(loose));
  EXPECT_FALSE(ordered(gone));

  // Something was paid on the open order meanwhile; the same article is ordered again.
  Record paid = purchase(0);
  paid.setNumber("BEGLICHEN", 10);
  store.open(RecordFileId::OrderMain).write(0, paid.bytes());
  // Writing the flags without Ordered makes the bolts eligible again. The pins keep their flag, so
  // their line must stay as it is.
  stock.setStock(bolts, 3, 10, stockflag::AutomaticOrdering);
  store.setOrderFamily(OrderFamily::Orders);
  EXPECT_EQ(reorder(), (std::vector<std::int64_t>{0}));
  const Record extended = purchase(0);
  EXPECT_EQ(count(RecordFileId::OrderMain), 1);
  // The second need is added to the existing line, 20 + 20 = 40, and no third line appears.
  EXPECT_DOUBLE_EQ(linesOf(extended.number("POSITION"))[0].quantity, 40);
  EXPECT_EQ(linesOf(extended.number("POSITION")).size(), 2u);
  EXPECT_DOUBLE_EQ(extended.number("BEGLICHEN"), 10);
  // The total is recomputed from all lines and the payment is kept: 109 x 1.19 = 129.71 in total,
  // less 10 paid, leaves 119.71 open.
  EXPECT_NEAR(extended.number("OFFEN") + 10, (100 + 9) * 1.19, 1e-9);

  // Printed, the order is closed for automatic lines: the next run starts another.
  applyDocumentEffects(store, settings, kToday, DocumentKind::PurchaseOrder, 0);
  stock.setStock(bolts, 3, 10, stockflag::AutomaticOrdering);
  store.setOrderFamily(OrderFamily::Orders);
  EXPECT_EQ(reorder(), (std::vector<std::int64_t>{1}));
}

TEST_F(PurchaseOrdersTest, TheVatExampleGivesTheSameAmountInEitherSalesMode) {
  // Ten units at 100 make 1000 net, and the 15 % of rate 2 bring that to 1150. Reading the price
  // as including VAT would give a different amount in one of the two modes.
  const std::int64_t n = supplied("Teil", 0, 10, supplier, "100", "");
  Record article = stock.article(n);
  article.setText("UMSATZSTEUERSATZ", "2");
  store.open(RecordFileId::Articles).write(n, article.bytes());
  settings.vatRates[2] = "15";
  for (const std::uint8_t mode : {0, 1}) {
    settings.bytes[settingsbyte::VatPriceMode] = mode;
    // Removes the Ordered flag left by the previous pass; otherwise the second mode would find
    // nothing to reorder.
    stock.setStock(n, 0, 10, stockflag::AutomaticOrdering);
    const auto made = reorder();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_DOUBLE_EQ(purchase(made[0]).number("OFFEN"), 1150);
    EXPECT_EQ(settings.bytes[settingsbyte::VatPriceMode], mode);
    // Printed, so that the next mode starts a fresh order.
    applyDocumentEffects(store, settings, kToday, DocumentKind::PurchaseOrder, made[0]);
    store.setOrderFamily(OrderFamily::Orders);
  }
}

TEST_F(PurchaseOrdersTest, TheVatModeComesBackWhenARunFails) {
  const std::int64_t a = supplied("Teil", 0, 10, supplier);
  store.setOrderFamily(OrderFamily::Purchases);
  const std::int64_t n = addOrder(supplier, {{a, 10, 1}});
  settings.bytes[settingsbyte::VatPriceMode] = 0;
  // Choosing a partial delivery leads to the quantity question, which throws in the middle of the
  // run. The mode must be put back while the exception passes through, and the order must not be
  // marked as received.
  ReceiptQuestions failing;
  failing.chooseDelivery = [] { return Delivery::Partial; };
  failing.askQuantity = [](const std::string&, const std::string&, const std::string&) -> std::string {
    throw Failure(FailureNumber::Internal, "Fenster");
  };
  EXPECT_THROW(receiveGoods(services(), n, failing), Failure);
  EXPECT_EQ(settings.bytes[settingsbyte::VatPriceMode], 0);
  EXPECT_EQ(status(n), 0);
}

TEST_F(PurchaseOrdersTest, AFullAndAPartialReceiptBookStockAndPartsListsOneLevelDeep) {
  const std::int64_t screw = stock.addArticle("Schraube", {0});
  const std::int64_t kit = stock.addArticle("Satz", {1});
  stock.setPartsList(kit, {{screw, 2}});
  // The fourth value is false: an article for which no stock is kept. Receiving it leaves the
  // quantity at 0 but still removes its Ordered flag.
  const std::int64_t service = stock.addArticle("Dienst", StockValues{0, 0, 0, false});
  for (const std::int64_t a : {screw, kit, service}) stock.setStock(a, stock.onHand(a), 0, stockflag::Ordered);
  stock.setStock(service, 0, 0, stockflag::Ordered);

  store.setOrderFamily(OrderFamily::Purchases);
  // The last line has no article record (-1) and must be passed over without disturbing the
  // booking of the others.
  const std::int64_t n = addOrder(supplier, {{kit, 5, 1}, {service, 1, 1}, {-1, 3, 1}}, InvoicePrinted);
  // With no questions supplied, the full quantities are received: the kit goes from 1 to 1 + 5 =
  // 6, and each kit brings in two screws.
  EXPECT_TRUE(receiveGoods(services(), n, {}));
  EXPECT_DOUBLE_EQ(onHand(kit), 6);
  EXPECT_DOUBLE_EQ(onHand(screw), 10); // 2 x 5
  EXPECT_DOUBLE_EQ(onHand(service), 0);
  EXPECT_FALSE(ordered(kit));
  EXPECT_FALSE(ordered(service));
  EXPECT_EQ(stock.stock(kit).text("LIEFERDATUM"), "16.12.2026");
  EXPECT_EQ(status(n), InvoicePrinted | Closed);

  // A partial delivery: 3 of 10, asked with the article's texts; an empty answer asks again.
  const std::int64_t partial = addOrder(supplier, {{screw, 10, 1}});
  std::vector<std::string> asked;
  ReceiptQuestions questions;
  questions.chooseDelivery = [] { return Delivery::Partial; };
  // The answer depends on how often the question was asked. The call is recorded first, so the
  // size is 1 on the first call, which gets the blank answer, and 2 on the repeat, which gets "3".
  questions.askQuantity = [&asked](const std::string& title, const std::string& prompt, const std::string& preset) {
    asked.push_back(title + "|" + prompt + "|" + preset);
    return asked.size() == 1 ? std::string(" ") : std::string("3");
  };
  EXPECT_TRUE(receiveGoods(services(), partial, questions));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].substr(0, asked[0].find('|')), "Artikel:Schraube");
  EXPECT_NE(asked[0].find("Anzahl in ["), std::string::npos);
  // The last separator is searched from the end, so the preset is found even if the prompt
  // contains a bar. The preset is the ordered quantity.
  EXPECT_EQ(asked[0].substr(asked[0].rfind('|') + 1), "10");
  // Only the delivered 3 are added to the 10 on hand. The order line keeps its 10, and the order
  // is closed although 7 are missing.
  EXPECT_DOUBLE_EQ(onHand(screw), 13);
  EXPECT_DOUBLE_EQ(linesOf(storedOrder(partial).number("POSITION"))[0].quantity, 10);
  EXPECT_EQ(status(partial), Closed);

  // "&Abbruch" leaves everything as it was.
  const std::int64_t aborted = addOrder(supplier, {{screw, 10, 1}});
  // Only the choice is replaced; the quantity question from before stays in place. Aborting is
  // reported by a false result, not by an exception.
  questions.chooseDelivery = [] { return Delivery::Abort; };
  EXPECT_FALSE(receiveGoods(services(), aborted, questions));
  EXPECT_DOUBLE_EQ(onHand(screw), 13);
  EXPECT_EQ(status(aborted), 0);
}

TEST_F(PurchaseOrdersTest, CancellingAPurchaseOrderReleasesItsArticlesUnlessAnotherHoldsThem) {
  const std::int64_t a = supplied("A", 0, 0, supplier);
  const std::int64_t b = supplied("B", 0, 0, supplier);
  stock.setStock(a, 0, 0, stockflag::Ordered);
  stock.setStock(b, 0, 0, stockflag::Ordered);
  store.setOrderFamily(OrderFamily::Purchases);
  const std::int64_t first = addOrder(supplier, {{a, 1, 1}, {b, 1, 1}}, InvoicePrinted);
  addOrder(supplier, {{b, 1, 1}}, InvoicePrinted); // still pending: holds b
  OrderFile file(store, settings, desktop, kToday);
  Order order;
  file.read(first, order, -1);
  std::int64_t n = first;
  ASSERT_TRUE(cancelOrder(file, store, settings, n, order, kToday));
  // No other pending purchase order contains a, so its flag goes. The second order still waits for
  // b, so clearing that flag as well would let the article be reordered while a delivery is on its
  // way.
  EXPECT_FALSE(ordered(a));
  EXPECT_TRUE(ordered(b));
}

TEST(ScheduleTest, EveryKindOnEveryWeekday) {
  // 13.12.2026 is a Sunday; offsets 0 ... 6 walk Sunday ... Saturday.
  const CalendarDate sunday{13, 12, 2026};
  // Read a column for one kind: 0 is due daily, 1 from Monday to Friday, 2 on Saturday and Sunday,
  // 3 on Sunday, and 4 to 9 on one day each from Monday to Saturday.
  const char* expected[] = {
      // kinds:  0  1  2  3  4  5  6  7  8  9
      "1011000000", // Sunday
      "1100100000", // Monday
      "1100010000", // Tuesday
      "1100001000", // Wednesday
      "1100000100", // Thursday
      "1100000010", // Friday
      "1010000001", // Saturday
  };
  for (int offset = 0; offset < 7; ++offset) {
    EXPECT_EQ(weekday(sunday, offset), offset);
    for (int kind = 0; kind < 10; ++kind)
      EXPECT_EQ(isScheduleDue(kind, sunday, offset), expected[offset][kind] == '1') << offset << " " << kind;
  }
  // A Monday with offset 5 aims at Saturday.
  EXPECT_TRUE(isScheduleDue(9, {14, 12, 2026}, 5));
  // Kind 4 is the Monday schedule. The starting day is a Monday, but the day aimed at, 19.12.2026,
  // decides.
  EXPECT_FALSE(isScheduleDue(4, {14, 12, 2026}, 5));
  for (const int kind : {-1, 11, 99}) EXPECT_FALSE(isScheduleDue(kind, sunday, 0));
  // Once a month: due when it did not run yet in the month of the target day.
  EXPECT_TRUE(isScheduleDue(kMonthlySchedule, sunday, 0, ""));
  EXPECT_FALSE(isScheduleDue(kMonthlySchedule, sunday, 0, "01.12.2026"));
  EXPECT_TRUE(isScheduleDue(kMonthlySchedule, sunday, 20, "01.12.2026")); // 02.01.2027
  EXPECT_TRUE(isScheduleDue(kMonthlySchedule, sunday, 0, "30.11.2026"));
  EXPECT_EQ(conversionOffset(ConversionStart::Today, "7"), 0);
  EXPECT_EQ(conversionOffset(ConversionStart::Tomorrow, "7"), 1);
  // The number of days is read only for ConversionStart::Days; the other two choices ignore the
  // text. A leading blank is accepted, text without a number gives 0, and a huge number is capped
  // at 36600.
  EXPECT_EQ(conversionOffset(ConversionStart::Days, " 7"), 7);
  EXPECT_EQ(conversionOffset(ConversionStart::Days, "abc"), 0);
  EXPECT_EQ(conversionOffset(ConversionStart::Days, "99999999999"), 36600);
}

class SubscriptionConversionTest : public PurchaseOrdersTest {
protected:
  // A subscription of `customer` with schedule `kind` and lines; its record number.
  std::int64_t subscription(std::int32_t customer, std::int32_t kind, const std::vector<testing::Line>& lines) {
    // The family has to be switched before the order is added, or the record would land among the
    // sales orders. It is set back at the end so that the tests start from Orders.
    store.setOrderFamily(OrderFamily::Subscriptions);
    const std::int64_t n = addOrder(customer, lines);
    Record main = storedOrder(n);
    main.setText("BESTELLDATUM", "01.10.2026");
    main.setText("DATUM", "01.10.2026");
    store.open(RecordFileId::OrderMain).write(n, main.bytes());
    // The schedule TURNUS is kept in the extension record, which has the same number as the main
    // record.
    Record extension = storedExtension(n);
    extension.setInteger("TURNUS", kind);
    store.open(RecordFileId::OrderExtension).write(n, extension.bytes());
    store.setOrderFamily(OrderFamily::Orders);
    return n;
  }
  // Leaves the store on the subscription family, so the caller must choose the family it needs
  // next.
  Record subscriptionExtension(std::int64_t n) {
    store.setOrderFamily(OrderFamily::Subscriptions);
    return storedExtension(n);
  }
};

TEST_F(SubscriptionConversionTest, DueSubscriptionsBecomeOrdersOnceADay) {
  // 16.12.2026 is a Wednesday.
  settings.nextOrder = 500;
  const std::int64_t screw = supplied("Schraube", 0, 0, supplier);
  // Of the four subscriptions only this one yields an order. The second runs on Mondays, the third
  // is due on Wednesdays but has no lines, and the fourth is due daily but deleted.
  const std::int64_t daily = subscription(huber, 0, {{screw, 4, 2.5, 3}});
  const std::int64_t monday = subscription(meier, 4, {{screw, 1, 2.5}});
  const std::int64_t empty = subscription(meier, 6, {});
  const std::int64_t deleted = subscription(meier, 0, {{screw, 1, 2.5}});
  store.setOrderFamily(OrderFamily::Subscriptions);
  Record gone = storedOrder(deleted);
  gone.markDeleted();
  store.open(RecordFileId::OrderMain).write(deleted, gone.bytes());
  store.setOrderFamily(OrderFamily::Orders);

  const auto made = convertSubscriptionsToOrders(services(), 0);
  ASSERT_EQ(made.size(), 1u);
  store.setOrderFamily(OrderFamily::Orders);
  const Record order = storedOrder(made[0]);
  EXPECT_EQ(order.integer("KUNDE"), huber);
  EXPECT_EQ(order.text("NUMMER"), "500");
  // The date of the original order is taken over from the subscription, while DATUM becomes the
  // day of the conversion.
  EXPECT_EQ(order.text("BESTELLDATUM"), "01.10.2026");
  EXPECT_EQ(order.text("DATUM"), "16.12.2026");
  const auto lines = linesOf(order.number("POSITION"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].quantity, 4);
  EXPECT_NE(order.number("POSITION"), storedOrder(0).number("POSITION") - 1); // a copy, not the subscription's
  EXPECT_EQ(subscriptionExtension(daily).text("UMWANDLUNGSDATUM"), "16.12.2026");
  // A due subscription without lines is stamped as converted too, although no order came of it.
  // Those not due or deleted stay unstamped.
  EXPECT_EQ(subscriptionExtension(empty).text("UMWANDLUNGSDATUM"), "16.12.2026");
  EXPECT_EQ(subscriptionExtension(monday).text("UMWANDLUNGSDATUM"), "");
  EXPECT_EQ(subscriptionExtension(deleted).text("UMWANDLUNGSDATUM"), "");

  // Again today, even for tomorrow: nothing more.
  store.setOrderFamily(OrderFamily::Orders);
  EXPECT_TRUE(convertSubscriptionsToOrders(services(), 0).empty());
  // The stamp holds the day of the run, not the day aimed at. A second run on the same day
  // therefore finds nothing, even with another offset.
  EXPECT_TRUE(convertSubscriptionsToOrders(services(), 1).empty());
  EXPECT_EQ(store.orderFamily(), OrderFamily::Orders);
}

TEST_F(SubscriptionConversionTest, SubscriptionLinesGoToTheirSuppliersOpenPurchaseOrder) {
  const std::int64_t screw = supplied("Schraube", 0, 0, supplier, "2");
  const std::int64_t loose = supplied("Los", 0, 0, -1, "2");
  // The sales price of 9 and the discount of 10 must not reach the supplier: the purchase line
  // takes the article's EK of 2 and no discount. The article without a supplier gets no line.
  subscription(huber, 0, {{screw, 4, 9, 10}, {loose, 1, 9}});
  subscription(meier, 1, {{screw, 6, 9, 10}});
  settings.bytes[settingsbyte::VatPriceMode] = 0;

  const auto made = purchaseLinesFromSubscriptions(services(), 1); // Thursday
  EXPECT_EQ(made, (std::vector<std::int64_t>{0}));
  EXPECT_EQ(settings.bytes[settingsbyte::VatPriceMode], 0);
  const Record order = purchase(0);
  EXPECT_EQ(order.integer("KUNDE"), supplier);
  const auto lines = linesOf(order.number("POSITION"));
  ASSERT_EQ(lines.size(), 1u);
  // Both subscriptions are due on Thursday, and their quantities are merged into one line: 4 + 6 =
  // 10.
  EXPECT_DOUBLE_EQ(lines[0].quantity, 10);
  EXPECT_DOUBLE_EQ(lines[0].price, 2);
  EXPECT_DOUBLE_EQ(lines[0].discount, 0);
  EXPECT_EQ(subscriptionExtension(0).text("BELIEFERUNGSDATUM"), "16.12.2026");
  store.setOrderFamily(OrderFamily::Orders);
  // Supplying has a stamp of its own, BELIEFERUNGSDATUM, apart from the one for conversion. It
  // stops a second run today from doubling the 10.
  EXPECT_TRUE(purchaseLinesFromSubscriptions(services(), 1).empty());
  EXPECT_DOUBLE_EQ(linesOf(purchase(0).number("POSITION"))[0].quantity, 10);
}

} // namespace
} // namespace bilvano
