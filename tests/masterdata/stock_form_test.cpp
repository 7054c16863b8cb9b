/*
 * Runs StockForm against real article and stock files in a temporary directory: a test sets up
 * records, types into the form, moves or saves, then reads the files back. Stock and article
 * records belong together by record number, and much of the behaviour follows from that: which
 * positions can be reached, when a record counts as new and when saving is refused. Questions, the
 * date and the choice from the search list come from the fixture, so each test controls them
 * without a window.
 */
#include "masterdata/stock_form.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "masterdata/stock_records.h"
#include "store/list_file.h"
#include "support/scripted_desktop.h"
#include "support/stock_files.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::StockFiles;
using testing::TempDir;

class StockFormTest : public ::testing::Test {
protected:
  StockFormTest() {
    applyDefaults(settings, dir.text(), kToday);
    // The number a new stock record is offered; saving one moves it on to 51.
    settings.nextStock = 50;
  }

  StockForm form(std::int64_t start = 0, StockFormMode mode = StockFormMode::Edit) {
    // The lambda reads picked when the search asks for a choice, so a test may set it after the
    // form is made. It captures the fixture, which must therefore outlive the form.
    StockForm f({store, settings, desktop, clock, dir.text(), [this] { return picked; }}, mode);
    f.start(start);
    return f;
  }

  static constexpr CalendarDate kToday{16, 12, 2026};
  // Order matters: the store is built from the directory and the desktop, and the files helper
  // from the store.
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  RecordStore store{dir.text(), desktop};
  StockFiles files{store};
  std::optional<std::int64_t> picked;
};

TEST_F(StockFormTest, AHigherQuantityOnHandClearsArtikelBestellt) {
  files.addArticle("A", {.onHand = 3, .minimum = 10, .flags = stockflag::AutomaticOrdering | stockflag::Ordered});
  StockForm f = form();
  ASSERT_FALSE(f.isNew());
  EXPECT_EQ(f.shown("BESTAND"), "3");
  // The flag depends on the direction of the change: 3 to 2.5 leaves it set, 2.5 to 12.5 clears
  // it.
  EXPECT_TRUE(f.type("BESTAND", "2,5")); // less: still ordered
  EXPECT_TRUE(f.isChecked(stockflag::Ordered));
  EXPECT_TRUE(f.type("BESTAND", "12,5")); // the goods have arrived
  EXPECT_FALSE(f.isChecked(stockflag::Ordered));
  EXPECT_TRUE(f.isChecked(stockflag::AutomaticOrdering));
  EXPECT_EQ(f.shown("BESTAND"), "12.5");
  f.mainButton();
  EXPECT_EQ(files.onHand(0), 12.5);
  // Only the Ordered bit is gone; the other flag must survive the save.
  EXPECT_EQ(files.stock(0).integer("LAGERFLAGS"), stockflag::AutomaticOrdering);
}

TEST_F(StockFormTest, QuantitiesWithoutANumberOrTooLargeAreRefusedAndKept) {
  files.addArticle("A", {.onHand = 7, .minimum = 2});
  StockForm f = form();
  for (const char* typed : {"abc", "-", "100000000000000000000", "1e999", "1e15"}) {
    SCOPED_TRACE(typed);
    // Taken anew for each text, so that exactly two beeps are expected, one for each refused
    // field.
    const int beeps = desktop.beeps;
    EXPECT_FALSE(f.type("BESTAND", typed));
    EXPECT_FALSE(f.type("MINDESTBESTAND", typed));
    EXPECT_EQ(desktop.beeps, beeps + 2);
    EXPECT_EQ(f.shown("BESTAND"), "7");
    EXPECT_EQ(f.shown("MINDESTBESTAND"), "2");
  }
  // An empty quantity is accepted as 0, unlike "-" or "abc", which leave the old value in place.
  EXPECT_TRUE(f.type("MINDESTBESTAND", "")); // emptied: nothing
  EXPECT_EQ(f.shown("MINDESTBESTAND"), "0");
  EXPECT_TRUE(f.type("BESTELLMENGE", "2,5"));
  EXPECT_EQ(f.shown("BESTELLMENGE"), "2.5");
  EXPECT_TRUE(f.type("ORT1", "Regal 4, Fach 2"));
  EXPECT_EQ(f.shown("ORT1"), "Regal 4, Fach 2");
  // The stock record does have a LIEFERANT field, but the form changes it through takeSupplier()
  // and not by typing.
  EXPECT_FALSE(f.type("LIEFERANT", "3")); // no input of that name
}

