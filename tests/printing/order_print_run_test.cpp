/*
 * Runs order and letter printing against a temporary data directory and a recording device, then
 * compares the device log, the outcome and the stored statuses. The fixture stores the orders and
 * builds the callbacks through which a run reports the order being shown and the order handed on
 * as printed. Cancelling uses the same path: showing a chosen order raises a flag that the job
 * asks for. A derived fixture reuses these orders for letters and records them with the real step
 * after printing. Two plain tests check the status filter texts and the ranges proposed for a
 * status.
 */
#include "printing/order_print_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "orders/order_status.h"
#include "printing/print_range.h"
#include "printing/printed_documents.h"
#include "support/recording_print_device.h"
#include "support/record_builders.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::append;
using testing::appendOrder;

// Used for both the default settings and the clock, so a run's date does not depend on the day the
// tests are run.
constexpr CalendarDate kToday{16, 12, 2026};

// Five orders of one customer: 0 unprocessed, 1 invoiced, 2 deleted, 3 and 4 unprocessed.
// The form prints the order number on one page.
class OrderPrintRunTest : public ::testing::Test {
protected:
  OrderPrintRunTest() {
    applyDefaults(settings, dir.text(), kToday);
    append(store, RecordFileId::Customers, testing::customerNamed("Wagner"));
    append(store, RecordFileId::Articles, testing::articleRecord("A-1", "Kabel", "0", "9.90"));
    // Record numbers count from 0 in the order of appending, so number "503" is record 3. The
    // tests name orders by record number throughout.
    for (const char* number : {"500", "501", "502", "503", "504"}) appendOrder(store, 0, number, {{0, 1, 9.9}});
    setStatus(1, orderstatus::InvoicePrinted);
    // The deleted order is marked and written back in its own place, so orders 3 and 4 keep their
    // record numbers.
    Record gone(layout::order);
    store.open(RecordFileId::OrderMain).read(2, gone.bytes());
    gone.markDeleted();
    store.open(RecordFileId::OrderMain).write(2, gone.bytes());
    std::ofstream(dir.path() / "Nummer.FOR") << "Auftrag {AUFTRAG.NUMMER}\r\n";
  }

  // Replaces the whole status instead of adding a bit; a test that wants several flags passes them
  // joined with |.
  void setStatus(std::int64_t n, std::uint16_t status) {
    Record order(layout::order);
    store.open(RecordFileId::OrderMain).read(n, order.bytes());
    order.setInteger("STATUS", status);
    store.open(RecordFileId::OrderMain).write(n, order.bytes());
  }

  // The callbacks add to handedOn, shown and log, which no run empties. A test that runs twice
  // clears whatever it wants to compare again.
  OrderPrintOutcome run(OrderPrintRequest request, EffectTiming timing = EffectTiming::AfterEachOrder) {
    // Only an empty name is replaced. A name of one blank goes through as it is, which the test of
    // the missing form relies on.
    if (request.form.empty()) request.form = "Nummer.FOR";
    OrderPrintServices services{store, settings, clock, desktop, dir.text(), timing, {}, {}, {}};
    services.afterPrinted = [this](const PrintedOrder& printed) {
      if (recordDocuments) recordDocuments(printed);
      handedOn.push_back(printed);
      // Notes how long the device log is at this moment, so that a test can tell a hand-over
      // during the job from one after its last entry.
      log.push_back("handed " + std::to_string(printed.record) + " after " + std::to_string(device.log().size()));
    };
    services.showOrder = [this](std::int64_t n) {
      shown.push_back(n);
      // The flag rises while the order is shown, before it is complete, and stays up for later
      // runs until a test clears it.
      if (n == cancelAt) cancelNow = true;
    };
    services.outputWritten = [this] { return outputComplete; };
    job.cancelRequested = [this] { return cancelNow; };
    return runOrderPrint(request, device, job, services);
  }

  std::vector<std::string> printedNumbers() const { return device.logLines("text "); }

  // Members are built in the order they are declared: dir and desktop must stay above store, and
  // options above device, because their initializers use them.
  testing::TempDir dir;
  testing::ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  RecordStore store{dir.text(), desktop};
  RecordingDeviceOptions options;
  RecordingPrintDevice device{options};
  PrintJob job;
  std::vector<PrintedOrder> handedOn;
  std::vector<std::int64_t> shown;
  std::vector<std::string> log;
  std::int64_t cancelAt = -1;
  bool cancelNow = false;
  bool outputComplete = true;
  AfterPrinted recordDocuments; // the real step after printing, when a test wants it

