/*
 * Runs sortOrders and maintainOrders on real files in a temporary directory and compares main and
 * extension records number by number afterwards. add() puts the order number in both files, so
 * pairs() shows when a run has moved a record in one file and not in the other. The tests fill the
 * fixture's store, sort() and maintain() close it and work on the directory, and a second store
 * reads the result back. The last test forks children that die inside the replacement, one for
 * every step that a complete run reports.
 */
#include "orders/order_file_runs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "base/cp1252.h"
#include "orders/order_status.h"
#include "store/position_chain.h"
#include "support/record_builders.h"
#include "support/scripted_desktop.h"
#include "support/scripted_progress.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::appendOrder;
using testing::readFile;
using testing::TempDir;
namespace st = orderstatus;

class OrderFileRuns : public ::testing::Test {
protected:
  // An order whose extension carries its number, so the pair can be checked record by
  // record after a run.
  std::int64_t add(const std::string& number, std::uint16_t status, std::size_t lines = 1,
                   const char* ordered = "28.02.2024", double open = 0) {
    std::vector<testing::Line> items(lines, testing::Line{0, 1, 2});
    const std::int64_t n = appendOrder(store, 0, number, items);
    Record order(layout::order);
    store.open(RecordFileId::OrderMain).read(n, order.bytes());
    order.setInteger("STATUS", status);
    order.setText("BESTELLDATUM", ordered);
    order.setNumber("OFFEN", open);
    store.open(RecordFileId::OrderMain).write(n, order.bytes());
    Record extension = freshOrderExtension();
    extension.setText("ZUSATZ", number);
    store.open(RecordFileId::OrderExtension).write(n, extension.bytes());
    return n;
  }

  // Marks the main record and leaves the extension and the line items alone, so the order keeps
  // its place in both files until a run drops it.
  void remove(std::int64_t n) {
    Record order(layout::order);
    store.open(RecordFileId::OrderMain).read(n, order.bytes());
    order.markDeleted();
    store.open(RecordFileId::OrderMain).write(n, order.bytes());
  }

  // "number/reference" per record: each order with its own extension.
  std::vector<std::string> pairs() {
    // A store of its own reads what is in the directory, as another program would find it, and not
    // what the fixture's store may still hold.
    RecordStore fresh(dir.text(), desktop);
    std::vector<std::string> result;
    RecordFile& orders = fresh.open(RecordFileId::OrderMain);
    RecordFile& extensions = fresh.open(RecordFileId::OrderExtension);
    Record order(layout::order), extension(layout::orderExtension);
    for (std::int64_t n = 0; n < orders.count(); ++n) {
      orders.read(n, order.bytes());
      extensions.read(n, extension.bytes());
      result.push_back(order.text("NUMMER") + "/" + extension.text("ZUSATZ"));
    }
    fresh.closeAll();
    return result;
  }

  SortResult sort(const SortRequest& request) {
    store.closeAll();
    SortEnvironment env{dir.text(), desktop, progress, {}, hook};
    return sortOrders(env, OrderFamily::Orders, request);
  }
  SortResult maintain(const MaintenanceChoice& choice, std::vector<RemovedOrder>* removed = nullptr) {
    store.closeAll();
    SortEnvironment env{dir.text(), desktop, progress, {}, hook};
    return maintainOrders(env, OrderFamily::Orders, choice, removed);
  }

  TempDir dir;
  testing::ScriptedDesktop desktop;
  testing::ScriptedProgress progress;
  ReplacementSet::StepHook hook;
  RecordStore store{dir.text(), desktop};
};

// By date the result is 15.06.1995, twice 31.12.1995, then 01.01.1996; compared as text,
// 01.01.1996 would come first. Orders 2 and 6 share a date and keep their entry order, in the
// descending run too, so that result is not the ascending one reversed.
TEST_F(OrderFileRuns, SortByOrderDateInNumbersIsStableAndDropsDeletedAndEmptyOrders) {
  add("1", 0, 1, "01.01.1996");
  add("2", 0, 1, "31.12.1995");
  const auto gone = add("3", 0, 1, "01.01.1990");
  remove(gone);
  add("4", 0, 0, "01.01.1980");                           // empty: no lines, status 0, nothing open
  add("5", st::InvoicePrinted, 0, "15.06.1995", 23.80);  // invoiced, its lines removed: kept
  add("6", 0, 1, "31.12.1995");
  ASSERT_EQ(sort({"BESTELLDATUM", false, true}), SortResult::Sorted);
  EXPECT_EQ(pairs(), (std::vector<std::string>{"5/5", "2/2", "6/6", "1/1"}));
  // The kept orders keep their line items.
  RecordStore check(dir.text(), desktop);
  Record order(layout::order);
  check.open(RecordFileId::OrderMain).read(3, order.bytes());
  EXPECT_EQ(chainPositions(check.open(RecordFileId::LineItems), order.number("POSITION")).size(), 1u);
  check.closeAll();

  ASSERT_EQ(sort({"BESTELLDATUM", true, true}), SortResult::Sorted);
  EXPECT_EQ(pairs(), (std::vector<std::string>{"1/1", "2/2", "6/6", "5/5"}));
  // Orders 1, 2 and 6 have the same status text, so they stay in the order the descending run left
  // them in.
  ASSERT_EQ(sort({"STATUS", false, false}), SortResult::Sorted);
  EXPECT_EQ(pairs(), (std::vector<std::string>{"5/5", "1/1", "2/2", "6/6"})); // "Rechnung ..." < "unbearbeitet"
}