TEST_F(StockFormTest, AStockRecordIsWrittenOnlyBesideItsArticle) {
  files.addArticle("A", {.onHand = 1});
  files.addArticle("B", {.onHand = 2});
  // Leaves stock record 1 in the file with its quantity of 2, which the refused save must not
  // change to 99.
  files.deleteArticleOnly(1);
  StockForm f = form(1);
  ASSERT_FALSE(f.hasArticle());
  f.type("BESTAND", "99");
  EXPECT_FALSE(f.save());
  EXPECT_EQ(desktop.shown.back().text, cp1252("Zu diesem Lagersatz gibt es keinen Artikel.|Er wird deshalb nicht gespeichert."));
  EXPECT_EQ(files.onHand(1), 2);

  // The move goes ahead although record 1 could not be saved. With two articles, position 2 is the
  // one new place behind them, and it has no article to be saved beside.
  f.move(StockForm::Move::Next); // one past the last article: a new record, not saved
  EXPECT_EQ(f.current(), 2);
  EXPECT_TRUE(f.isNew());
  f.mainButton();
  EXPECT_EQ(store.open(RecordFileId::Stock).count(), 2);
}

TEST_F(StockFormTest, SavingBehindAShortStockFileFillsTheGapWithoutASupplier) {
  for (const char* number : {"A", "B", "C", "D"}) files.addArticle(number, {.onHand = 1, .supplier = 0});
  // Articles 0 to 3 remain but only stock record 0 does, so record 3 lies behind the end and opens
  // as new. Saving it has to create records 1 and 2 as well.
  files.truncateStock(1);
  StockForm f = form(3);
  EXPECT_TRUE(f.isNew());
  EXPECT_EQ(f.shown("NUMMER"), "50");
  EXPECT_EQ(f.shown("LIEFERDATUM"), "16.12.2026");
  EXPECT_EQ(f.articleNumber(), "D");
  f.type("BESTAND", "5");
  EXPECT_TRUE(f.save());
  EXPECT_EQ(store.open(RecordFileId::Stock).count(), 4);
  for (std::int64_t gap : {1, 2}) {
    // The gap needs -1 because 0 is a valid customer record and would name a supplier.
    EXPECT_EQ(files.stock(gap).integer("LIEFERANT"), -1);
    EXPECT_EQ(files.onHand(gap), 0);
    EXPECT_FALSE(files.stock(gap).isDeleted());
  }
  EXPECT_EQ(files.onHand(3), 5);
  // Only the record saved takes a number; the two gap records use none.
  EXPECT_EQ(settings.nextStock, 51);
}

TEST_F(StockFormTest, MovesStayWithinTheArticlesAndSaveOnTheWay) {
  // Articles 0 to 14 exist. Steps of ten and scrolling stop at 14, while Next may go one further
  // to 15, the place for a new record. From there Back10 leads to 5.
  for (int i = 0; i < 15; ++i) files.addArticle("A" + std::to_string(i), {.onHand = 1});
  StockForm f = form();
  EXPECT_EQ(f.title(cp1252("Lagerbearbeiten")), cp1252("Lagerbearbeiten [0. Datensatz]"));
  f.type("BESTAND", "8");
  f.move(StockForm::Move::Forward10);
  EXPECT_EQ(files.onHand(0), 8);
  EXPECT_EQ(f.current(), 10);
  f.move(StockForm::Move::Forward10);
  EXPECT_EQ(f.current(), 14); // limited to count - 1
  f.move(StockForm::Move::Next);
  EXPECT_EQ(f.current(), 15);
  f.move(StockForm::Move::Next);
  EXPECT_EQ(f.current(), 15);
  f.move(StockForm::Move::Back10);
  EXPECT_EQ(f.current(), 5);
  f.scrollTo(1000);
  EXPECT_EQ(f.current(), 14);
  f.move(StockForm::Move::First);
  f.mainButton(); // saves and goes on to the next record
  EXPECT_EQ(f.current(), 1);
}