  // Reads the record from the store again, so it sees what a recording step has written there.
  std::uint16_t statusOf(std::int64_t n) {
    Record order(layout::order);
    store.open(RecordFileId::OrderMain).read(n, order.bytes());
    return static_cast<std::uint16_t>(order.integer("STATUS"));
  }
};

TEST_F(OrderPrintRunTest, OneOrderIsPrintedCopiesTimesInOneJobAndHandedOnOnce) {
  // An empty filter stops after the first order accepted: order 4 is unprocessed too, yet only 3
  // is printed.
  const auto outcome = run({DocumentKind::Invoice, "", 3, -1, 2, "", {}});
  EXPECT_TRUE(outcome.started);
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(device.log().front(), "startJob ZAV-Vizirov");
  EXPECT_EQ(device.log().back(), "endJob");
  // Two copies of a one-page form make two pages, and the counter ends at 3, one past the last
  // page. The copies do not multiply the hand-over.
  EXPECT_EQ(device.pagesEjected(), 2);
  EXPECT_EQ(job.pageCounter, 3);
  ASSERT_EQ(handedOn.size(), 1u);
  EXPECT_EQ(handedOn[0].record, 3);
  EXPECT_EQ(handedOn[0].kind, DocumentKind::Invoice);
  EXPECT_EQ(outcome.printed, std::vector<std::int64_t>{3});
  EXPECT_EQ(shown, (std::vector<std::int64_t>{3, 3})); // the order printed, then back to the start
}

TEST_F(OrderPrintRunTest, AFilteredRangeSkipsOtherStatusesAndDeletedOrders) {
  // The end of -1 leaves the range open. From 0 the run passes over 1 (invoiced) and 2 (deleted)
  // and prints 0, 3 and 4, one page each.
  const auto outcome = run({DocumentKind::Invoice, "", 0, -1, 1, filterText({true, StatusChoice::Unprocessed}), {}});
  EXPECT_EQ(outcome.printed, (std::vector<std::int64_t>{0, 3, 4}));
  EXPECT_EQ(device.logLines("startJob").size(), 1u);
  EXPECT_EQ(device.pagesEjected(), 3);
  EXPECT_EQ(job.pageCounter, 4);
  // The range without a status code still skips the deleted order.
  handedOn.clear();
  // No recording step is set in this test, so the first run changed no status, and 3 and 4 are
  // still there to be taken along with the invoiced 1.
  const auto all = run({DocumentKind::Confirmation, "", 1, -1, 1, filterText({true, StatusChoice::AnyStatus}), {}});
  EXPECT_EQ(all.printed, (std::vector<std::int64_t>{1, 3, 4}));
  // A range ends at its last order.
  const auto bounded = run({DocumentKind::Confirmation, "", 0, 3, 1, "AB", {}});
  EXPECT_EQ(bounded.printed, (std::vector<std::int64_t>{0, 1, 3}));
}

TEST_F(OrderPrintRunTest, WithoutFromHereOnOnlyTheFirstAcceptedOrderIsPrinted) {
  EXPECT_EQ(run({DocumentKind::Invoice, "", 0, -1, 1, "", {}}).printed, std::vector<std::int64_t>{0});
  // Without "AB" the run still searches past refused orders, then stops at the first match: from 1
  // it skips the invoiced 1 and the deleted 2, prints 3 and leaves 4.
  EXPECT_EQ(run({DocumentKind::Invoice, "", 1, -1, 1, cp1252(" UN"), {}}).printed, std::vector<std::int64_t>{3});
  // No order accepted: nothing is handed on and the job is thrown away, not ended empty.
  const auto none = run({DocumentKind::Invoice, "", 4, -1, 1, cp1252("AB ST"), {}});
  // Order 4 is the last record and has status 0, which the ST code refuses, so the search runs
  // out.
  EXPECT_TRUE(none.printed.empty());
  EXPECT_FALSE(none.ended);
  EXPECT_EQ(device.log().back(), "abortJob");
}

