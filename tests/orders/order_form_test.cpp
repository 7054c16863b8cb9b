/*
 * Drives OrderForm without a window: inputs, buttons and moves are called as methods, and the
 * records they leave are checked in the store. form() returns a started form whose dialogs are
 * answered by fixture members, while desktop.answers scripts the message boxes, 1 for yes and 2
 * for no. enterOrder() goes through OrderForm and LineItemEntry to set up orders with line items.
 * Customers and line items lie in the same store, so the effect of a form on turnover and freed
 * lines is read there.
 */
#include "orders/order_form.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "masterdata/customer_form.h"
#include "orders/line_item_entry.h"
#include "orders/order_status.h"
#include "store/list_file.h"
#include "support/order_files.h"

namespace bilvano {
namespace {

using testing::ArticleSpec;
using testing::OrderFiles;

class OrderFormTest : public ::testing::Test, protected OrderFiles {
protected:
  // The tests rely on these record numbers: Huber is customer 0, Meier customer 1, and the article
  // is record 0 at 11.90, so one line makes 11.90 and two make 23.80.
  OrderFormTest() {
    addCustomer("Huber");
    addCustomer("Meier");
    addArticle({"10", "11.90"});
  }

  OrderForm form(OrderAction action, std::int32_t customer = -1, std::int64_t record = -1) {
    OrderFormServices services{store, settings, desktop, clock, dir.text(), printPosition, {}, {}, {}, {}};
    // The callbacks read the fixture's members when the form calls them, so a test may set chosen,
    // pickedOrder or deleteChoice after the form has been built.
    services.chooseCustomer = [this](std::int64_t preselected) {
      offered = preselected;
      return chosen;
    };
    services.pickFromOrderList = [this] { return pickedOrder; };
    services.askDeleteOrCancel = [this] { return deleteChoice; };
    OrderForm f(services, action, customer, record);
    f.start();
    return f;
  }

  // An order of `customer` with `lines` units of article 0, entered as a user would.
  std::int64_t enterOrder(std::int32_t customer, int lines = 1) {
    OrderForm f = form(OrderAction::Entry, customer);
    // Line item entry is opened by record number on the store and not through the form, so the
    // order has to be prepared first and current() read after that.
    EXPECT_TRUE(f.prepareLineItemEntry());
    const std::int64_t n = f.current();
    LineItemEntry entry = LineItemEntry::forOrder({store, settings, desktop, clock, dir.text(), {}}, n);
    for (int i = 0; i < lines; ++i) {
      entry.setArticleNumber("10");
      EXPECT_TRUE(entry.take());
    }
    entry.leave();
    return n;
  }

