/*
 * Checks the {LISTE.n ...} block, which repeats its template for each record number in a print
 * list file, n rows to a page. A test stores customers or orders, writes their numbers with
 * printList(), and then fills a small form, mostly as text through passes(), which returns one
 * string per page pass. The list file must be written before the fill, which reads it from the
 * same temporary directory. One test prints to a recording device instead, to count pages and
 * check the sums.
 */
#include "forms/list_block.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/cp1252.h"
#include "forms/list_print.h"
#include "orders/order_status.h"
#include "store/list_file.h"
#include "support/order_files.h"
#include "support/record_builders.h"
#include "support/recording_print_device.h"
#include "support/scripted_progress.h"

namespace bilvano {
namespace {

using testing::OrderFiles;

class ListBlockTest : public ::testing::Test {
protected:
  ListPrintServices services() {
    return {files.store, files.settings, files.clock, files.desktop, files.dir.text(), files.dir.text()};
  }

  void printList(PrintListKind kind, const std::vector<std::int64_t>& records) {
    writePrintList(files.dir / "DruckLst.TMP", kind, records);
  }

  // The form filled as text; each page pass ends with "<<" so the passes can be counted.
  std::vector<std::string> passes(const std::string& form, int copies = 1) {
    testing::writeFile(files.dir / "Liste.FOR", form + "<<");
    std::ostringstream out;
    PrintJob job;
    fillListText(services(), FillMode::Text, out, (files.dir / "Liste.FOR").string(), copies, job);
    std::vector<std::string> result;
    std::string text = out.str();
    // Dropping four characters removes the marker and the line end that the fill writes after each
    // pass. At the end of the text erase() simply takes what is left.
    for (std::size_t at; (at = text.find("<<")) != std::string::npos; text.erase(0, at + 4))
      result.push_back(text.substr(0, at));
    return result;
  }

  std::vector<std::int64_t> customers(int count) {
    std::vector<std::int64_t> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(files.addCustomer("Kunde" + std::to_string(i + 1)));
    return numbers;
  }

