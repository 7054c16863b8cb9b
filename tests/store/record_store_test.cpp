/*
 * Exercises the store against real files in a temporary directory, checking file sizes and
 * contents on disk besides what the store reports. Opening a file is more than a lookup: it can
 * create the file, find it under an upper-case name, top up a short extension file or report a
 * torn tail. The order files depend on the family chosen beforehand, and the scan for start
 * numbers runs through the files by way of the same store. Most tests prepare their files before
 * the store opens them, since that is when these steps happen.
 */
#include "store/record_store.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "store/start_numbers.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

// A record of one repeated character makes it easy to see which record was read back, or whether
// an old one was changed.
std::string recordOf(char fill, std::size_t length) { return std::string(length, fill); }

TEST(RecordStore, OpeningAMissingFileCreatesItEmpty) {
  TempDir dir;
  ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);
  RecordFile& customers = store.open(RecordFileId::Customers);
  EXPECT_TRUE(std::filesystem::exists(dir / "Kunden.ARD"));
  EXPECT_EQ(customers.count(), 0);

  customers.write(0, recordOf('A', 542));
  EXPECT_EQ(std::filesystem::file_size(dir / "Kunden.ARD"), 542u);
}

TEST(RecordStore, WritingRecordCountAppendsAndNothingElseGrowsTheFile) {
  TempDir dir;
  ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);
  RecordFile& stock = store.open(RecordFileId::Stock);
  for (int i = 0; i < 3; ++i) stock.write(i, recordOf(static_cast<char>('a' + i), 193));
  // With three records in the file, 3 equals the count, so this write appends. Later, with four
  // records, 6 is refused because 4 and 5 would be left undefined.
  stock.write(3, recordOf('d', 193));
  EXPECT_EQ(stock.count(), 4);
  EXPECT_EQ(std::filesystem::file_size(dir / "Lager.ARD"), 4u * 193);

  stock.write(1, recordOf('x', 193)); // in place
  std::string bytes;
  stock.read(1, bytes);
  EXPECT_EQ(bytes, recordOf('x', 193));
  EXPECT_EQ(stock.count(), 4);

  EXPECT_THROW(stock.write(6, recordOf('z', 193)), Failure); // never leaves a hole
  EXPECT_THROW(stock.read(4, bytes), Failure);               // beyond the last record
}

TEST(RecordStore, FindsFilesCopiedFromAnOldInstallationInUpperCase) {
  TempDir dir;
  testing::writeFile(dir / "KUNDEN.ARD", recordOf('K', 542 * 2));
  ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);
  EXPECT_EQ(store.open(RecordFileId::Customers).count(), 2);
  // No second, empty file may appear beside the old one. The check relies on a file system that
  // tells upper from lower case.
  EXPECT_FALSE(std::filesystem::exists(dir / "Kunden.ARD"));
}

// Ten orders face seven extension records, so records 7, 8 and 9 have to be added to keep both
// files in step by position.
TEST(RecordStore, LaggingExtensionFileIsFilledWithFreshRecords) {
  TempDir dir;
  testing::writeFile(dir / "Auftrag.ARD", recordOf('O', 373 * 10));
  testing::writeFile(dir / "Auftrag2.ARD", recordOf('E', 167 * 7));
  ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);

  RecordFile& extension = store.open(RecordFileId::OrderExtension);
  EXPECT_EQ(extension.count(), 10);
  EXPECT_FALSE(desktop.busy);
  // One change switches the busy state on and the other switches it off again.
  EXPECT_EQ(desktop.busyChanges, 2);

  std::string bytes;
  extension.read(6, bytes);
  EXPECT_EQ(bytes, recordOf('E', 167)); // the old ones stay as they were
  for (int n : {7, 8, 9}) {
    extension.read(n, bytes);
    EXPECT_EQ(bytes, freshOrderExtension().bytes()) << n;
  }
  // A fresh record is not simply zeroed: two of its numbers start at -1.
  Record fresh = freshOrderExtension();
  EXPECT_EQ(fresh.integer("MITARBEITER"), -1);
  EXPECT_EQ(fresh.integer("TURNUS"), -1);
  EXPECT_EQ(fresh.integer("RESERVE165"), 0);
  EXPECT_EQ(fresh.text("ZUSATZ"), "");
}

TEST(RecordStore, OrderFamilyChoosesThePair) {
  TempDir dir;
  ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);
  store.setOrderFamily(OrderFamily::Purchases);
  // Opening the main file creates its extension as well.
  store.open(RecordFileId::OrderMain);
  EXPECT_TRUE(std::filesystem::exists(dir / "Bestell.ARD"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Bestell2.ARD"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Auftrag.ARD"));
  // Changing the family closes the open order file, so the same id then leads to another file on
  // disk.
  store.setOrderFamily(OrderFamily::Subscriptions);
  EXPECT_FALSE(store.isOpen(RecordFileId::OrderMain));
  store.open(RecordFileId::OrderExtension);
  EXPECT_TRUE(std::filesystem::exists(dir / "Abo2.ARD"));
}

TEST(RecordStore, IncompleteTailIsReportedNotRead) {
  TempDir dir;
  // 1101 bytes are two whole records of 542 and a rest of 17.
  testing::writeFile(dir / "Kunden.ARD", recordOf('K', 542 * 2 + 17));
  ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);
  RecordFile& customers = store.open(RecordFileId::Customers);
  EXPECT_EQ(customers.count(), 2);
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_NE(desktop.shownUtf8()[0].find("Kunden.ARD endet mit 17 Bytes"), std::string::npos);
  // The file is not touched by opening it.
  EXPECT_EQ(std::filesystem::file_size(dir / "Kunden.ARD"), 542u * 2 + 17);
  // A new record takes the place of the torn tail.
  customers.write(2, recordOf('N', 542));
  EXPECT_EQ(std::filesystem::file_size(dir / "Kunden.ARD"), 542u * 3);
}

TEST(StartNumbers, AreRecordCountPlusOneAndCreateTheFiles) {
  TempDir dir;
  testing::writeFile(dir / "Kunden.ARD", recordOf('K', 542 * 4));
  testing::writeFile(dir / "Abo.ARD", recordOf('A', 373 * 2));
  ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);
  // Four customers give 5 and two subscriptions give 3. Files that did not exist are created empty
  // and give 1.
  const StartNumbers numbers = scanStartNumbers(store);
  EXPECT_EQ(numbers.customer, 5);
  EXPECT_EQ(numbers.article, 1);
  EXPECT_EQ(numbers.stock, 1);
  EXPECT_EQ(numbers.order, 1);
  EXPECT_EQ(numbers.subscription, 3);
  EXPECT_EQ(numbers.purchase, 1);
  EXPECT_EQ(std::filesystem::file_size(dir / "Abo2.ARD"), 167u * 2); // repaired on the way
  // The scan must leave these files closed, including the order file whose name depends on the
  // family.
  for (RecordFileId id : {RecordFileId::Customers, RecordFileId::OrderMain})
    EXPECT_FALSE(store.isOpen(id));
}

} // namespace
} // namespace bilvano