TEST_F(OrderPrintRunTest, AMissingFormStartsNoJobAndNamesTheForm) {
  const auto outcome = run({DocumentKind::Invoice, "/nirgends/Rechnung.FOR", 0, -1, 1, "", {}});
  EXPECT_FALSE(outcome.started);
  // The form is looked for before the job starts, hence a log without even a startJob entry.
  EXPECT_TRUE(device.log().empty());
  EXPECT_TRUE(handedOn.empty());
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_NE(desktop.shown[0].text.find("/nirgends/Rechnung.FOR"), std::string::npos);
  // A blank slot (the own form's dialog cancelled) is the same.
  run({DocumentKind::Confirmation, " ", 0, -1, 1, "", {}});
  // A find result of 0 means that the message begins with this text.
  EXPECT_EQ(desktop.shownUtf8().back().find("Die Formulardatei|(kein Formular gewählt)"), 0u);
}

TEST_F(OrderPrintRunTest, CancellingHandsOnNothingOfTheOrderBeingPrintedAndAbortsTheJob) {
  // Order 0 is complete with both copies when showing order 3 raises the flag. It stays in the
  // outcome although the job ends with abortJob.
  cancelAt = 3;
  const auto outcome = run({DocumentKind::Invoice, "", 0, -1, 2, cp1252("AB UN"), {}});
  EXPECT_FALSE(outcome.ended);
  EXPECT_EQ(device.log().back(), "abortJob");
  EXPECT_EQ(outcome.printed, std::vector<std::int64_t>{0});
  // A cancelled run, too, goes back to showing the order it started from.
  EXPECT_EQ(shown.back(), 0);
}

TEST_F(OrderPrintRunTest, ACancelledRunRecordsOnlyWhatCameOutCompletely) {
  // From here on the fixture's afterPrinted callback runs the real recording step first, so the
  // stored statuses can be checked.
  recordDocuments = recordPrintedDocuments(store, settings, clock);
  // On a printer the order printed before "&Abbruch" is invoiced, the one being printed not.
  cancelAt = 3;
  run({DocumentKind::Invoice, "", 0, -1, 1, cp1252("AB UN"), {}});
  EXPECT_TRUE(statusOf(0) & orderstatus::InvoicePrinted);
  EXPECT_EQ(statusOf(3), 0);
  // Into a file, a cancelled job records nothing at all.
  cancelNow = false;
  // The run completes order 3 and is cancelled on 4. With AfterOutputWritten even the completed
  // order stays unrecorded, because its page belongs to a file that is never finished.
  cancelAt = 4;
  run({DocumentKind::Invoice, "", 3, -1, 1, cp1252("AB UN"), {}}, EffectTiming::AfterOutputWritten);
  EXPECT_EQ(statusOf(3), 0);
  EXPECT_EQ(statusOf(4), 0);
}

TEST_F(OrderPrintRunTest, APageThePrinterRefusedLeavesItsOrderUnrecorded) {
  // With one page per order, page 2 belongs to order 3, the second one accepted. Its refusal also
  // ends the run before order 4.
  options.acceptPage = [](int page) { return page != 2; };
  // The device was built before the rule was set, so a new one is made from the changed options.
  device = RecordingPrintDevice(options);
  const auto outcome = run({DocumentKind::Invoice, "", 0, -1, 1, cp1252("AB UN"), {}});
  EXPECT_EQ(outcome.printed, std::vector<std::int64_t>{0});
  EXPECT_FALSE(outcome.ended);
  EXPECT_EQ(device.log().back(), "abortJob");
}

TEST_F(OrderPrintRunTest, AFileTargetHandsOnOnlyAfterTheWholeOutputIsWritten) {
  const auto outcome = run({DocumentKind::Invoice, "", 0, -1, 1, cp1252("AB UN"), {}}, EffectTiming::AfterOutputWritten);
  EXPECT_EQ(outcome.printed, (std::vector<std::int64_t>{0, 3, 4}));
  // Every order was handed on after the job's end.
  ASSERT_EQ(log.size(), 3u);
  // The log length noted at the first hand-over equals the final length, so the device recorded
  // nothing after it. The other two hand-overs come later still.
  EXPECT_EQ(log[0], "handed 0 after " + std::to_string(device.log().size()));

  handedOn.clear();
  outputComplete = false; // the disk was full
  const auto failed = run({DocumentKind::Invoice, "", 0, -1, 1, cp1252("AB UN"), {}}, EffectTiming::AfterOutputWritten);
  // Nothing was cancelled here; the false answer of outputWritten alone keeps all three orders
  // from being handed on.
  EXPECT_TRUE(failed.printed.empty());
  EXPECT_TRUE(handedOn.empty());

  outputComplete = true;
  // Orders 0 and 3 are already through when 4 cancels the job, yet neither may appear in the
  // outcome.
  cancelAt = 4;
  cancelNow = false;
  const auto cancelled = run({DocumentKind::Invoice, "", 0, -1, 1, cp1252("AB UN"), {}}, EffectTiming::AfterOutputWritten);
  EXPECT_TRUE(cancelled.printed.empty()); // the file of an aborted job is not written at all
}

