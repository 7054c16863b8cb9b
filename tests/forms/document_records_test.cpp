#include "forms/document_form_hooks.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "masterdata/customer_records.h"
#include "support/record_builders.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::append;
using testing::appendOrder;

constexpr CalendarDate kToday{5, 3, 2024};

// A small company: customer 0 without side records; customer 1 with a second address and
// a supplementary record; a deleted customer 2; article 0 with its stock record; an
// employee in slot 1 (slot 0 is free); orders of customer 1 with and without employee.
class DocumentRecordsTest : public ::testing::Test {
protected:
  DocumentRecordsTest() {
    applyDefaults(settings, dir.text(), kToday);
    append(store, RecordFileId::Customers, testing::customerNamed("Ohne"));

    Record wagner = testing::customerNamed("Wagner");
    wagner.setText("ORT", cp1252("Köln"));
    wagner.setInteger("SPEZIAL_NR", 0);
    wagner.setText("KUNDEN2_NR", "0");
    append(store, RecordFileId::Customers, wagner);
    Record supplement = newSupplement(1);
    supplement.setText("EGID", "DE 812");
    append(store, RecordFileId::Supplements, supplement);
    Record second = newSecondAddress(1);
    second.setText("ORT2", "Hafen");
    append(store, RecordFileId::SecondAddresses, second);

    Record gone = testing::customerNamed("Weg");
    gone.markDeleted();
    append(store, RecordFileId::Customers, gone);

    append(store, RecordFileId::Articles, testing::articleRecord("A-1", "Kabel", "0", "9.90"));
    Record stock = gapStock();
    stock.setText("NUMMER", "L-1");
    stock.setNumber("BESTAND", 12);
    append(store, RecordFileId::Stock, stock);

    append(store, RecordFileId::Employees, blankEmployee());
    Record employee = blankEmployee();
    employee.setInteger("PERSONALNR", 7);
    employee.setText("NAME1", "Meier");
    append(store, RecordFileId::Employees, employee);

    appendOrder(store, 1, "5001", {{0, 2, 9.9}}, 1);
    appendOrder(store, 1, "5002", {}, 0);
  }

  std::string fill(const std::string& utf8Form, FormRecordNumbers numbers) {
    DocumentFormHooks hooks(store, settings, clock, desktop);
    FormEnvironment environment{desktop, formSettings(settings), dir.text(), hooks.hooks()};
    std::ostringstream out;
    FormOutput output;
    output.mode = FillMode::Text;
    output.text = &out;
    PrintJob job;
    fillFormText(cp1252(utf8Form), output, numbers, environment, job);
    store.closeAll();
    return utf8FromCp1252(out.str());
  }

  testing::TempDir dir;
  testing::ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  RecordStore store{dir.text(), desktop};
};

TEST_F(DocumentRecordsTest, AnOrderBringsItsCustomerSideRecordsAndEmployee) {
  EXPECT_EQ(fill("{AUFTRAG.NUMMER}|{KUNDEN.NAME}|{KUNDEN.ORT2}|{KUNDEN.EGID}|{MITARBEITER.NAME1}|{ARTIKEL.NUMMER}",
                 {0, 0, 0}),
            "5001|Wagner|Hafen|DE 812|Meier|\r\n");
  // The customer named by the caller does not matter: the order's own is printed.
  EXPECT_EQ(fill("{KUNDEN.NAME}", {0, 0, -1}), "Wagner\r\n");
}

TEST_F(DocumentRecordsTest, WithoutAnOrderTheCustomerAndTheArticleWithItsStock) {
  EXPECT_EQ(fill("{KUNDEN.NAME}|{KUNDEN.ORT2}|{ARTIKEL.NUMMER}|{ARTIKEL.VK}|{LAGER.NUMMER}|{LAGER.BESTAND}|{AUFTRAG.NUMMER}",
                 {1, -1, 0}),
            "Wagner|Hafen|A-1|9.90|L-1|12|\r\n");
}

TEST_F(DocumentRecordsTest, MissingSideRecordsReadAsNewOnes) {
  EXPECT_EQ(fill("{KUNDEN.NAME}|{KUNDEN.VK}|{KUNDEN.RABATT}|{KUNDEN.ORT2}|{KUNDEN.ANSPRECHPARTNER1}", {0, -1, -1}),
            "Ohne|1|0||\r\n");
}

