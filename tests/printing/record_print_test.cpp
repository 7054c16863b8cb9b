/*
 * Tests the printing of customer, article and stock records through a form file, and the choice of
 * customers for an address range. The fixture fills a temporary store and writes a one-line
 * letter; a run then takes a list of record numbers and prints through a recording device. The
 * tests read the device log to see which records came out, in which order and under which job
 * name. Ranges are tested separately from printing: customersInRange returns the kind of list that
 * a run is given.
 */
#include "printing/record_print.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "support/recording_print_device.h"
#include "support/record_builders.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::append;

// The settings, the clock and the range search all get this same day.
constexpr CalendarDate kToday{16, 12, 2026};

// Five customers: 0 Wagner in Bonn, 1 Huber in Köln, 2 deleted, 3 Berger in Bonn, 4 Adler
// in Köln. The letter prints the customer's name on one page.
class RecordPrintTest : public ::testing::Test {
protected:
  RecordPrintTest() {
    applyDefaults(settings, dir.text(), kToday);
    const std::pair<const char*, const char*> customers[] = {
        {"Wagner", "Bonn"}, {"Huber", "Köln"}, {"Weg", "Bonn"}, {"Berger", "Bonn"}, {"Adler", "Köln"}};
    for (const auto& [name, town] : customers) {
      // The towns are converted because record texts are cp1252 while this source is UTF-8; the ö
      // of "Köln" would otherwise be stored as two bytes.
      Record customer = testing::customerNamed(name);
      customer.setText("ORT", cp1252(town));
      append(store, RecordFileId::Customers, customer);
    }
    // The deleted customer is a Bonn one on purpose: a search for that town has to leave it out.
    // It keeps its place, so the later record numbers do not move.
    Record gone(layout::customer);
    customers_().read(2, gone.bytes());
    gone.markDeleted();
    store.open(RecordFileId::Customers).write(2, gone.bytes());
    std::ofstream(dir.path() / "Brief.TXT") << "Lieber {KUNDEN.NAME}\r\n";
  }
  const RecordFile& customers_() { return store.open(RecordFileId::Customers); }

  // The form as a search template: blank but for `town`.
  Record townTemplate(const char* town) {
    Record shown(layout::customer);
    // Blanking comes first, so that the town is the only field that narrows the search.
    shown.fillWithBlanks();
    shown.setText("ORT", cp1252(town));
    return shown;
  }

  testing::TempDir dir;
  testing::ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  RecordStore store{dir.text(), desktop};
  RecordingDeviceOptions options;
  RecordingPrintDevice device{options};
  PrintJob job;
};