TEST_F(OrderPrintRunTest, TheStockQuestionIsAskedOnceForDocumentsThatBookStock) {
  settings.bytes[settingsbyte::StockMode] = 1;
  // Stock mode 1 asks the user. Answer 2 declines, and one question serves all three orders of the
  // run.
  desktop.answers = {2};
  run({DocumentKind::Invoice, "", 0, -1, 1, cp1252("AB UN"), {}});
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_NE(desktop.shownUtf8()[0].find("Lager abbuchen"), std::string::npos);
  ASSERT_EQ(handedOn.size(), 3u);
  EXPECT_FALSE(handedOn[0].bookStock);

  handedOn.clear();
  // Answer 1 agrees, so bookStock is handed on as true. This is a new run and asks its own
  // question, the second in total.
  desktop.answers = {1};
  run({DocumentKind::DeliveryNote, "", 0, -1, 1, "", {}});
  EXPECT_TRUE(handedOn.at(0).bookStock);

  handedOn.clear();
  run({DocumentKind::Confirmation, "", 0, -1, 1, "", {}});
  EXPECT_EQ(desktop.shown.size(), 2u); // a confirmation books nothing and asks nothing
  EXPECT_FALSE(handedOn.at(0).bookStock);

  // Modes 0 and 2 settle the matter by themselves: 0 hands on true, 2 hands on false.
  settings.bytes[settingsbyte::StockMode] = 0;
  handedOn.clear();
  run({DocumentKind::Invoice, "", 0, -1, 1, "", {}});
  EXPECT_TRUE(handedOn.at(0).bookStock);
  settings.bytes[settingsbyte::StockMode] = 2;
  handedOn.clear();
  run({DocumentKind::Invoice, "", 0, -1, 1, "", {}});
  EXPECT_FALSE(handedOn.at(0).bookStock);
}

TEST(PrintRange, FiltersAcceptByTheFirstCodeTheyHold) {
  struct Case {
    const char* filter; // UTF-8
    std::uint16_t status;
    bool accepted;
  };
  // An empty filter and a bare "AB" accept whatever status they are given here. " AN" takes 0x0100
  // and also 0x0180, where a further bit is set. In " UN AN" the UN decides: 0x0100 is refused
  // although " AN" alone accepts it.
  const Case cases[] = {
      {"", 0x0080, true},          {"AB", 0x0020, true},         {"AB UN", 0, true},
      {"AB UN", 0x0100, false},    {" AN", 0x0100, true},        {" AN", 0x0180, true},
      {" AN", 0x0080, false},      {" ST", 0x0020, true},        {" ST", 0x0080, false},
      {" SÄ", 0x0800, true},       {" SÄ", 0x0080, false},       {" UN AN", 0x0100, false},
  };
  // The table is written in UTF-8 but filters are cp1252 texts, in which the Ä of " SÄ" is one
  // byte instead of two.
  for (const Case& c : cases)
    EXPECT_EQ(acceptedByStatusFilter(cp1252(c.filter), c.status), c.accepted) << c.filter << " " << c.status;
}

TEST(PrintRange, TheDialogProposesByTheOrdersStatus) {
  struct Case {
    std::uint16_t status;
    DocumentKind kind;
    const char* filter; // UTF-8
  };
  // The kind matters as well as the status: status 0 proposes "AB UN" for an invoice but " UN" for
  // a delivery note. Where bits combine, 0x0120 gives " ST" although 0x0100 alone gives " AN", and
  // 0x0080 loses its " SÄ" once 0x0002 or 0x0800 joins it.
  const Case cases[] = {
      {0, DocumentKind::Invoice, "AB UN"},       {0, DocumentKind::DeliveryNote, " UN"},
      {0x0100, DocumentKind::Invoice, " AN"},    {0x0120, DocumentKind::Invoice, " ST"},
      {0x0080, DocumentKind::Invoice, " SÄ"},    {0x0082, DocumentKind::Invoice, ""},
      {0x0880, DocumentKind::Invoice, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(utf8FromCp1252(filterText(proposedOrderRange(c.status, c.kind))), c.filter) << c.status;
}

} // namespace
} // namespace bilvano

