/*
 * Exercises the customer form against record files in a temporary directory, from blank records
 * and numbering to deletion, failed writes, searching and export. Seed customers are saved through
 * the form itself and take the indexes 0, 1, 2 in order; tests address them by index, not by
 * NUMMER. A second address or supplement is opened from the form and handed back with a take call,
 * which ties it to the customer. Replies to dialogs must be queued in desktop.answers before the
 * call that asks, and the forms of one test share store and settings.
 */
#include "masterdata/customer_form.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "store/list_file.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

class CustomerFormTest : public ::testing::Test {
protected:
  CustomerFormTest() {
    applyDefaults(settings, dir.text(), kToday);
    settings.nextCustomer = 100;
  }

  // The form starts on a new blank record behind the stored ones, so a test that needs a stored
  // customer must move or search first. The picker looks at picked only when called, which lets a
  // test choose the hit later.
  CustomerForm form(CustomerFormMode mode = CustomerFormMode::Edit) {
    CustomerForm f({store, settings, desktop, clock, dir.text(), [this] { return picked; }}, mode);
    f.start();
    return f;
  }

  // Saves a customer through the form as a user would.
  std::int64_t addCustomer(const std::string& name, const std::string& town = "", const std::string& street = "") {
    // The index is read before saving and stays valid afterwards, since a save appends the blank
    // record at exactly that place.
    CustomerForm f = form();
    f.customer().setText("NAME", cp1252(name));
    f.customer().setText("ORT", cp1252(town));
    f.customer().setText("STRASSE", cp1252(street));
    const std::int64_t n = f.current();
    EXPECT_TRUE(f.save());
    return n;
  }

  // Goes to the file and past any open form, so unsaved typing does not show up here.
  Record stored(std::int64_t n) {
    Record record(layout::customer);
    store.open(RecordFileId::Customers).read(n, record.bytes());
    return record;
  }

  static constexpr CalendarDate kToday{16, 12, 2026};
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  RecordStore store{dir.text(), desktop};
  std::optional<std::int64_t> picked;
};

TEST_F(CustomerFormTest, EmptyFileShowsANewBlankRecordThatMovingKeeps) {
  CustomerForm f = form();
  EXPECT_EQ(f.current(), 0);
  EXPECT_TRUE(f.isNew());
  EXPECT_EQ(f.customer().text("NUMMER"), "100");
  EXPECT_EQ(f.customer().text("KONTAKT"), "16.12.2026");
  EXPECT_EQ(f.customer().text("UMSATZ"), "0");
  EXPECT_EQ(f.customer().text("KUNDEN2_NR"), "-1");
  // With nothing stored, index 0 is the blank record itself. Moving has nowhere to go and must not
  // save the record on the way.
  for (auto move : {CustomerForm::Move::Last, CustomerForm::Move::Previous, CustomerForm::Move::Next}) {
    f.move(move);
    EXPECT_EQ(f.current(), 0);
  }
  EXPECT_EQ(f.count(), 0); // a blank new record is only stored by the main button
  EXPECT_EQ(f.title(cp1252("Kundenbearbeitung")), cp1252("Kundenbearbeitung [0. Datensatz]"));
}

TEST_F(CustomerFormTest, NearlyEmptyRecordsAskOrAreNotSaved) {
  CustomerForm f = form();
  desktop.answers = {2};
  EXPECT_FALSE(f.save()); // "Nein"
  EXPECT_EQ(f.count(), 0);
  EXPECT_EQ(desktop.shown.back().text, messageText(28));
  desktop.answers = {1};
  EXPECT_TRUE(f.save()); // "Ja" appends it
  EXPECT_EQ(f.count(), 1);

  f.customer().setText("NAME", "Meier");
  EXPECT_TRUE(f.save());
  // Only a new record gets the question. For a stored one save just returns false, which protects
  // the name in the file from being wiped.
  f.customer().setText("NAME", ""); // an existing record emptied is not saved
  const std::size_t asked = desktop.shown.size();
  EXPECT_FALSE(f.save());
  EXPECT_EQ(desktop.shown.size(), asked);
  EXPECT_EQ(stored(0).text("NAME"), "Meier");
}