TEST_F(DocumentRecordsTest, MissingDeletedAndFreeRecordsPrintEmptyFields) {
  const std::string form = "[{KUNDEN.NAME}|{KUNDEN.MWST}|{ARTIKEL.NUMMER}|{LAGER.BESTAND}|{AUFTRAG.NUMMER}|{MITARBEITER}]";
  EXPECT_EQ(fill(form, {2, -1, 5}), "[|MwSt||0||]\r\n");  // deleted customer, article past the file
  EXPECT_EQ(fill(form, {99, -1, -1}), "[|MwSt||0||]\r\n"); // customer past the file
  EXPECT_EQ(fill(form, {-1, 7, -1}), "[|MwSt||0||]\r\n");  // order past the file
  EXPECT_EQ(fill(form, {1.5, -1, -0.5}), "[|MwSt||0||]\r\n"); // not whole record numbers
  // The order's employee slot is free.
  EXPECT_EQ(fill("{AUFTRAG.NUMMER}|{MITARBEITER}|{MITARBEITER.NUMMER}", {-1, 1, -1}), "5002||\r\n");
}

TEST_F(DocumentRecordsTest, TextsHoldingBracesAndBrackets) {
  Record customer(layout::customer);
  RecordFile& customers = store.open(RecordFileId::Customers);
  customers.read(0, customer.bytes());
  customer.setText("NAME", "[POS] {FOO}");
  customer.setText("ORT", "{KUNDEN.ORT2}");
  customers.write(0, customer.bytes());
  store.closeAll();
  // Braces in a value are filled in turn ({FOO} stays as it is); a value that starts with
  // a placeholder is taken as it is up to its first character, so {KUNDEN.ORT2}, falling
  // back to the town "{KUNDEN.ORT2}", prints that text once.
  EXPECT_EQ(fill("{KUNDEN.NAME}|{KUNDEN.ORT2}", {0, -1, -1}), "[POS] {FOO}|{KUNDEN.ORT2}\r\n");
  EXPECT_TRUE(desktop.shown.empty());

  // A value that holds its own placeholder after other text would never end: the pass
  // stops with message 15 and the print ends.
  customer.setText("NAME", "X{KUNDEN.NAME}");
  store.open(RecordFileId::Customers).write(0, customer.bytes());
  store.closeAll();
  const std::string filled = fill("{KUNDEN.NAME}|{RECHNUNG.1 [POS]}", {0, -1, -1});
  EXPECT_TRUE(filled.starts_with("XXXXXXXX")) << filled.substr(0, 40);
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_TRUE(desktop.shownUtf8()[0].find("Fehler im Serienbrieftext") != std::string::npos);
}

TEST_F(DocumentRecordsTest, TurnoverFiguresLeaveTheRecordsOfThePrint) {
  // Order 0 of customer 1 invoiced today; order 1 only entered.
  RecordFile& orders = store.open(RecordFileId::OrderMain);
  Record order(layout::order);
  orders.read(0, order.bytes());
  order.setText("DATUM", "05.03.2024");
  order.setNumber("OFFEN", 30.48);
  order.setNumber("BEGLICHEN", 1.52);
  order.setInteger("STATUS", 0x80);
  orders.write(0, order.bytes());
  store.closeAll();
  EXPECT_EQ(fill("{KUNDEN.JAHRESUMSATZ}|{KUNDEN.NAME}|{AUFTRAG.NUMMER}|{ARTIKEL.NUMMER}|{KUNDEN.TAGESUMSATZ.-6}",
                 {-1, 1, 0}),
            "32.00|Wagner|5002|| 32.00\r\n");
  EXPECT_EQ(fill("{KUNDEN.MONATSUMSATZ}|{KUNDEN.NAME}|{ARTIKEL.NUMMER}", {1, -1, 0}), "32.00|Wagner|A-1\r\n");
  EXPECT_EQ(fill("{KUNDEN.QUARTALSUMSATZ}|{KUNDEN.NAME}", {0, -1, -1}), "0.00|Ohne\r\n");
  // The article's turnover walks the orders' line items; the print's article stays.
  EXPECT_EQ(fill("{ARTIKEL.UMSATZ}|{ARTIKEL.JAHRESUMSATZST}|{ARTIKEL.TAGESUMSATZ}|{ARTIKEL.NUMMER}|{LAGER.NUMMER}",
                 {1, -1, 0}),
            "19.80|2.00|19.80|A-1|L-1\r\n");
  EXPECT_EQ(fill("{RECHNUNG.1}{ARTIKEL.UMSATZST}|{ARTIKEL.NUMMER}", {-1, 0, -1}), "0.00|A-1\r\n");
}

} // namespace
} // namespace bilvano