  OrderFiles files;
};

// The last page holds entries 11 and 12 and three empty rows, so "Fuss" stays on the same line of
// every page.
TEST_F(ListBlockTest, TwelveEntriesAtFiveRowsGiveFiveFiveAndTwoPaddedRows) {
  printList(PrintListKind::Customers, customers(12));
  // The list restarts at its placeholder on every further pass of text output.
  const auto pages = passes("Kopf\r\n{LISTE.5 [POS3]|[KUNDEN.NAME]}\r\nFuss");
  ASSERT_EQ(pages.size(), 3u);
  // Each row is the template after the number, its leading blank included.
  EXPECT_EQ(pages[0], "Kopf\r\n 1  |Kunde1\r\n 2  |Kunde2\r\n 3  |Kunde3\r\n 4  |Kunde4\r\n 5  |Kunde5\r\nFuss");
  EXPECT_EQ(pages[2], " 11 |Kunde11\r\n 12 |Kunde12\r\n\r\n\r\n\r\nFuss");
}

// An export's "Abbruch" ends the list after the row being made; what was written stays.
TEST_F(ListBlockTest, AnExportCancelledInItsProgressWindowEndsAfterTheCurrentRow) {
  printList(PrintListKind::Customers, customers(12));
  testing::writeFile(files.dir / "Liste.FOR", "{LISTE.5 [KUNDEN.NAME]}<<");
  testing::ScriptedProgress progress;
  progress.cancelAtPoll = 6; // asked before the 7th entry
  std::ostringstream out;
  PrintJob job;
  fillListText(services(), FillMode::Text, out, (files.dir / "Liste.FOR").string(), 1, job, &progress);
  EXPECT_TRUE(job.cancelled);
  // The 7th row is still written, then its page is padded to five rows and no third page follows.
  // The text is compared whole, so the first page's marker and line end remain in it.
  EXPECT_EQ(out.str().substr(0, out.str().rfind("<<")),
            " Kunde1\r\n Kunde2\r\n Kunde3\r\n Kunde4\r\n Kunde5<<\r\n Kunde6\r\n Kunde7\r\n\r\n\r\n");
}

TEST_F(ListBlockTest, RowCountsAndPositionCells) {
  printList(PrintListKind::Customers, customers(12));
  // n = 0: every entry in one block, unpadded.
  EXPECT_EQ(passes("{LISTE.0 [POS1]}").size(), 1u);
  EXPECT_EQ(passes("{LISTE.0 [POS1]}")[0].substr(0, 22), " 1\r\n 2\r\n 3\r\n 4\r\n 5\r\n 6");
  // Width 3 on the 12th entry: "12 "; width 1: "1".
  EXPECT_TRUE(passes("{LISTE.0 <[POS3]>}")[0].ends_with("<12 >"));
  EXPECT_TRUE(passes("{LISTE.0 <[POS1]>}")[0].ends_with("<1>"));
  // Widths beyond 150 are taken as 150.
  EXPECT_EQ(passes("{LISTE.1 [POS999]}")[0].size(), 1u + 150u);
  // A negative row count lists nothing and ends the print.
  EXPECT_EQ(passes("{LISTE.-3 [KUNDEN.NAME]}"), (std::vector<std::string>{""}));
  // A template without any cell repeats once per entry.
  std::string twelve = " x";
  for (int i = 1; i < 12; ++i) twelve += "\r\n x";
  EXPECT_EQ(passes("{LISTE.0 x}")[0], twelve);
}

TEST_F(ListBlockTest, ACustomerWithoutSupplementaryDataShowsDiscountZeroNotThePreviousRows) {
  files.addCustomer("Mit", false, 2, 15);
  files.addCustomer("Ohne");
  files.addCustomer("Auch", false, 3, 7);
  files.addCustomer("Wieder ohne");
  // Customers with and without a discount alternate, so a value left in the buffer from the row
  // before would show up as 15 or 7 in place of 0.
  printList(PrintListKind::Customers, {0, 1, 2, 3});
  EXPECT_EQ(passes("{LISTE.0 [KUNDEN.NAME]=[KUNDEN.RABATT]}")[0], " Mit=15\r\n Ohne=0\r\n Auch=7\r\n Wieder ohne=0");
}

TEST_F(ListBlockTest, ADeletedRecordShowsAsDeletedWithBlankColumnsAndAddsNothing) {
  const auto c = files.addCustomer("Huber");
  const auto a = testing::appendOrder(files.store, c, "11", {{-1, 1, 0}});
  const auto b = testing::appendOrder(files.store, c, "12", {{-1, 1, 0}});
  for (auto [n, open, paid] : {std::tuple{a, 10.0, 5.0}, std::tuple{b, 20.0, 1.0}}) {
    Record order = files.storedOrder(n);
    order.setNumber("OFFEN", open);
    order.setNumber("BEGLICHEN", paid);
    if (n == b) order.markDeleted();
    files.store.open(RecordFileId::OrderMain).write(n, order.bytes());
  }
  // Record 99 does not exist and is shown just like the deleted order. That order still holds
  // 20.00 and 1.00 in the store, but the sums stay at 10.00 and 5.00.
  printList(PrintListKind::Orders, {a, b, 99});
  const auto text = passes("{LISTE.0 [AUFTRAG.NUMMER]|[KUNDEN.NAME]|[AUFTRAG.OFFEN]}\r\n{AUFOFFEN}/{AUFBEGLICHEN}")[0];
  EXPECT_EQ(text, cp1252(" 11|Huber|10.00\r\n **gelöscht**||0.00\r\n **gelöscht**||0.00\r\n10.00/5.00"));
}

TEST_F(ListBlockTest, OrderSumsOverTheListAndOverThePage) {
  const auto c = files.addCustomer("Huber");
  std::vector<std::int64_t> orders;
  for (int i = 0; i < 3; ++i) {
    const auto n = testing::appendOrder(files.store, c, std::to_string(i), {{-1, 1, 0}});
    Record order = files.storedOrder(n);
    order.setNumber("OFFEN", 10.0 * (i + 1));
    files.store.open(RecordFileId::OrderMain).write(n, order.bytes());
    orders.push_back(n);
  }
  printList(PrintListKind::Orders, orders);
  RecordingPrintDevice device;
  PrintJob job;
  // AUFLISTEOFFEN covers one page and AUFOFFEN runs on through the list. With open amounts of 10,
  // 20 and 30, page one shows 10 + 20 = 30 for both, and page two shows 30 and 60.
  testing::writeFile(files.dir / "Liste.FOR", "{LISTE.2 [AUFTRAG.NUMMER]}\r\n{AUFLISTEOFFEN} {AUFOFFEN}");
  // The fixture's own printList() hides the function of the same name, hence the qualified call.
  ASSERT_TRUE(bilvano::printList(services(), device, (files.dir / "Liste.FOR").string(), 150, job));
  // Three entries at two rows per page: two pages per copy, 99 copies at most.
  EXPECT_EQ(device.pagesEjected(), 2 * 99);
  const auto texts = device.logText();
  EXPECT_NE(texts.find("30.00 30.00"), std::string::npos) << texts;
  EXPECT_NE(texts.find("30.00 60.00"), std::string::npos) << texts;
}

TEST_F(ListBlockTest, AnAmountTooWideForItsColumnWidensIt) {
  const auto c = files.addCustomer("Huber");
  const auto n = testing::appendOrder(files.store, c, "7", {{-1, 1, 0}});
  Record order = files.storedOrder(n);
  order.setNumber("OFFEN", 1234567.5);
  files.store.open(RecordFileId::OrderMain).write(n, order.bytes());
  printList(PrintListKind::Orders, {n});
  // An amount is never cut to its width, since the last 8 characters, "34567.50", would read as a
  // different sum. Text is still cut, so "Huber" becomes "ber".
  EXPECT_EQ(passes("{LISTE.0 [AUFTRAG.OFFEN.-8]|[KUNDEN.NAME.-3]|}")[0], " 1234567.50|ber|");
}

TEST_F(ListBlockTest, AMissingPrintListPrintsTheFormOnceWithAnEmptyBlock) {
  // With no list there are no padding rows either, so the text around the block closes up.
  EXPECT_EQ(passes("a{LISTE.5 [POS2]}b"), (std::vector<std::string>{"ab"}));
}

} // namespace
} // namespace bilvano
