/*
 * Checks the record handling beneath the order form: making, reading and writing orders, and
 * reading line items and customer terms with defaults where a record is missing. fresh() proposes
 * a number without using it up; write() takes the number, raises the counter and stores the order
 * in the main and extension files. A read that finds no usable order gives a fresh one instead,
 * and the caller learns from valid whether the order is a stored one.
 */
#include "orders/order_records.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp1252.h"
#include "config/shared_numbers.h"
#include "orders/customer_terms.h"
#include "support/order_files.h"

namespace bilvano {
namespace {

using testing::OrderFiles;
using testing::readFile;
using testing::writeFile;

class OrderRecordsTest : public ::testing::Test, protected OrderFiles {
protected:
  OrderFile file{store, settings, desktop, kToday};
};

TEST_F(OrderRecordsTest, AFreshOrderCarriesTheProposedNumberTodayAndNoLines) {
  const Order order = file.fresh(3);
  EXPECT_EQ(order.main.integer("KUNDE"), 3);
  EXPECT_EQ(order.main.text("NUMMER"), "100");
  EXPECT_EQ(order.main.text("BESTELLDATUM"), "16.12.2026");
  EXPECT_EQ(order.main.text("DATUM"), "16.12.2026");
  EXPECT_EQ(order.main.text("BEARDATUM"), "");
  EXPECT_EQ(order.main.number("OFFEN"), 0);
  EXPECT_EQ(order.main.number("POSITION"), -1);
  EXPECT_EQ(order.main.integer("STATUS"), 0);
  EXPECT_EQ(order.main.bytes().substr(65, 29), std::string(29, ' ')); // the order kind: blanks
  EXPECT_EQ(order.extension.integer("MITARBEITER"), -1);
  EXPECT_EQ(order.extension.integer("TURNUS"), -1);
  EXPECT_EQ(order.extension.integer("RESERVE165"), 0);

  // With manual numbering nothing is proposed. Purchases have a counter of their own, which starts
  // at 900 here.
  settings.bytes[settingsbyte::ManualNumbering] = 1;
  EXPECT_EQ(file.fresh(3).main.text("NUMMER"), "");
  store.setOrderFamily(OrderFamily::Purchases);
  settings.bytes[settingsbyte::ManualNumbering] = 0;
  EXPECT_EQ(OrderFile(store, settings, desktop, kToday).fresh(3).main.text("NUMMER"), "900");
}

TEST_F(OrderRecordsTest, WritingTakesTheProposedNumberAndRaisesTheNextNumber) {
  addCustomer("Huber");
  Order first = file.fresh(0);
  Order second = file.fresh(0);
  EXPECT_EQ(second.main.text("NUMMER"), "100"); // proposed twice: nothing written yet
  std::int64_t n = file.count();
  ASSERT_TRUE(file.write(n, first));
  EXPECT_EQ(settings.nextOrder, 101);
  EXPECT_EQ(file.fresh(0).main.text("NUMMER"), "101");

  // Another workstation sharing the directory has taken numbers meanwhile: the new order
  // gets the next free one, not the one it proposed.
  Settings other = settings;
  other.nextOrder = 140;
  // The other workstation takes 140 and leaves 141 in the shared file, while the settings here
  // still say 101 and propose that. Writing then takes 141 and sets the next number to 142.
  takeNextNumber(other, dir.text(), OrderFamily::Orders);
  Order third = file.fresh(0);
  n = file.count();
  ASSERT_TRUE(file.write(n, third));
  EXPECT_EQ(third.main.text("NUMMER"), "141");
  EXPECT_EQ(storedOrder(1).text("NUMMER"), "141");
  EXPECT_EQ(settings.nextOrder, 142);

  // A number typed by hand: "17" while the next is 142 leaves it; "300" raises it.
  Order typed = file.fresh(0);
  typed.main.setText("NUMMER", "17");
  n = file.count();
  ASSERT_TRUE(file.write(n, typed));
  EXPECT_EQ(settings.nextOrder, 142);
  typed.main.setText("NUMMER", "300");
  ASSERT_TRUE(file.write(n, typed));
  EXPECT_EQ(settings.nextOrder, 301);
  // The typed 300 raises the counter in the settings to 301; the shared file keeps its 142.
  EXPECT_EQ(readFile(dir / "NUMMERN.NET"), "142\r\n0\r\n0\r\n");
}

TEST_F(OrderRecordsTest, AnOrderWithoutCustomerIsNotWrittenAndANumberWithLettersIsPutBack) {
  addCustomer("Huber");
  Order order = file.fresh(-1);
  std::int64_t n = 0;
  EXPECT_FALSE(file.write(n, order));
  EXPECT_EQ(desktop.shownUtf8().back().substr(0, 39), "  Ich kann den Auftrag nicht speichern,");
  EXPECT_EQ(count(RecordFileId::OrderMain), 0);

  order.main.setInteger("KUNDE", 0);
  ASSERT_TRUE(file.write(n, order));
  Order read;
  // Reading a valid order remembers its number. write() falls back on it when the typed one does
  // not begin with a number, so "A17", an empty text and blanks all store 100.
  ASSERT_TRUE(file.read(0, read, -1).valid);
  EXPECT_EQ(file.lastValidNumber(), "100");
  for (const char* typed : {"A17", "", "  "}) {
    read.main.setText("NUMMER", typed);
    ASSERT_TRUE(file.write(n, read));
    EXPECT_EQ(storedOrder(0).text("NUMMER"), "100") << typed;
  }
  read.main.setText("NUMMER", "17A"); // begins with a number: kept
  ASSERT_TRUE(file.write(n, read));
  EXPECT_EQ(storedOrder(0).text("NUMMER"), "17A");
}

TEST_F(OrderRecordsTest, ReadingOutsideTheFileOrADeletedOrderGivesAFreshOrderOfTheLastChosenCustomer) {
  addCustomer("Huber");
  Order order = file.fresh(0);
  std::int64_t n = 0;
  ASSERT_TRUE(file.write(n, order));
  Order deleted = file.fresh(0);
  deleted.main.markDeleted();
  n = 1;
  ASSERT_TRUE(file.write(n, deleted));

  // These are a place before the file, the deleted order, the place just past the end and one far
  // past it. Customer 7 is merely passed through and need not exist; the valid record 0 answers
  // with its own customer 0 instead.
  for (std::int64_t record : {-1, 1, 2, 99}) {
    Order read;
    const auto result = file.read(record, read, 7);
    EXPECT_FALSE(result.valid) << record;
    EXPECT_EQ(result.customer, 7);
    EXPECT_EQ(read.main.integer("KUNDE"), 7);
    EXPECT_EQ(read.main.text("DATUM"), "16.12.2026");
    EXPECT_EQ(read.main.number("POSITION"), -1);
  }
  Order read;
  const auto result = file.read(0, read, 7);
  EXPECT_TRUE(result.valid);
  EXPECT_EQ(result.customer, 0);
}

TEST_F(OrderRecordsTest, AShortExtensionFileIsFilledUpWhenTheOrdersAreOpened) {
  addCustomer("Huber");
  for (int i = 0; i < 5; ++i) {
    Order order = file.fresh(0);
    std::int64_t n = i;
    ASSERT_TRUE(file.write(n, order));
  }
  store.closeAll();
  // Two records are cut off while the files are closed, and the next opening adds them again with
  // default values, MITARBEITER -1. An order and its extension belong together by equal record
  // numbers, so both files need the same length before record 5 is written.
  std::filesystem::resize_file(dir / "Auftrag2.ARD", 3 * layout::orderExtension.length);
  EXPECT_EQ(count(RecordFileId::OrderExtension), 5);
  EXPECT_EQ(storedExtension(4).integer("MITARBEITER"), -1);
  Order order = file.fresh(0);
  std::int64_t n = 5;
  ASSERT_TRUE(file.write(n, order));
  EXPECT_EQ(count(RecordFileId::OrderExtension), 6);
}

// The number is taken before the records are written, so when that fails no order is stored and
// the next number stays at 100.
TEST_F(OrderRecordsTest, AFailedWriteShowsMessageTwo) {
  addCustomer("Huber");
  Order order = file.fresh(0);
  store.closeAll();
  // The shared counter cannot be written: a directory stands in its place.
  std::filesystem::create_directory(dir / "NUMMERN.NET");
  std::int64_t n = 0;
  EXPECT_FALSE(file.write(n, order));
  EXPECT_EQ(desktop.shownUtf8().back().substr(0, 22), "ACHTUNG: Sehr wichtig!");
  EXPECT_EQ(count(RecordFileId::OrderMain), 0);
  EXPECT_EQ(settings.nextOrder, 100);
}

TEST_F(OrderRecordsTest, PositionsOutsideTheFileOrFreeReadAsFreshOnesWithTheCustomersDiscount) {
  putPosition(0, 4, 2, 3.5, -1);
  putPosition(1, -1, 1, 0, -1);
  const RecordFile& positions = store.open(RecordFileId::LineItems);
  EXPECT_EQ(readPosition(positions, 0, 5).integer("ARTIKEL"), 4);
  // In turn a free record, the place past the end, the -1 for no line, and a number that is not
  // whole, which a double can hold. NAECHSTE -1 in the fresh record means that no further line
  // follows it.
  for (double p : {1.0, 2.0, -1.0, 0.5}) {
    const Record fresh = readPosition(positions, p, 5);
    EXPECT_EQ(fresh.integer("ARTIKEL"), -1) << p;
    EXPECT_EQ(fresh.number("ANZAHL"), 1);
    EXPECT_EQ(fresh.number("RABATT"), 5);
    EXPECT_EQ(fresh.number("NAECHSTE"), -1);
  }
}

// Price level 2 is taken over, while 7 is replaced by 1 and that customer's discount of 3 still
// counts. Customers -1 and 99 do not exist; the lookup answers with ordinary terms instead of
// failing.
TEST_F(OrderRecordsTest, CustomerTermsComeFromTheCustomerAndItsSupplement) {
  addCustomer("Plain");
  addCustomer("Exempt", true, 2, 10);
  addCustomer("Odd level", false, 7, 3);
  const CustomerTerms plain = customerTerms(store, 0);
  EXPECT_FALSE(plain.vatFree);
  EXPECT_EQ(plain.priceLevel, 1);
  EXPECT_EQ(plain.discount, 0);
  const CustomerTerms exempt = customerTerms(store, 1);
  EXPECT_TRUE(exempt.vatFree);
  EXPECT_EQ(exempt.priceLevel, 2);
  EXPECT_EQ(exempt.discount, 10);
  EXPECT_EQ(customerTerms(store, 2).priceLevel, 1);
  EXPECT_EQ(customerTerms(store, 2).discount, 3);
  EXPECT_EQ(customerTerms(store, -1).priceLevel, 1);
  EXPECT_FALSE(customerTerms(store, 99).vatFree);
}

} // namespace
} // namespace bilvano