TEST_F(OrderFileRuns, CancellingLeavesTheFilesAsTheyWere) {
  // Entered as 2, 1, so that a sort which got through would change the main file.
  add("2", 0);
  add("1", 0);
  store.closeAll();
  const auto main = readFile(dir / "Auftrag.ARD");
  progress.cancelAtPoll = 1;
  EXPECT_EQ(sort({"NUMMER"}), SortResult::Cancelled);
  EXPECT_EQ(maintain({}), SortResult::Cancelled);
  EXPECT_EQ(readFile(dir / "Auftrag.ARD"), main);
  EXPECT_FALSE(progress.isOpen);
}

// The first run has one box checked and takes the orders with the Cancelled bit, order 7 despite
// its printed invoice. With all four boxes 2, 4, 8 and the deleted 9 go as well; 3, 5 and 6 carry
// a further bit for invoice, delivery note or stock booking and stay.
TEST_F(OrderFileRuns, MaintenanceRemovesByTheCheckedBoxesAndFreesTheirLineItems) {
  add("1", st::Cancelled, 2);
  add("2", st::CollectiveInvoice);
  add("3", st::CollectiveInvoice | st::InvoicePrinted);
  add("4", st::QuotationPrinted);
  add("5", st::QuotationPrinted | st::DeliveryNotePrinted);
  add("6", st::QuotationPrinted | st::StockBooked);
  add("7", st::InvoicePrinted | st::Cancelled);
  add("8", 0, 0);
  remove(add("9", 0));

  std::vector<RemovedOrder> removed;
  ASSERT_EQ(maintain({false, true, false, false}, &removed), SortResult::Sorted);
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0].number, "1");
  EXPECT_EQ(removed[1].number, "7");
  EXPECT_EQ(pairs(), (std::vector<std::string>{"2/2", "3/3", "4/4", "5/5", "6/6", "8/8", cp1252("**gelöscht**/9")}));
  // The cancelled orders' three line items are free for reuse.
  RecordStore check(dir.text(), desktop);
  RecordFile& positions = check.open(RecordFileId::LineItems);
  Record item(layout::lineItem);
  int free = 0;
  for (std::int64_t n = 0; n < positions.count(); ++n) {
    positions.read(n, item.bytes());
    // ARTIKEL -1 marks a free record; orders 1 and 7 had two lines and one, which makes 3.
    free += item.integer("ARTIKEL") == -1;
  }
  EXPECT_EQ(free, 3);
  check.closeAll();

  ASSERT_EQ(maintain({true, true, true, true}, &removed), SortResult::Sorted);
  EXPECT_EQ(pairs(), (std::vector<std::string>{"3/3", "5/5", "6/6"}));
}

// The process dies at any step: the next program finds the old pair or the new one, the
// line items freed or still in place, never one file of each.
TEST_F(OrderFileRuns, MaintenanceKilledAtEachStepLosesNothing) {
  add("1", st::Cancelled, 2);
  add("2", 0);
  add("3", st::Cancelled);
  store.closeAll();
  const char* names[] = {"Auftrag.ARD", "Auftrag2.ARD", "Positionen.ARD"};
  std::map<std::string, std::string> before;
  for (const char* name : names) before[name] = readFile(dir / name);
  const auto pairsBefore = pairs();

  // A complete run counts the steps and gives the expected end state. The old and the new pair
  // must differ, or the checks below could not tell them apart.
  int steps = 0;
  hook = [&](std::string_view) { ++steps; };
  ASSERT_EQ(maintain({}), SortResult::Sorted);
  const auto pairsAfter = pairs();
  const auto linesAfter = readFile(dir / "Positionen.ARD");
  ASSERT_NE(pairsAfter, pairsBefore);

  for (int crashAt = 1; crashAt <= steps; ++crashAt) {
    for (const auto& [name, bytes] : before) testing::writeFile(dir / name, bytes);
    const pid_t child = ::fork();
    if (child == 0) {
      int step = 0;
      hook = [&](std::string_view) {
        // _exit runs no destructors and flushes no buffers, so the child stops as abruptly as a
        // killed program.
        if (++step == crashAt) ::_exit(9);
      };
      maintain({});
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // pairs() opens a new store, as the next program would. The line items and the journal are
    // looked at after that, when an interrupted replacement has to be settled.
    const auto now = pairs();
    EXPECT_TRUE(now == pairsBefore || now == pairsAfter) << "crash at " << crashAt;
    const auto lines = readFile(dir / "Positionen.ARD");
    // Freed lines are accepted with the new pair alone: old orders would still point at records
    // that the next order may take.
    EXPECT_TRUE(lines == before["Positionen.ARD"] || (now == pairsAfter && lines == linesAfter))
        << "crash at " << crashAt;
    EXPECT_FALSE(std::filesystem::exists(dir / "ERSETZEN.JNL"));
  }
}

} // namespace
} // namespace bilvano