TEST_F(RecordPrintTest, EachRangeNamesItsCustomersInFileOrderWithoutDeletedOnes) {
  const Record bonn = townTemplate("Bonn");
  // "All" and "SearchAll" ignore the current record: from 4 they still start at 0. The two
  // "FromHere" ranges begin at the current record itself, so from 1 "AllFromHere" includes 1,
  // while the search finds only 3 because Huber lives in Köln. Record 5 lies just past the last of
  // the five.
  const struct {
    AddressRange range;
    std::int64_t current;
    std::vector<std::int64_t> expected;
  } cases[] = {
      {AddressRange::ThisOnly, 1, {1}},
      {AddressRange::ThisOnly, 5, {}}, // a new customer is not in the file yet
      {AddressRange::SearchAll, 4, {0, 3}},
      {AddressRange::SearchFromHere, 1, {3}},
      {AddressRange::AllFromHere, 1, {1, 3, 4}},
      {AddressRange::All, 4, {0, 1, 3, 4}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(customersInRange(customers_(), c.range, bonn, c.current, kToday), c.expected)
        << addressRangeCode(c.range) << " from " << c.current;
}

TEST_F(RecordPrintTest, EveryCustomerIsPrintedCopiesTimesInOneJob) {
  const RecordPrintServices services{store, settings, clock, desktop, dir.text()};
  const auto outcome = runRecordPrint({RecordPrintKind::Customers, "Brief.TXT", {0, 3}, 2}, device, job, services);
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.printed, (std::vector<std::int64_t>{0, 3}));
  std::vector<std::string> names;
  // Takes the word after the last blank of a logged text line, so "Lieber Wagner" becomes
  // "Wagner". Names with a blank in them would be cut short.
  for (const std::string& line : device.logLines("text ")) names.push_back(line.substr(line.rfind(' ') + 1));
  // Copies follow each other customer by customer, not as two passes through the list.
  EXPECT_EQ(names, (std::vector<std::string>{"Wagner", "Wagner", "Berger", "Berger"}));
  EXPECT_EQ(device.logLines("startJob "), std::vector<std::string>{"startJob ZAV-Vizirov"});
  EXPECT_EQ(device.log().back(), "endJob");
}

TEST_F(RecordPrintTest, AMissingFileStartsNoJobAndACancelledOneIsAborted) {
  const RecordPrintServices services{store, settings, clock, desktop, dir.text()};
  const auto missing = runRecordPrint({RecordPrintKind::Customers, "Fehlt.TXT", {0}, 1}, device, job, services);
  EXPECT_FALSE(missing.started);
  EXPECT_TRUE(device.log().empty());
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_NE(desktop.shown[0].text.find("Fehlt.TXT"), std::string::npos);

  // Cancelling is asked for from the very beginning, yet the job has been started by then and so
  // must be aborted.
  job.cancelRequested = [] { return true; };
  const auto cancelled = runRecordPrint({RecordPrintKind::Customers, "Brief.TXT", {0, 1}, 1}, device, job, services);
  EXPECT_TRUE(cancelled.started);
  EXPECT_FALSE(cancelled.ended);
  EXPECT_TRUE(cancelled.printed.empty());
  EXPECT_EQ(device.log().back(), "abortJob");
}

TEST_F(RecordPrintTest, ArticleAndStockRecordsPrintTheirArticleInAJobOfTheirKind) {
  // These become article records 0 and 1, so a request for {1, 0} prints A-2 before A-1: a run
  // keeps the order of its list.
  append(store, RecordFileId::Articles, testing::articleRecord("A-1", "Schraube", "1", "0.10"));
  append(store, RecordFileId::Articles, testing::articleRecord("A-2", "Mutter", "1", "0.20"));
  std::ofstream(dir.path() / "Etikett.FOR") << "{ARTIKEL.NUMMER}\r\n";
  const RecordPrintServices services{store, settings, clock, desktop, dir.text()};
  // Reads the device log at the time of the call, so one lambda serves both runs as long as the
  // log is cleared in between.
  const auto numbers = [&] {
    std::vector<std::string> printed;
    for (const std::string& line : device.logLines("text ")) printed.push_back(line.substr(line.rfind(' ') + 1));
    return printed;
  };

  const auto articles = runRecordPrint({RecordPrintKind::Articles, "Etikett.FOR", {1, 0}, 1}, device, job, services);
  EXPECT_TRUE(articles.ended);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"A-2", "A-1"}));
  EXPECT_EQ(device.logLines("startJob "), std::vector<std::string>{"startJob ZAV-Vizirov"});

  // A stock record is the stock of the article of the same number; the copies stay within
  // 1 ... 99.
  device.clearLog();
  // Zero copies are raised to one, which is why the article number appears once.
  const auto stock = runRecordPrint({RecordPrintKind::Stock, "Etikett.FOR", {1}, 0}, device, job, services);
  EXPECT_EQ(stock.printed, std::vector<std::int64_t>{1});
  EXPECT_EQ(numbers(), std::vector<std::string>{"A-2"});
  EXPECT_EQ(device.logLines("startJob "), std::vector<std::string>{"startJob Lager"});
}

} // namespace
} // namespace bilvano
