// The order lists of bilvano-cli: list orders and order-list with the period lists, on a
// real directory whose orders were entered with add order and then invoiced and closed.
#include <gtest/gtest.h>

#include "e2e/cli_runner.h"
#include "orders/order_status.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"
#include "store/record_store.h"

namespace bilvano {
namespace {

using testing::cli;
using testing::cliOutput;
using testing::contains;
using testing::TempDir;

// Gives order n its state as printing and booking would have left it.
void setState(const TempDir& dir, std::int64_t n, std::uint16_t status, const char* entered, const char* processed) {
  // The state is written straight into the record file, so a test gets orders dated March and
  // April without having to print or close them.
  testing::ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);
  RecordFile& orders = store.open(RecordFileId::OrderMain);
  Record order(layout::order);
  // The whole record is read first, so that writing it back keeps the fields that are not set
  // here.
  orders.read(n, order.bytes());
  order.setInteger("STATUS", status);
  order.setText("DATUM", entered);
  order.setText("BEARDATUM", processed);
  orders.write(n, order.bytes());
  // The store lets go of the files before the next command works on the same directory.
  store.closeAll();
}

// Three orders of Huber: 11 invoiced in March, 12 invoiced in March and closed in April,
// 13 not invoiced.
void company(const TempDir& dir) {
  // Records count from 0, so Huber is customer 0, Leer customer 1 and Ordner article 0. Leer gets
  // no order, which the test of a customer without orders relies on.
  cliOutput(dir, {"add", "customer", "NAME=Huber", "ORT=Bonn"});
  cliOutput(dir, {"add", "customer", "NAME=Leer"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Ordner", "VK=11,90"});
  // The orders become records 0, 1 and 2 in this sequence, and setState addresses them by these
  // numbers. Item 0:2 is two of article 0, so an order comes to 2 x 11.90 = 23.80.
  for (const char* number : {"NUMMER=11", "NUMMER=12", "NUMMER=13"})
    cliOutput(dir, {"add", "order", "--customer", "0", number, "--item", "0:2"});
  namespace st = orderstatus;
  setState(dir, 0, st::InvoicePrinted, "10.03.2026", "10.03.2026");
  // Entry in March and booking in April differ on purpose: a list that went by the wrong one of
  // the two dates would show order 12 in the wrong month.
  setState(dir, 1, st::InvoicePrinted | st::Closed, "12.03.2026", "02.04.2026");
}

// Takes the first column of the lines after the two heading lines. Cutting at the first blank or
// bar works for padded columns and for true-length ones; a listing without order lines gives an
// empty vector.
std::vector<std::string> orderNumbers(const std::string& listing) {
  std::vector<std::string> numbers;
  std::istringstream lines(listing);
  std::string line;
  std::getline(lines, line); // header
  std::getline(lines, line); // rule
  while (std::getline(lines, line)) numbers.push_back(line.substr(0, line.find_first_of(" |")));
  return numbers;
}

TEST(OrderListCli, PeriodListsSelectByEntryAndBookingDate) {
  TempDir dir;
  company(dir);
  using V = std::vector<std::string>;
  // The date names some day of the wanted period, not its start. The journal goes by the entry
  // date, so order 12 counts for March although it was closed in April.
  EXPECT_EQ(orderNumbers(cliOutput(dir, {"order-list", "journal", "--period", "month", "--date", "01.03.2026"})), (V{"11", "12"}));
  // Order 12 drops out because of its Closed bit, order 13 because it was not invoiced.
  EXPECT_EQ(orderNumbers(cliOutput(dir, {"order-list", "open", "--period", "month", "--date", "01.03.2026"})), (V{"11"}));
  // Order 12 is found by its booking date, 02.04.2026; its entry date in March would not match
  // April.
  EXPECT_EQ(orderNumbers(cliOutput(dir, {"order-list", "closed", "--period", "month", "--date", "30.04.2026"})), (V{"12"}));
  EXPECT_EQ(orderNumbers(cliOutput(dir, {"order-list", "journal", "--period", "quarter", "--date", "31.03.2026"})),
            (V{"11", "12"}));
  // The list file stays for the window and list orders.
  EXPECT_EQ(orderNumbers(cliOutput(dir, {"list", "orders"})), (V{"11", "12"}));

  // A period without orders is a failure with a message, not an empty list that succeeds.
  const auto none = cli(dir, {"order-list", "journal", "--period", "year", "--date", "01.01.2025"});
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(contains(none.err, "Keine Daten")) << none.err;
}

TEST(OrderListCli, LinesShowStatusAmountsAndCustomerInEveryMode) {
  TempDir dir;
  company(dir);
  // This call also leaves the list that the two list orders calls below show in other modes, so it
  // has to come first and include order 13.
  const auto fixed = cliOutput(dir, {"order-list", "all"});
  EXPECT_TRUE(fixed.starts_with("Auftragsnr. |Status              |Beglichen      |Offen          |")) << fixed;
  EXPECT_TRUE(contains(fixed, "11          |Rechnung gedruckt   |           0.00|          23.80|16.12.2026     |10.03.2026     |")) << fixed;
  EXPECT_TRUE(contains(fixed, "|abgeschlossen       |")) << fixed;
  // Compressed mode still pads its columns, but more tightly: an amount takes 9 characters instead
  // of the 15 in the fixed mode.
  const auto compressed = cliOutput(dir, {"list", "orders", "--mode", "compressed"});
  EXPECT_TRUE(contains(compressed, "13          |unbearbeitet        |     0.00|    23.80|")) << compressed;
  // True length pads nothing. The leading line break in the expected text pins the number to the
  // start of its line, and empty fields show as bars side by side.
  const auto trueLength = cliOutput(dir, {"list", "orders", "--mode", "true"});
  EXPECT_TRUE(contains(trueLength, "\n13|unbearbeitet|0.00|23.80|")) << trueLength;
  EXPECT_TRUE(contains(trueLength, "|Huber||||Bonn\n")) << trueLength;
}

TEST(OrderListCli, ACustomersOrdersAndTheFamilyLists) {
  TempDir dir;
  company(dir);
  EXPECT_EQ(orderNumbers(cliOutput(dir, {"order-list", "customer", "0"})), (std::vector<std::string>{"11", "12", "13"}));
  // Customer 1 is Leer, who has no orders.
  const auto none = cli(dir, {"order-list", "customer", "1"});
  EXPECT_EQ(none.status, 1);
  // The list of customer 0 was made just before, so this also shows that an empty result leaves no
  // earlier list behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "AufList.TMP"));
  // No subscriptions: nothing to list.
  EXPECT_EQ(cli(dir, {"order-list", "subscriptions"}).status, 1);
  // Subscriptions are a family of their own: the list after this holds 51 and none of the orders
  // 11 to 13.
  cliOutput(dir, {"add", "order", "--family", "subscriptions", "--customer", "0", "NUMMER=51", "--item", "0:1"});
  EXPECT_EQ(orderNumbers(cliOutput(dir, {"order-list", "subscriptions"})), (std::vector<std::string>{"51"}));
  // Status 2 stands for arguments that are refused, status 1 for a valid request that finds
  // nothing. A week is not among the accepted periods, and the list of all orders takes no period.
  EXPECT_EQ(cli(dir, {"order-list", "journal", "--period", "week"}).status, 2);
  EXPECT_EQ(cli(dir, {"order-list", "all", "--period", "year"}).status, 2);
}

} // namespace
} // namespace bilvano

namespace bilvano {
namespace {

// Order 12 is record 1 before the sort and, as the middle one of three, after it too. Cancelling
// keeps it in the list; only the maintenance run takes it out.
TEST(OrderFileCli, SortAndMaintenance) {
  TempDir dir;
  company(dir);
  cliOutput(dir, {"delete", "order", "1", "--cancel"});
  cliOutput(dir, {"sort", "orders", "--key", "NUMMER", "--down"});
  EXPECT_EQ(orderNumbers(cliOutput(dir, {"order-list", "all"})), (std::vector<std::string>{"13", "12", "11"}));
  EXPECT_EQ(cli(dir, {"sort", "orders", "--key", "NAME"}).status, 2);
  EXPECT_EQ(cliOutput(dir, {"order-maintenance", "--remove", "cancelled"}),
            "{\"record\":1,\"number\":\"12\",\"status\":32,\"deleted\":false}\n");
  EXPECT_EQ(orderNumbers(cliOutput(dir, {"order-list", "all"})), (std::vector<std::string>{"13", "11"}));
  EXPECT_EQ(cli(dir, {"order-maintenance", "--remove", "alles"}).status, 2);
}

} // namespace
} // namespace bilvano

namespace bilvano {
namespace {

TEST(ListPrintCli, ListsAndRecordsPrintThroughTheirForms) {
  TempDir dir;
  company(dir);
  // The company starts without forms, and printing reads them from its directory.
  for (const char* form : {"Ku_Lis.FOR", "Auf_Lis.FOR", "Ku_Auf.FOR"})
    std::filesystem::copy_file(std::string(BILVANO_DATA) + "/shipped/" + form, dir / form);
  // The status is asserted, not just expected, because the lines below read the file this command
  // writes.
  const auto list = cli(dir, {"print-list", "customers", "--text", (dir / "k.txt").string()});
  ASSERT_EQ(list.status, 0) << list.err;
  const std::string customers = testing::readFile(dir / "k.txt");
  EXPECT_TRUE(contains(customers, "Kundenliste")) << customers;
  EXPECT_TRUE(contains(customers, "Huber")) << customers;
  EXPECT_TRUE(contains(customers, "Leer")) << customers;

  // The journal prints with the order-list form and sums the listed orders.
  ASSERT_EQ(cli(dir, {"order-list", "journal", "--text", (dir / "j.txt").string()}).status, 0);
  // Orders 11 and 12 make 2 x 23.80 = 47.60; with order 13 the sum would be 71.40.
  const std::string journal = testing::readFile(dir / "j.txt");
  EXPECT_TRUE(contains(journal, "Summe der Liste")) << journal;
  EXPECT_TRUE(contains(journal, "47.60")) << journal;

  const auto labels = cli(dir, {"print-records", "customers", "--label", "--search", "NAME=Huber", "--text",
                                (dir / "a.txt").string()});
  ASSERT_EQ(labels.status, 0) << labels.err;
  // The output ends with the record number of the customer printed. The line break before the 0
  // keeps a number such as 10 from matching.
  EXPECT_TRUE(labels.out.ends_with("\n0\n")) << labels.out;
  EXPECT_TRUE(contains(testing::readFile(dir / "a.txt"), "Bonn"));
  // Without a target such as --text or --printer there is nothing to print to.
  EXPECT_EQ(cli(dir, {"print-records", "customers", "--label", "--all"}).status, 2);
  EXPECT_EQ(cli(dir, {"print-list", "customers", "--form", "Fehlt.FOR", "--text", "x.txt"}).status, 2);
}

// The list verbs print on a printer of the system by its name: one that is not there is
// said before anything is printed. The order labels are one of the kinds of print.
TEST(ListPrintCli, PrinterOutputAndOrderLabels) {
  TempDir dir;
  company(dir);
  for (const char* form : {"Ku_Lis.FOR", "Auf_Lis.FOR", "Ku_Auf.FOR", "Auf_Auf.FOR"})
    std::filesystem::copy_file(std::string(BILVANO_DATA) + "/shipped/" + form, dir / form);
  // The test needs a name that no printer on the machine running it has.
  const std::string printer = "Kein_Drucker_Dieses_Namens";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"print-list", "customers", "--printer", printer},
        std::vector<std::string>{"print-records", "customers", "--label", "--all", "--printer", printer},
        std::vector<std::string>{"order-list", "journal", "--printer", printer}}) {
    const auto result = cli(dir, arguments);
    // The arguments are valid and only the printer is absent, hence status 1 and not 2.
    EXPECT_EQ(result.status, 1) << arguments[0];
    EXPECT_TRUE(contains(result.err, printer)) << arguments[0] << ": " << result.err;
  }
  // One output only.
  EXPECT_EQ(cli(dir, {"print-list", "customers", "--printer", printer, "--text", (dir / "k.txt").string()}).status, 2);
  // Two targets are refused before either is used, so no text file appears.
  EXPECT_FALSE(std::filesystem::exists(dir / "k.txt"));

  // The value of --png is a prefix: the page number and the extension are added, which turns
  // etikett into etikett-1.png.
  const auto label = cli(dir, {"print", "order-label", "--order", "0", "--png", (dir / "etikett").string()});
  ASSERT_EQ(label.status, 0) << label.err;
  EXPECT_TRUE(contains(label.out, "etikett-1.png")) << label.out;
  EXPECT_TRUE(contains(label.out, "\"NUMMER\":\"11\"")) << label.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "etikett-1.png"));
}

} // namespace
} // namespace bilvano