namespace bilvano {
namespace {

// The dunning run's letters: different forms for different orders in one job.
class LetterPrintRunTest : public OrderPrintRunTest {
protected:
  // Unlike run(), this always uses the real recording step and fills neither handedOn nor shown,
  // so the letter tests check the outcome and the stored statuses.
  LetterPrintOutcome letters(const std::vector<OrderLetter>& list) {
    OrderPrintServices services{store, settings, clock, desktop, dir.text(), EffectTiming::AfterEachOrder, {}, {}, {}};
    services.afterPrinted = recordPrintedDocuments(store, settings, clock);
    services.showOrder = [this](std::int64_t n) {
      if (n == cancelAt) cancelNow = true;
    };
    job.cancelRequested = [this] { return cancelNow; };
    return runLetterPrint(list, "ZAV-VIZIROV -- Mahnungen", 1, device, job, services);
  }
};

TEST_F(LetterPrintRunTest, AMissingLetterFormLeavesItsOrderAsItIsAndTheRunGoesOn) {
  setStatus(0, orderstatus::InvoicePrinted);
  // Order 1 is invoiced by the fixture already. Order 3 gets the first dunning as well, so that
  // its second letter has a level to build on.
  setStatus(3, orderstatus::InvoicePrinted | orderstatus::FirstDunning);
  const auto outcome = letters({{0, DocumentKind::FirstDunning, "Nummer.FOR"},
                                {1, DocumentKind::FirstDunning, "Fehlt.FOR"},
                                {3, DocumentKind::SecondDunning, "Nummer.FOR"}});
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(device.log().front(), "startJob ZAV-VIZIROV -- Mahnungen");
  EXPECT_EQ(printedNumbers(), (std::vector<std::string>{"text 0,0 Auftrag 500", "text 0,0 Auftrag 503"}));
  EXPECT_EQ(outcome.printed, (std::vector<std::int64_t>{0, 3}));
  EXPECT_EQ(outcome.missingForms, std::vector<std::string>{"Fehlt.FOR"});
  // A letter adds its own flag and keeps those already set; order 3 ends with three.
  EXPECT_EQ(statusOf(0), orderstatus::InvoicePrinted | orderstatus::FirstDunning);
  EXPECT_EQ(statusOf(1), orderstatus::InvoicePrinted); // unchanged
  EXPECT_EQ(statusOf(3), orderstatus::InvoicePrinted | orderstatus::FirstDunning | orderstatus::SecondDunning);
}

TEST_F(LetterPrintRunTest, CancellingLeavesTheLetterBeingPrintedAndAllLaterOnesUnrecorded) {
  for (std::int64_t n : {0, 1, 3}) setStatus(n, orderstatus::InvoicePrinted);
  // Letter 0 is recorded before letter 1 is shown, so aborting the job does not take its flag
  // back.
  cancelAt = 1;
  const auto outcome = letters({{0, DocumentKind::FirstDunning, "Nummer.FOR"},
                                {1, DocumentKind::FirstDunning, "Nummer.FOR"},
                                {3, DocumentKind::FirstDunning, "Nummer.FOR"}});
  EXPECT_FALSE(outcome.ended);
  EXPECT_EQ(device.log().back(), "abortJob");
  EXPECT_EQ(outcome.printed, std::vector<std::int64_t>{0});
  EXPECT_EQ(statusOf(1), orderstatus::InvoicePrinted);
  EXPECT_EQ(statusOf(3), orderstatus::InvoicePrinted);
}

TEST_F(LetterPrintRunTest, NothingToPrintStartsNoJob) {
  EXPECT_FALSE(letters({}).started);
  // A list whose forms are all missing is treated like an empty one, except that the missing names
  // are still reported.
  const auto outcome = letters({{0, DocumentKind::FirstDunning, "Fehlt.FOR"}});
  EXPECT_FALSE(outcome.started);
  EXPECT_TRUE(device.log().empty());
  EXPECT_EQ(outcome.missingForms, std::vector<std::string>{"Fehlt.FOR"});
}

} // namespace
} // namespace bilvano