TEST_F(CustomerFormTest, SavingANumberAboveTheNextRaisesIt) {
  CustomerForm f = form();
  f.customer().setText("NAME", "A");
  f.customer().setText("NUMMER", "250");
  f.mainButton();
  EXPECT_EQ(settings.nextCustomer, 251);
  EXPECT_EQ(f.current(), 1); // on to a new blank record
  EXPECT_EQ(f.customer().text("NUMMER"), "251");
  f.customer().setText("NAME", "B");
  // A number below the counter is accepted but must not pull it back, or numbers already given out
  // would come round again.
  f.customer().setText("NUMMER", "7");
  f.mainButton();
  EXPECT_EQ(settings.nextCustomer, 251);

  // With manual numbering the blank record offers no number and leaves NUMMER to the user.
  settings.bytes[settingsbyte::ManualNumbering] = 1;
  EXPECT_EQ(form().customer().text("NUMMER"), "");
}

TEST_F(CustomerFormTest, VatFieldAndTurnoverFollowTheirInputRules) {
  CustomerForm f = form();
  // "N" is kept as 1 in FLAGS. Any letter other than the two known ones, such as x, falls back to
  // "J" with a beep.
  f.setVatField("n");
  EXPECT_EQ(f.vatField(), "N");
  EXPECT_EQ(f.customer().integer("FLAGS"), 1);
  f.setVatField("x");
  EXPECT_EQ(f.vatField(), "J");
  EXPECT_EQ(desktop.beeps, 1);
  f.setTurnover("1234,50");
  EXPECT_EQ(f.customer().text("UMSATZ"), "1234.50");
  // Captions may carry an & for the access key, which is removed before the text is stored.
  f.setSalutation("&Herrn");
  f.setIdentifier(cp1252("Liefera&nt"));
  EXPECT_EQ(f.customer().text("ANREDE"), "Herrn");
  EXPECT_EQ(f.customer().text("KENNUNG"), "Lieferant");
}

TEST_F(CustomerFormTest, DeleteMarksTheRecordFreesSideRecordsAndDeletesOrders) {
  const std::int64_t other = addCustomer("Anders");
  const std::int64_t victim = addCustomer("Müller");
  CustomerForm f = form();
  f.move(CustomerForm::Move::Last);
  ASSERT_EQ(f.current(), victim);
  auto address = f.openSecondAddress();
  ASSERT_TRUE(address);
  EXPECT_EQ(address->slot(), 0);
  f.takeSecondAddress(*address);

  // Two orders: one of the victim with two line items, one of the other customer.
  Record order(layout::order), item(layout::lineItem);
  order.fillWithBlanks();
  order.setText("NUMMER", "1");
  // The first order belongs to the customer to be deleted and its chain starts at item 1. The
  // second belongs to the other customer and starts at item 0.
  order.setInteger("KUNDE", static_cast<std::int32_t>(victim));
  order.setNumber("POSITION", 1);
  store.open(RecordFileId::OrderMain).write(0, order.bytes());
  order.setInteger("KUNDE", static_cast<std::int32_t>(other));
  order.setNumber("POSITION", 0);
  store.open(RecordFileId::OrderMain).write(1, order.bytes());
  RecordFile& positions = store.open(RecordFileId::LineItems);
  for (int i = 0; i < 3; ++i) {
    item.setInteger("ARTIKEL", 4);
    // Item 1 leads to item 2, which ends the chain with -1, and item 0 stands alone. The deletion
    // therefore has to follow the links: freeing only the head would leave item 2 in use, and
    // freeing everything would hit the other customer.
    item.setNumber("NAECHSTE", i == 1 ? 2 : -1);
    positions.write(i, item.bytes());
  }
  // Placed well beyond the three items so that a change is visible. After the deletion it must be
  // 1, the head of the freed chain.
  settings.lastLineItem = 10;

  desktop.answers = {1};
  f.remove();
  EXPECT_EQ(desktop.shown.back().text, messageText(10));
  EXPECT_EQ(f.count(), 2); // the slot stays
  // The record is marked and not taken out, because orders refer to customers by index and a
  // removed slot would shift the later ones.
  EXPECT_TRUE(stored(victim).isDeleted());
  EXPECT_EQ(f.current(), 2); // on to a new blank record

  Record address2(layout::secondAddress);
  store.open(RecordFileId::SecondAddresses).read(0, address2.bytes());
  EXPECT_EQ(address2.integer("KUNDE_NR"), -1);

  Record orderRead(layout::order);
  store.open(RecordFileId::OrderMain).read(0, orderRead.bytes());
  EXPECT_TRUE(orderRead.isDeleted());
  store.open(RecordFileId::OrderMain).read(1, orderRead.bytes());
  EXPECT_FALSE(orderRead.isDeleted());
  for (int i : {1, 2}) {
    positions.read(i, item.bytes());
    EXPECT_EQ(item.integer("ARTIKEL"), -1) << i;
  }
  positions.read(0, item.bytes());
  EXPECT_EQ(item.integer("ARTIKEL"), 4); // the other customer's item stays
  EXPECT_EQ(settings.lastLineItem, 1);

  f.move(CustomerForm::Move::Last); // loading the deleted slot shows a new blank record
  EXPECT_EQ(f.current(), victim);
  EXPECT_TRUE(f.isNew());
  EXPECT_EQ(f.customer().text("NAME"), "");
}