  std::optional<std::int64_t> chosen;
  std::int64_t offered = -2;
  std::optional<std::int64_t> pickedOrder;
  DeleteChoice deleteChoice = DeleteChoice::Abort;
};

// Yes to message 32 saves order 100 and turns the form to record 1 with number 101 for the same
// customer; no saves that order too and closes the form. Two numbers are used up, so the next is
// 102.
TEST_F(OrderFormTest, OrderEntryProposesTheNextNumberForEachNewOrderOfTheCustomer) {
  OrderForm f = form(OrderAction::Entry, 1);
  EXPECT_EQ(f.title(cp1252("Auftragseingabe")), "Auftragseingabe [0. Datensatz]");
  EXPECT_EQ(f.mainButtonCaption(), "Ü&bernehmen");
  EXPECT_EQ(f.shownText("NUMMER"), "100");
  EXPECT_EQ(f.customer(), 1);
  EXPECT_EQ(f.customerLines()[1], "Meier");
  EXPECT_EQ(f.statusLine(), "unbearbeitet");
  desktop.answers = {1}; // message 32: "Ja", another order
  EXPECT_FALSE(f.mainButton().close);
  EXPECT_NE(desktop.shownUtf8().back().find("Noch einen Auftrag"), std::string::npos);
  EXPECT_EQ(f.current(), 1);
  EXPECT_EQ(f.shownText("NUMMER"), "101");
  EXPECT_EQ(f.customer(), 1);
  desktop.answers = {2};
  EXPECT_TRUE(f.mainButton().close);
  EXPECT_EQ(count(RecordFileId::OrderMain), 2);
  EXPECT_EQ(storedOrder(1).text("NUMMER"), "101");
  EXPECT_EQ(settings.nextOrder, 102);
}

// Next saves record 0 on leaving it. Past record 1 the form stands on record 2, a place for an
// order that is not in the file yet; without a customer that order is not valid, and moving away
// drops its input.
TEST_F(OrderFormTest, MovingSavesValidOrdersOnlyAndAnOrderWithoutCustomerStays) {
  enterOrder(0);
  enterOrder(1);
  OrderForm f = form(OrderAction::Edit, -1, 0);
  EXPECT_TRUE(f.isValid());
  ASSERT_TRUE(f.setInput("BEMERKUNG1", "eilt"));
  f.move(OrderForm::Move::Next);
  EXPECT_EQ(storedOrder(0).text("BEMERKUNG1"), "eilt");
  f.move(OrderForm::Move::Next); // past the last: a fresh order for nobody, not saved
  EXPECT_EQ(f.current(), 2);
  EXPECT_FALSE(f.isValid());
  EXPECT_EQ(f.customer(), -1);
  f.setInput("BEMERKUNG1", "verloren");
  f.move(OrderForm::Move::First);
  EXPECT_EQ(count(RecordFileId::OrderMain), 2);
  f.move(OrderForm::Move::Last);
  EXPECT_EQ(f.current(), 1);
  // Ten on from 1 would be 11. The move stops at 2, the place after the last order, and one more
  // from there beeps.
  f.move(OrderForm::Move::Forward10);
  EXPECT_EQ(f.current(), 2);
  f.move(OrderForm::Move::Forward10);
  EXPECT_EQ(desktop.beeps, 1); // already at the end

  // "Übernehmen" on the fresh order without customer: message 37, the form stays.
  EXPECT_FALSE(f.mainButton().close);
  EXPECT_NE(desktop.shownUtf8().back().find("Ich kann den Auftrag nicht speichern"), std::string::npos);
  EXPECT_EQ(f.current(), 2);
  EXPECT_EQ(count(RecordFileId::OrderMain), 2);
}

// The amount typed decides the other one: 20 paid of 100 leaves 80 open. Paying 150.50 raises the
// total to 150.50, and the later steps share out that sum, so 50 open makes 100.50 paid. The steps
// run on one form, and each starts from the result of the one before.
TEST_F(OrderFormTest, OpenAndPaidAmountsKeepTheirSum) {
  OrderForm f = form(OrderAction::Entry, 0);
  f.order().main.setNumber("OFFEN", 100); // as the lines made it
  struct Step {
    const char* field;
    const char* typed;
    double open;
    double paid;
  };
  const Step steps[] = {
      {"BEGLICHEN", "20", 80, 20},
      {"BEGLICHEN", "150,50", 0, 150.5}, // more than the total: nothing open, never less
      {"OFFEN", "-30", 0, 150.5},        // a negative open amount is taken as 0
      {"OFFEN", "50", 50, 100.5},
      {"BEGLICHEN", "", 150.5, 0},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(f.setInput(step.field, step.typed)) << step.typed;
    EXPECT_DOUBLE_EQ(f.order().main.number("OFFEN"), step.open) << step.field << " " << step.typed;
    EXPECT_DOUBLE_EQ(f.order().main.number("BEGLICHEN"), step.paid) << step.field << " " << step.typed;
  }
  EXPECT_EQ(f.shownText("OFFEN"), "150.50");
  EXPECT_FALSE(f.setInput("OFFEN", "abc"));
  EXPECT_NE(desktop.shownUtf8().back().find("offener Betrag"), std::string::npos);
  EXPECT_DOUBLE_EQ(f.order().main.number("OFFEN"), 150.5);
}

// Prepayment moves the open amount to the paid one: 100 open and 20 paid become 0 and 120.
// Changing to delivery by invoice afterwards does not move it back.
TEST_F(OrderFormTest, DeliveryKindsBringTheirRemarksAndPrepaymentMakesTheOrderPaid) {
  settings.forms[33] = cp1252("Zahlbar im Voraus");
  settings.forms[35] = cp1252("Lieferung nach Zahlungseingang");
  OrderForm f = form(OrderAction::Entry, 0);
  f.setInput("BEMERKUNG2", "bleibt");
  f.order().main.setNumber("OFFEN", 100);
  f.order().main.setNumber("BEGLICHEN", 20);
  f.chooseDeliveryKind(6);
  EXPECT_EQ(f.shownText("VERSANDART"), "per Vorkasse");
  EXPECT_EQ(f.shownText("BEMERKUNG1"), "Zahlbar im Voraus");
  EXPECT_EQ(f.shownText("BEMERKUNG2"), "bleibt"); // its template is empty
  EXPECT_EQ(f.shownText("BEMERKUNG3"), "Lieferung nach Zahlungseingang");
  EXPECT_DOUBLE_EQ(f.order().main.number("OFFEN"), 0);
  EXPECT_DOUBLE_EQ(f.order().main.number("BEGLICHEN"), 120);
  f.chooseOrderKind(2);
  EXPECT_EQ(f.shownText("BESTELLART"), "Faxbestellung");
  f.chooseDeliveryKind(5);
  EXPECT_EQ(f.shownText("VERSANDART"), "per Rechnung");
  EXPECT_DOUBLE_EQ(f.order().main.number("BEGLICHEN"), 120);
  EXPECT_EQ(f.label(*findOrderInput("ZUSATZ")), "Bestellnummer");
}

// The source has 3.80 open and 20 paid; the copy has the whole 23.80 open, status 0 and an empty
// BEARDATUM. Its lines are new records 2 and 3 while the source keeps 0 and 1, so freeing the
// lines of one order does not touch the other's.
TEST_F(OrderFormTest, ACopyIsWrittenAtOnceUnpaidWithItsOwnLinesForTheChosenCustomer) {
  const std::int64_t source = enterOrder(0, 2);
  Record paid = storedOrder(source);
  paid.setNumber("OFFEN", 3.80);
  paid.setNumber("BEGLICHEN", 20);
  paid.setText("BEARDATUM", "01.12.2026");
  paid.setInteger("STATUS", orderstatus::InvoicePrinted | orderstatus::Closed);
  store.open(RecordFileId::OrderMain).write(source, paid.bytes());

  OrderForm f = form(OrderAction::Edit, -1, source);
  chosen = 1;
  desktop.answers = {1};
  f.copy();
  EXPECT_EQ(desktop.shownUtf8()[desktop.shownUtf8().size() - 1].rfind("Aktuellen Datensatz kopieren", 0), 0u);
  EXPECT_EQ(offered, 0); // the order's customer preselected
  EXPECT_EQ(f.current(), 1);
  const Record copy = storedOrder(1);
  EXPECT_EQ(copy.text("NUMMER"), "101");
  EXPECT_EQ(copy.integer("KUNDE"), 1);
  EXPECT_EQ(copy.integer("STATUS"), 0);
  EXPECT_DOUBLE_EQ(copy.number("BEGLICHEN"), 0);
  EXPECT_DOUBLE_EQ(copy.number("OFFEN"), 23.80);
  EXPECT_EQ(copy.text("BEARDATUM"), "");
  EXPECT_EQ(copy.number("POSITION"), 2); // the copied lines at the end of the file
  EXPECT_EQ(storedPosition(2).number("NAECHSTE"), 3);
  EXPECT_EQ(storedOrder(source).number("POSITION"), 0);

  // Even when no customer is chosen the copy is already written with its lines.
  chosen.reset();
  desktop.answers = {1};
  // The form shows the first copy by now, which is why this one carries customer 1 and its lines
  // begin at record 4.
  f.copy();
  EXPECT_EQ(count(RecordFileId::OrderMain), 3);
  EXPECT_EQ(storedOrder(2).number("POSITION"), 4);
  EXPECT_EQ(storedOrder(2).integer("KUNDE"), 1);
}

// ARTIKEL -1 marks a line item record as free for the next order. A deleted order may still name
// its old first position, so a second deletion must not follow it: records 0 and 1 belong to the
// second order by then.
TEST_F(OrderFormTest, DeletingFreesTheLinesOnceAndCancellingKeepsOnlyTheCancelledBit) {
  const std::int64_t first = enterOrder(0, 2);
  OrderForm f = form(OrderAction::Edit, -1, first);
  deleteChoice = DeleteChoice::Delete;
  f.remove();
  EXPECT_TRUE(storedOrder(first).isDeleted());
  EXPECT_EQ(storedOrder(first).integer("KUNDE"), 0);
  EXPECT_EQ(storedOrder(first).integer("STATUS"), orderstatus::Cancelled);
  EXPECT_EQ(storedPosition(0).integer("ARTIKEL"), -1);
  EXPECT_EQ(storedPosition(1).integer("ARTIKEL"), -1);
  EXPECT_FALSE(f.isValid());

  // The freed records go to the next order; deleting the deleted order again frees nothing.
  const std::int64_t second = enterOrder(1, 2);
  EXPECT_EQ(storedOrder(second).number("POSITION"), 0);
  OrderForm again = form(OrderAction::Edit, -1, first);
  again.remove();
  EXPECT_EQ(storedPosition(0).integer("ARTIKEL"), 0);
  EXPECT_EQ(storedPosition(1).integer("ARTIKEL"), 0);

  // Stornieren: the turnover comes off, only "storniert" stays, today's date.
  Record invoiced = storedOrder(second);
  // TurnoverAdded says that the customer's turnover contains this order, so cancelling has to take
  // it off again: 100 - 23.80 = 76.20.
  invoiced.setInteger("STATUS", orderstatus::InvoicePrinted | orderstatus::TurnoverAdded | orderstatus::FirstDunning);
  store.open(RecordFileId::OrderMain).write(second, invoiced.bytes());
  Record customer(layout::customer);
  store.open(RecordFileId::Customers).read(1, customer.bytes());
  customer.setText("UMSATZ", "100");
  store.open(RecordFileId::Customers).write(1, customer.bytes());
  OrderForm cancel = form(OrderAction::Edit, -1, second);
  deleteChoice = DeleteChoice::Cancel;
  cancel.remove();
  EXPECT_EQ(storedOrder(second).integer("STATUS"), orderstatus::Cancelled);
  EXPECT_EQ(storedOrder(second).text("BEARDATUM"), "16.12.2026");
  EXPECT_EQ(cancel.statusLine(), "storniert");
  store.open(RecordFileId::Customers).read(1, customer.bytes());
  EXPECT_EQ(customer.text("UMSATZ"), "76.20");
  EXPECT_EQ(storedPosition(0).integer("ARTIKEL"), 0); // cancelled, not deleted: lines kept

  deleteChoice = DeleteChoice::Abort;
  cancel.remove();
  EXPECT_FALSE(storedOrder(second).isDeleted());
}

// The order of the steps matters: Meier's first order frees line record 0, Huber's order takes it,
// and Meier's live order gets record 1. The deletion concerns the orders that name the customer,
// and the deleted one does so too. It has to be passed over, because following its old position
// would free Huber's line.
TEST_F(OrderFormTest, DeletingACustomerLeavesTheLinesOfItsOrdersDeletedBefore) {
  const std::int64_t deletedFirst = enterOrder(1, 1);
  OrderForm f = form(OrderAction::Edit, -1, deletedFirst);
  deleteChoice = DeleteChoice::Delete;
  f.remove();
  // The deleted order's customer field says 0; make it name Meier again, as a customer
  // deletion of an older program left it, still naming its freed first position.
  Record stale = storedOrder(deletedFirst);
  stale.setInteger("KUNDE", 1);
  store.open(RecordFileId::OrderMain).write(deletedFirst, stale.bytes());
  enterOrder(0, 1); // Huber's line takes the freed record 0
  const std::int64_t live = enterOrder(1, 1);
  EXPECT_EQ(storedPosition(0).integer("ARTIKEL"), 0);

  CustomerForm customers({store, settings, desktop, clock, dir.text(), {}}, CustomerFormMode::Edit);
  customers.start(1);
  desktop.answers = {1};
  customers.remove();
  EXPECT_TRUE(storedOrder(live).isDeleted());
  EXPECT_EQ(storedPosition(1).integer("ARTIKEL"), -1);  // Meier's live order: freed
  EXPECT_EQ(storedPosition(0).integer("ARTIKEL"), 0);   // Huber's line stays
}

// The status bits are set by hand without adding to Huber's turnover, so taking 11.90 off leaves
// -11.90 while Meier gets 11.90. On no, the customer picked in the chooser is dropped and the
// order stays with Huber.
TEST_F(OrderFormTest, AnotherCustomerTakesTheOrderWithItsTurnoverAfterMessage42) {
  const std::int64_t n = enterOrder(0);
  Record invoiced = storedOrder(n);
  invoiced.setInteger("STATUS", orderstatus::InvoicePrinted | orderstatus::TurnoverAdded);
  store.open(RecordFileId::OrderMain).write(n, invoiced.bytes());
  OrderForm f = form(OrderAction::Edit, -1, n);
  chosen = 1;
  desktop.answers = {2}; // "Nein": nothing changes
  f.chooseCustomer();
  EXPECT_EQ(storedOrder(n).integer("KUNDE"), 0);
  desktop.answers = {1};
  f.chooseCustomer();
  EXPECT_NE(desktop.shownUtf8().back().find("Soll der Auftrag dem gew"), std::string::npos);
  EXPECT_EQ(storedOrder(n).integer("KUNDE"), 1);
  Record customer(layout::customer);
  store.open(RecordFileId::Customers).read(0, customer.bytes());
  EXPECT_EQ(customer.text("UMSATZ"), "-11.90");
  store.open(RecordFileId::Customers).read(1, customer.bytes());
  EXPECT_EQ(customer.text("UMSATZ"), "11.90");

  // A fresh order shown after the last one is made for the customer last chosen.
  f.move(OrderForm::Move::Next);
  EXPECT_EQ(f.customer(), 1);
}

TEST_F(OrderFormTest, TheSearchUsesTheFormAsPatternAndClearKeepsNumberCustomerAndLines) {
  for (const char* remark : {"Messe Essen", "Telefon", "Messe Bonn"}) {
    OrderForm f = form(OrderAction::Entry, 0);
    f.setInput("BEMERKUNG1", remark);
    desktop.answers = {2};
    f.mainButton();
  }
  OrderForm f = form(OrderAction::Edit);
  // The fresh order carries a number and today's dates: emptied, the remark decides.
  f.setInput("NUMMER", "");
  f.setInput("BESTELLDATUM", "");
  f.setInput("DATUM", "");
  // An emptied field does not restrict the search, and capitals make no difference, so this finds
  // records 0 and 2. Several hits are written to AufList.TMP as record numbers, and the list
  // callback decides which one is shown.
  f.setInput("BEMERKUNG1", "messe");
  pickedOrder = 2;
  f.search();
  EXPECT_EQ(f.current(), 2);
  EXPECT_EQ(testing::readFile(dir / "AufList.TMP"), "0\r\n2\r\n");

  f.setInput("BEMERKUNG1", "");
  f.setInput("NUMMER", "101");
  // pickedOrder is still 2, so arriving at record 1 shows that a single hit is opened without
  // asking the list. Without a hit the form beeps and stays where it is.
  f.search();
  EXPECT_EQ(f.current(), 1);
  f.setInput("NUMMER", "999");
  f.search();
  EXPECT_EQ(desktop.beeps, 1);
  EXPECT_EQ(f.current(), 1);

  desktop.answers = {1};
  f.clear();
  EXPECT_EQ(f.shownText("NUMMER"), "999");
  EXPECT_EQ(f.shownText("BEMERKUNG1"), "");
  EXPECT_EQ(f.customer(), 0);
}

// The number field takes a keyword, here typed in capitals or small letters, or an order number.
// Record 1 is deleted and missing from every selection. Record 3 is taken from shown record 2 on
// although it belongs to the other customer. Number 102 is record 2, because numbering starts at
// 100.
TEST_F(OrderFormTest, TheExportSelectionTakesVonAbAlleOrThePattern) {
  for (int i = 0; i < 4; ++i) enterOrder(i % 2);
  OrderForm deleted = form(OrderAction::Edit, -1, 1);
  deleteChoice = DeleteChoice::Delete;
  deleted.remove();

  struct Case {
    const char* number;
    std::int64_t shown;
    const char* selected;
  };
  const Case cases[] = {
      {"alle", 3, "0\r\n2\r\n3\r\n"},
      {"AB", 2, "2\r\n3\r\n"},
      {"von", 2, "2\r\n3\r\n"}, // the shown record on, with the rest of the pattern
      {"102", 0, "2\r\n"},
  };
  for (const Case& c : cases) {
    // A selection left by the case before could otherwise pass for the result of this one.
    std::filesystem::remove(dir / "EXPORT.TMP");
    OrderForm f = form(OrderAction::Export, -1);
    EXPECT_EQ(f.mainButtonCaption(), "E&xportieren");
    while (f.current() > c.shown) f.move(OrderForm::Move::Previous);
    f.setInput("NUMMER", c.number);
    EXPECT_TRUE(f.mainButton().close);
    EXPECT_EQ(testing::readFile(dir / "EXPORT.TMP"), c.selected) << c.number;
  }
}

// Record 0 is deleted, so the invoice form starts on 1 and moves printPosition there. The second
// dunning stands on 2, the place after the last order.
TEST_F(OrderFormTest, EachActionStartsOnItsRecordWithItsButton) {
  enterOrder(0);
  enterOrder(1);
  Record deleted = storedOrder(0);
  deleted.markDeleted();
  store.open(RecordFileId::OrderMain).write(0, deleted.bytes());

  OrderForm invoice = form(OrderAction::Invoice);
  EXPECT_EQ(invoice.current(), 1); // the first valid order from the print position on
  EXPECT_EQ(printPosition, 1);
  EXPECT_EQ(invoice.mainButtonCaption(), "Rechnung &drucken");
  EXPECT_FALSE(invoice.mainButtonEnabled()); // printing is not built yet
  OrderForm dunning = form(OrderAction::SecondDunning);
  EXPECT_EQ(dunning.current(), 2);
  EXPECT_EQ(dunning.mainButtonCaption(), "2. Mahnung &drucken");
  EXPECT_TRUE(form(OrderAction::Cancel).mainButtonEnabled());
  EXPECT_TRUE(form(OrderAction::Close).mainButtonEnabled());
  EXPECT_TRUE(form(OrderAction::Reopen).mainButtonEnabled());
  // The family is switched in the store, so the forms from here on work on purchases: captions
  // differ, numbers start at 900, and Closed reads "Bestellung erhalten" where a customer's order
  // says "abgeschlossen".
  store.setOrderFamily(OrderFamily::Purchases);
  EXPECT_FALSE(form(OrderAction::Close).mainButtonEnabled()); // the receipt of goods comes later
  EXPECT_EQ(form(OrderAction::Invoice).mainButtonCaption(), "Bestellung &drucken");
  EXPECT_EQ(form(OrderAction::FirstDunning).mainButtonCaption(), "Bestellmahnung &drucken");
  OrderForm purchase = form(OrderAction::Entry, 1);
  EXPECT_EQ(purchase.shownText("NUMMER"), "900");
  EXPECT_EQ(purchase.statusLine(), "unbearbeitet");
  purchase.order().main.setInteger("STATUS", orderstatus::Closed);
  EXPECT_EQ(purchase.statusLine(), "Bestellung erhalten");
}

TEST_F(OrderFormTest, CancelActionAsksMessage41) {
  const std::int64_t n = enterOrder(0);
  // The form starts after the last order, so one step back reaches order n. No leaves its status
  // at 0, yes sets the Cancelled bit.
  OrderForm f = form(OrderAction::Cancel);
  f.move(OrderForm::Move::Previous);
  EXPECT_EQ(f.current(), n);
  desktop.answers = {2};
  f.mainButton();
  EXPECT_EQ(storedOrder(n).integer("STATUS"), 0);
  desktop.answers = {1};
  f.mainButton();
  EXPECT_NE(desktop.shownUtf8().back().find("wirklich stornieren"), std::string::npos);
  EXPECT_EQ(storedOrder(n).integer("STATUS"), orderstatus::Cancelled);
}

TEST_F(OrderFormTest, BookingAndTheStatusEditorRunOnTheSavedOrderShownAgainAfterwards) {
  const std::int64_t n = enterOrder(0);
  std::vector<std::pair<int, std::int64_t>> runs; // what ran: 0 book, 1 undo, 2 status editor
  const auto open = [&](OrderAction action) {
    OrderFormServices services{store, settings, desktop, clock, dir.text(), printPosition, {}, {}, {}, {}};
    services.bookPayment = [&](BookingMode mode, std::int64_t record) {
      runs.emplace_back(mode == BookingMode::Book ? 0 : 1, record);
      Record order = storedOrder(record);
      order.setInteger("STATUS", orderstatus::Closed | orderstatus::InvoicePrinted);
      store.open(RecordFileId::OrderMain).write(record, order.bytes());
    };
    services.editStatus = [&](std::int64_t record) { runs.emplace_back(2, record); };
    OrderForm f(services, action, -1, n);
    f.start();
    return f;
  };
  OrderForm close = open(OrderAction::Close);
  EXPECT_EQ(close.current(), n);
  close.setInput("BEMERKUNG1", "bar bezahlt");
  close.mainButton();
  EXPECT_EQ(storedOrder(n).text("BEMERKUNG1"), "bar bezahlt"); // saved before
  EXPECT_EQ(close.statusLine(), "abgeschlossen");              // shown again after
  close.bookPayment(BookingMode::Undo);
  close.editStatus();
  OrderForm reopen = open(OrderAction::Reopen);
  reopen.mainButton();
  // Close books with its main button and Reopen undoes with its own, which gives the first 0 and
  // the last 1.
  EXPECT_EQ(runs, (std::vector<std::pair<int, std::int64_t>>{{0, n}, {1, n}, {2, n}, {1, n}}));
}

} // namespace
} // namespace bilvano