TEST_F(StockFormTest, TheSupplierChosenIsSavedAndShown) {
  RecordFile& customers = store.open(RecordFileId::Customers);
  Record supplier(layout::customer);
  supplier.fillWithBlanks();
  supplier.setText("NUMMER", "4711");
  supplier.setText("FIRMA", cp1252("Büro Kramer GmbH"));
  supplier.setText("VORNAME", "Eva");
  supplier.setText("NAME", "Kramer");
  supplier.setText("STRASSE", "Hafenstr. 3");
  supplier.setText("PLZ", "28195");
  supplier.setText("ORT", "Bremen");
  supplier.setText("TELEFAX", "0421 12345");
  customers.write(0, supplier.bytes());
  files.addArticle("A", {});

  StockForm f = form();
  EXPECT_EQ(f.supplierLines(), std::vector<std::string>{cp1252("Noch kein Lieferant für diesen Artikel definiert!")});
  // Choosing a supplier writes the stock record at once: the file is checked next without a
  // save().
  EXPECT_TRUE(f.takeSupplier(0));
  EXPECT_EQ(files.stock(0).integer("LIEFERANT"), 0);
  EXPECT_EQ(f.supplierLines(), (std::vector<std::string>{"Nummer: 4711", cp1252("Büro Kramer GmbH"), "Eva Kramer",
                                                         "Hafenstr. 3", "28195 Bremen", "Fax:  0421 12345"}));
}

TEST_F(StockFormTest, ClearSearchAndTheDateButton) {
  files.addArticle("A", {.onHand = 4});
  files.addArticle("B", {.onHand = 9});
  files.addArticle("C", {.onHand = 9});
  StockForm f = form();
  f.type("LIEFERDATUM", "01.01.2020");
  f.setDeliveryDateToday();
  EXPECT_EQ(f.shown("LIEFERDATUM"), "16.12.2026");

  // Answer 2 leaves the loaded record in the form; answer 1 turns the form into a new one with
  // quantity 0.
  desktop.answers = {2};
  f.clear();
  EXPECT_FALSE(f.isNew());
  desktop.answers = {1};
  f.clear();
  EXPECT_TRUE(f.isNew());
  EXPECT_EQ(desktop.shown.back().text, messageText(17));
  EXPECT_EQ(f.shown("BESTAND"), "0");

  // A cleared form proposes the next number, which would search for that number alone.
  f.type("NUMMER", "");
  f.type("BESTAND", "9"); // the template: two hits, the list picks the second
  picked = 2;
  f.search();
  EXPECT_EQ(f.current(), 2);
  // The hits go to the list file by record number; article A, with 4 on hand, is not among them.
  EXPECT_EQ(readListFile(dir / "ArtList.TMP").records, (std::vector<std::int64_t>{1, 2}));
  f.clear();
  f.type("NUMMER", "");
  // No stock record has this quantity. The search then beeps and the form stays on record 2.
  f.type("BESTAND", "77");
  f.search();
  EXPECT_EQ(f.current(), 2);
  EXPECT_GE(desktop.beeps, 1);
}

TEST_F(StockFormTest, ShowModeClosesAfterSaving) {
  files.addArticle("A", {});
  // In this mode the main button still saves but then asks for the window to be closed, where Edit
  // mode goes on to the next record.
  StockForm f = form(0, StockFormMode::Show);
  EXPECT_EQ(f.mainButtonCaption(), "&Zurück");
  f.type("ORT2", "Keller");
  EXPECT_TRUE(f.mainButton().close);
  EXPECT_EQ(files.stock(0).text("ORT2"), "Keller");
  EXPECT_EQ(form().mainButtonCaption(), "Übernehmen");
}

} // namespace
} // namespace bilvano