TEST_F(CustomerFormTest, CopyLeavesSideRecordsBehind) {
  addCustomer("Original");
  CustomerForm f = form();
  f.move(CustomerForm::Move::First);
  auto supplement = f.openSupplement();
  ASSERT_TRUE(supplement);
  f.setPriceLevel(*supplement, "2");
  f.takeSupplement(*supplement);
  // Taking the supplement also writes its index into the stored customer, without a separate save.
  EXPECT_EQ(stored(0).integer("SPEZIAL_NR"), 0);

  desktop.answers = {1};
  f.copy();
  EXPECT_EQ(f.count(), 2);
  const Record copy = stored(1);
  EXPECT_EQ(copy.text("NAME"), "Original");
  // If the copy kept index 0, both customers would share one supplement and a change for one would
  // alter the other.
  EXPECT_EQ(copy.integer("SPEZIAL_NR"), -1);
  EXPECT_EQ(copy.text("KUNDEN2_NR"), "-1");
  EXPECT_NE(copy.text("NUMMER"), stored(0).text("NUMMER"));
}

// The disk refuses to grow the file (a full disk, a quota): the save says so, nothing is
// reported as written, and the commands that need the save stop with message 39.
TEST_F(CustomerFormTest, AWriteThatFailsIsReportedAndKeepsTheTypedRecord) {
  addCustomer("Vorhanden");
  CustomerForm f = form();
  f.customer().setText("NAME", "Neu");
  // One customer is stored, so this size is exactly where the next record would begin.
  const auto size = std::filesystem::file_size(dir.path() / "Kunden.ARD");

  struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes) {
      std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of a signal
      getrlimit(RLIMIT_FSIZE, &before);
      rlimit limited = before;
      // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise the
      // soft one again without special rights.
      limited.rlim_cur = bytes;
      setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
  };
  {
    // With the limit at the current size, appending a record fails while reading still works. The
    // inner scope lifts the limit before the results are checked.
    const FileSizeLimit limit(size);
    EXPECT_FALSE(f.save());
    desktop.answers = {1};
    f.copy();
  }
  ASSERT_EQ(desktop.shown.size(), 4u); // the failure, the copy question, the failure, 39
  EXPECT_NE(desktop.shownUtf8()[0].find("Kunden.ARD"), std::string::npos) << desktop.shownUtf8()[0];
  EXPECT_EQ(desktop.shown[1].text, messageText(34));
  EXPECT_EQ(desktop.shown[3].text, messageText(39));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "Kunden.ARD"), size);
  // The failed save must leave the form as it was: still new and with the typed name, so that the
  // user can simply try again.
  EXPECT_TRUE(f.isNew());
  EXPECT_EQ(f.customer().text("NAME"), "Neu");
  EXPECT_TRUE(f.save()); // room again: the same record is written
  EXPECT_EQ(stored(1).text("NAME"), "Neu");
}

