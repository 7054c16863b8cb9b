// The stock lists and the employees in bilvano-cli, on a real directory.
#include <gtest/gtest.h>

#include "e2e/cli_runner.h"
#include "masterdata/stock_records.h"
#include "platform/desktop.h"
#include "support/scripted_desktop.h"
#include "support/stock_files.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::cli;
using testing::contains;
using testing::readFile;
using testing::TempDir;

// Three stock articles and a service, one of them deleted, one below its minimum with
// automatic ordering, one with nothing on hand.
void layOutStock(const TempDir& dir) {
  // The records are written directly through a RecordStore, which needs a desktop, instead of
  // through the command line.
  testing::ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);
  testing::StockFiles files(store);
  // Articles 0 to 3 in this order. Article 2 ("300") is below its minimum with automatic ordering,
  // so its deletion is what keeps it off the lists; article 3 ("400") is also below its minimum
  // but is no stock article.
  files.addArticle("100", {.onHand = 3, .minimum = 10, .flags = stockflag::AutomaticOrdering});
  files.addArticle("200", {.onHand = 0, .minimum = 2});
  files.addArticle("300", {.onHand = 1, .minimum = 5, .flags = stockflag::AutomaticOrdering});
  files.addArticle("400", {.onHand = 1, .minimum = 5, .stockArticle = false});
  files.deleteArticleOnly(2);
  // Closes the files before the commands under test open the same directory.
  store.closeAll();
}

TEST(StockCli, ListsPrintAsTheStockListAndWriteTheWorkingList) {
  TempDir dir;
  layOutStock(dir);
  const auto minimum = cli(dir, {"stock-list", "minimum", "--mode", "true"});
  ASSERT_EQ(minimum.status, 0) << minimum.err;
  EXPECT_EQ(minimum.out, "Lagernummer|Bestand|Mindestbestand|1.Lagerort|2.Lagerort|Artikelnummer|Warengruppe|"
                         "1.Bezeichnung|2.Bezeichnung|3.Bezeichnung|4.Bezeichnung|Einheit|EK|1.VK|2.VK|3.VK\n" +
                             std::string(111, '-') +
                             "\n1|3.00|10.00|||100||100||||||||\n2|0.00|2.00|||200||200||||||||\n");
  // The working list holds one record number per line: 0 has 3 of 10 and 1 has 0 of 2.
  EXPECT_EQ(readFile(dir / "ArtList.TMP"), "0\r\n1\r\n");
  // Exactly what "list stock" shows over the same working list.
  EXPECT_EQ(cli(dir, {"list", "stock", "--mode", "true"}).out, minimum.out);

  const auto proposal = cli(dir, {"stock-list", "proposal"});
  ASSERT_EQ(proposal.status, 0);
  // Record 1 is below its minimum too but lacks the automatic ordering flag, so the proposal
  // replaces the two entries with record 0 alone.
  EXPECT_EQ(readFile(dir / "ArtList.TMP"), "0\r\n");
  EXPECT_EQ(proposal.out, cli(dir, {"list", "stock"}).out);
  EXPECT_TRUE(contains(proposal.out, "Lagernummer |Bestand             |Mindestbestand      |"));

  const auto inventory = cli(dir, {"stock-list", "inventory", "--mode", "compressed"});
  // Record 1 has nothing on hand and drops out of the inventory list.
  EXPECT_EQ(readFile(dir / "ArtList.TMP"), "0\r\n");
  EXPECT_EQ(inventory.out, cli(dir, {"list", "stock", "--mode", "compressed"}).out);
}

TEST(StockCli, AnEmptyListSaysSoAndLeavesNoStaleSelection) {
  TempDir dir;
  layOutStock(dir);
  // This first proposal leaves record 0 in ArtList.TMP, the entry that must not survive the empty
  // run below.
  ASSERT_EQ(cli(dir, {"stock-list", "proposal"}).status, 0);
  ASSERT_EQ(cli(dir, {"settings"}).status, 0);
  // The goods of the proposal arrive: nothing is left to order.
  {
    // 30 on hand against a minimum of 10, with the ordering flag kept, so the quantity alone takes
    // record 0 off the proposal. The block closes the store before the next command runs.
    testing::ScriptedDesktop desktop;
    RecordStore store(dir.text(), desktop);
    testing::StockFiles(store).setStock(0, 30, 10, stockflag::AutomaticOrdering);
  }
  const auto empty = cli(dir, {"stock-list", "proposal"});
  // An empty list ends with exit 1 and a message; an unknown list name or mode, further down,
  // gives 2.
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_TRUE(contains(empty.err, "Keine Daten für die Liste\n           vorhanden !")) << empty.err;
  EXPECT_EQ(readFile(dir / "ArtList.TMP"), "");

  EXPECT_EQ(cli(dir, {"stock-list", "everything"}).status, 2);
  EXPECT_EQ(cli(dir, {"stock-list", "minimum", "--mode", "wide"}).status, 2);
  // The stock-keeping mode is a setting.
  EXPECT_TRUE(contains(cli(dir, {"settings", "--set", "byte.7=1"}).out, "byte.7=1\n"));
}

// The command prints the new record's number. NUMMER=7 shows up both as the number PERSONALNR and
// as the text NUMMER, and the rate typed as "2,5" is stored as "2.50".
TEST(StockCli, AddEmployeeTypesIntoANewEmployeeForm) {
  TempDir dir;
  const auto first = cli(dir, {"add", "employee", "NUMMER=7", "NAME1=Krause", "NAME2=Jana", "PROVISIONSSATZ=2,5",
                               "MITARBEITERFLAGS=1", "ORT=Köln"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "0\n");
  EXPECT_EQ(cli(dir, {"add", "employee", "NAME1=Berger"}).out, "1\n");
  const auto records = cli(dir, {"records", "employees"}).out;
  EXPECT_TRUE(contains(records, "{\"record\":0,\"PERSONALNR\":7,\"NUMMER\":\"7\"")) << records;
  EXPECT_TRUE(contains(records, "\"ORT\":\"Köln\""));
  EXPECT_TRUE(contains(records, "\"MITARBEITERFLAGS\":1,"));
  EXPECT_TRUE(contains(records, "\"PROVISIONSSATZ\":\"2.50\""));
  EXPECT_TRUE(contains(records, "{\"record\":1,\"PERSONALNR\":2,\"NUMMER\":\"2\"")); // record count + 1

  // 2147483648 is one more than a signed 32-bit integer can hold.
  for (const char* bad : {"NUMMER=-1", "NUMMER=2147483648", "NUMMER=abc", "PROVISIONSSATZ=viel", "GEHALT=1",
                          "PLZ=1234567890", "MITARBEITERFLAGS=2"}) {
    // Names the argument in a failure message, since the checks in this loop share one line.
    SCOPED_TRACE(bad);
    // NAME1=X was not among the refused arguments, so the exit code 2 comes from the second one.
    // The comparison after the loop shows that the valid name was not saved on its own.
    EXPECT_EQ(cli(dir, {"add", "employee", "NAME1=X", bad}).status, 2);
  }
  EXPECT_EQ(cli(dir, {"records", "employees"}).out, records); // nothing written
}

} // namespace
} // namespace bilvano