TEST_F(CustomerFormTest, PriceLevelOutsideOneToThreeBecomesOne) {
  addCustomer("Kunde");
  CustomerForm f = form();
  f.move(CustomerForm::Move::First);
  auto supplement = f.openSupplement();
  ASSERT_TRUE(supplement);
  EXPECT_EQ(supplement->title("Kundendatenergänzung"), cp1252("Kundendatenergänzung [0. Datensatz]"));
  for (const char* typed : {"0", "4"}) {
    // Cleared on each pass, so that exactly one message per wrong value can be demanded.
    desktop.shown.clear();
    f.setPriceLevel(*supplement, typed);
    EXPECT_EQ(supplement->record().integer("VK"), 1);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, messageText(38));
  }
  // Only the leading number of the chosen text is kept.
  f.setDunningDays(1, "14 Tage");
  EXPECT_EQ(f.customer().text("MAHN1"), "14");
}

TEST_F(CustomerFormTest, SimilarCustomerCheckIgnoresBlanksPointsAndCase) {
  addCustomer("Alt", "St. Georgen");
  addCustomer("Anderswo", "Bonn");
  settings.startupSwitches = startup::CompareOldCustomers;
  CustomerForm f = form();
  f.customer().setText("NAME", "Neu");
  f.customer().setText("ORT", "st georgen");
  // The names "Neu" and "Alt" differ, so the town alone makes the match: "St. Georgen" and "st
  // georgen" are equal once case, blanks and the point are ignored.
  EXPECT_EQ(f.similarCustomers(), (std::vector<std::int64_t>{0}));

  // "Ja" and a pick: the old customer is shown and nothing is saved.
  desktop.answers = {1};
  picked = 0;
  // The main button would normally save and move on. Here the picked customer replaces the typed
  // one, so the count stays at 2.
  f.mainButton();
  EXPECT_EQ(desktop.shown.back().text, messageText(45));
  EXPECT_EQ(f.current(), 0);
  EXPECT_EQ(f.count(), 2);
  EXPECT_EQ(testing::readFile(listFilePath(dir.text(), listfile::Customers)), "0\r\n");
}

TEST_F(CustomerFormTest, SearchMovesToOneHitOffersSeveralAndBeepsOnNone) {
  addCustomer("Müller");
  addCustomer("Schulz");
  addCustomer("MÜLLER");
  CustomerForm f = form();
  f.customer().setText("NUMMER", "");
  f.customer().setText("NAME", "Schulz");
  f.search();
  EXPECT_EQ(f.current(), 1);

  f.move(CustomerForm::Move::Next); // to a new blank record
  f.customer().setText("NUMMER", "");
  // Umlauts must compare without regard to case as well: this finds both "Müller" at 0 and
  // "MÜLLER" at 2.
  f.customer().setText("NAME", cp1252("müller"));
  picked = 2;
  f.search();
  EXPECT_EQ(f.current(), 2);
  // The list holds the hits as record indexes, one per line, and picked chose 2 from them.
  EXPECT_EQ(testing::readFile(listFilePath(dir.text(), listfile::Customers)), "0\r\n2\r\n");

  f.move(CustomerForm::Move::Forward10);
  f.customer().setText("NUMMER", "");
  f.customer().setText("NAME", "Niemand");
  f.search();
  EXPECT_EQ(desktop.beeps, 1);
}

TEST_F(CustomerFormTest, ExportSelectionAppendsMatchesFromTheRightStart) {
  addCustomer("A");
  addCustomer("B");
  addCustomer("C");
  const auto exportFile = listFilePath(dir.text(), listfile::Export);
  {
    CustomerForm f = form(CustomerFormMode::Export);
    // The form stands behind the last customer, so a selection from here on finds nothing, though
    // the export file is still created.
    f.customer().setText("NUMMER", "ab");
    EXPECT_TRUE(f.mainButton().close);
  }
  EXPECT_EQ(testing::readFile(exportFile), ""); // from the new record at the end on: none
  CustomerForm f(CustomerFormServices{store, settings, desktop, clock, dir.text(), {}}, CustomerFormMode::Export);
  f.start();
  f.move(CustomerForm::Move::First); // export mode starts at the end; move to record 0
  f.move(CustomerForm::Move::Next);
  // This selects from the shown record to the end. Starting at 1 it takes 1 and 2 and leaves out
  // 0; the name "B" shown in the form does not narrow it, since "C" is taken too.
  f.customer().setText("NUMMER", "AB");
  f.mainButton();
  EXPECT_EQ(testing::readFile(exportFile), "1\r\n2\r\n");
}

} // namespace
} // namespace bilvano
