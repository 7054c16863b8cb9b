// The status verbs of bilvano-cli: pay, close, unpay, cancel, status and
// collective-invoice, on a real directory.
#include <gtest/gtest.h>

#include "e2e/cli_runner.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::cli;
using testing::cliOutput;
using testing::contains;
using testing::TempDir;

// Huber and Meier; "Schraube" (100 in stock) at 10.00 and the kit "Satz" (10 in stock)
// at 20.00 holding 2 Schrauben. Order 0: Huber, 3 Satz (60.00).
void company(const TempDir& dir) {
  // Records are numbered from 0 in the order they are added, so Schraube is article 0 and Satz
  // article 1. "--part 0:2" and "--item 1:3" give an article's record number and a quantity;
  // moving these lines would change what the kit and the order hold.
  cliOutput(dir, {"add", "customer", "NAME=Huber"});
  cliOutput(dir, {"add", "customer", "NAME=Meier"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Schraube", "VK=10", "LAGERARTIKEL=J", "LAGER.BESTAND=100"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Satz", "VK=20", "LAGERARTIKEL=J", "LAGER.BESTAND=10", "--part", "0:2"});
  cliOutput(dir, {"add", "order", "--customer", "0", "--item", "1:3"});
}

// Collects the BESTAND values in record order with a blank after each, so the two articles give
// for example "94 7 ".
std::string stockOnHand(const TempDir& dir) {
  std::string amounts;
  const std::string records = cliOutput(dir, {"records", "stock"});
  // The search text with its quotes and colon is 10 characters long; the number follows directly
  // and runs to the next comma. ++at steps past the hit, without which the same one would be found
  // forever.
  for (std::size_t at = 0; (at = records.find("\"BESTAND\":", at)) != std::string::npos; ++at)
    amounts += records.substr(at + 10, records.find(',', at) - at - 10) + " ";
  return amounts;
}

// The comma in the search text keeps record 1 from matching record 10. UMSATZ is a quoted string,
// so the 10 characters skipped include its opening quote and the value ends at the next quote.
std::string turnoverOf(const TempDir& dir, int customer) {
  const std::string records = cliOutput(dir, {"records", "customers"});
  std::size_t at = records.find("{\"record\":" + std::to_string(customer) + ",");
  at = records.find("\"UMSATZ\":\"", at) + 10;
  return records.substr(at, records.find('"', at) - at);
}

// The steps build on each other in one directory. STATUS is the sum of the powers of two listed in
// bits: 193 is 1 + 64 + 128 for bits 0, 6 and 7, closing adds bit 1 for 195, and cancelling leaves
// bit 5 alone, 32.
TEST(StatusCli, InvoicedByTheStatusEditorBookedPaidAndCancelled) {
  TempDir dir;
  company(dir);
  // Without --yes message 58 gets "Nein": nothing changes, exit 1.
  const auto declined = cli(dir, {"status", "0", "--check", "7"});
  EXPECT_EQ(declined.status, 1);
  EXPECT_TRUE(contains(declined.err, "Sie haben den Status")) << declined.err;
  EXPECT_TRUE(contains(declined.out, "\"STATUS\":0,")) << declined.out;

  // The invoice checked: the kit sold 3 times takes 6 of its component, the turnover rises.
  EXPECT_EQ(cliOutput(dir, {"status", "0", "--check", "7", "--date", "15.12.2026", "--yes"}),
            "{\"record\":0,\"NUMMER\":\"1\",\"STATUS\":193,\"bits\":[0,6,7],\"name\":\"Rechnung gedruckt\","
            "\"BEARDATUM\":\"15.12.2026\",\"OFFEN\":60,\"BEGLICHEN\":0,\"payable\":60}\n");
  // 100 - 3 * 2 = 94 Schrauben and 10 - 3 = 7 Satz: the kit is booked as well as its component.
  EXPECT_EQ(stockOnHand(dir), "94 7 ");
  EXPECT_EQ(turnoverOf(dir, 0), "60.00");

  // 40.00 of 60.00 paid: 20 open, closed.
  EXPECT_EQ(cliOutput(dir, {"pay", "0", "40,00", "--date", "17.12.2026"}),
            "{\"record\":0,\"NUMMER\":\"1\",\"STATUS\":195,\"bits\":[0,1,6,7],\"name\":\"abgeschlossen\","
            "\"BEARDATUM\":\"17.12.2026\",\"OFFEN\":20,\"BEGLICHEN\":40,\"payable\":60}\n");
  // Undone (dated today, the date a run starts with): open again, nothing paid; closed
  // with the preset amount.
  EXPECT_TRUE(contains(cliOutput(dir, {"unpay", "0"}), "\"STATUS\":193,\"bits\":[0,6,7],\"name\":\"Rechnung gedruckt\","
                                                 "\"BEARDATUM\":\"16.12.2026\",\"OFFEN\":60,\"BEGLICHEN\":0"));
  EXPECT_TRUE(contains(cliOutput(dir, {"close", "0", "--date", "18.12.2026"}), "\"OFFEN\":0,\"BEGLICHEN\":60"));

  // Cancelling asks message 41; with --yes stock and turnover go back, only "storniert" stays.
  EXPECT_EQ(cli(dir, {"cancel", "0"}).status, 1);
  // The declined cancel must leave the stock booked; the confirmed one then puts back 6 and 3.
  EXPECT_EQ(stockOnHand(dir), "94 7 ");
  EXPECT_EQ(cliOutput(dir, {"cancel", "0", "--yes"}),
            "{\"record\":0,\"NUMMER\":\"1\",\"STATUS\":32,\"bits\":[5],\"name\":\"storniert\","
            "\"BEARDATUM\":\"16.12.2026\",\"OFFEN\":0,\"BEGLICHEN\":60,\"payable\":60}\n");
  EXPECT_EQ(stockOnHand(dir), "100 10 ");
  EXPECT_EQ(turnoverOf(dir, 0), "0.00");
}

TEST(StatusCli, BadInputGetsAGermanMessageAndChangesNothing) {
  TempDir dir;
  company(dir);
  const auto notPrinted = cli(dir, {"pay", "0", "10"});
  EXPECT_EQ(notPrinted.status, 1);
  EXPECT_TRUE(contains(notPrinted.err, "Der Auftrag kann nicht gebucht werden")) << notPrinted.err;
  // With the invoice checked the order can be booked, so the cases below fail through their own
  // input and not through the order's state.
  cliOutput(dir, {"status", "0", "--check", "7", "--yes"});
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  };
  // Exit 2 stands for arguments that are not accepted, while the well-formed payment above,
  // refused because of the order's state, gave 1.
  const Case cases[] = {
      {{"pay", "0", "-5"}, 2, "kann nicht negativ sein"},
      {{"pay", "0", "zehn"}, 2, "muss eine Zahl stehen"},
      {{"pay", "0", "10", "--date", "99.99.9999"}, 2, "kein gültiges Datum"},
      {{"pay", "0", "10", "--date", "31.02.2027"}, 2, "kein gültiges Datum"},
      {{"status", "0", "--date", "31.02.2027"}, 2, "kein gültiges Datum"},
      {{"status", "0", "--check", "6"}, 2, "kein Kästchen \"6\""},
      {{"pay", "0"}, 2, "erwartet den gezahlten Betrag"},
      {{"pay", "1", "10"}, 2, "Den Auftrag 1 gibt es nicht"},
      {{"cancel", "-1"}, 2, "Satznummer eines Auftrags"},
      {{"collective-invoice", "7"}, 2, "Den Kunden 7 gibt es nicht"},
      {{"collective-invoice"}, 2, "oder --all"},
  };
  for (const Case& c : cases) {
    const auto result = cli(dir, c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments[0] << " " << result.err;
    EXPECT_TRUE(contains(result.err, c.says)) << result.err;
  }
  // The payment after this check is larger than the 60.00 due: OFFEN stops at 0 instead of going
  // negative, and BEGLICHEN keeps the full 1234.5.
  EXPECT_TRUE(contains(cliOutput(dir, {"records", "orders"}), "\"OFFEN\":60,\"BEGLICHEN\":0"));
  // A grouping point before the decimal comma is read as every amount input reads it.
  EXPECT_TRUE(contains(cliOutput(dir, {"pay", "0", "1.234,50"}), "\"OFFEN\":0,\"BEGLICHEN\":1234.5"));
}

TEST(StatusCli, CollectiveInvoicesOfDeliveryNotes) {
  TempDir dir;
  company(dir);
  cliOutput(dir, {"add", "order", "--customer", "0", "--item", "0:2"});
  cliOutput(dir, {"add", "order", "--customer", "0", "--item", "0:3"});
  cliOutput(dir, {"add", "order", "--customer", "1", "--item", "0:1"});
  // Box 13 books the goods out: 2 + 3 + 1 Schrauben leave 94 of 100. Order 0 is not touched, so
  // Satz stays at 10.
  for (const char* n : {"1", "2", "3"}) cliOutput(dir, {"status", n, "--check", "13", "--yes"});
  EXPECT_EQ(stockOnHand(dir), "94 10 ");

  // A customer number and --all exclude each other.
  const auto nothing = cli(dir, {"collective-invoice", "1", "--all"});
  EXPECT_EQ(nothing.status, 2);
  // The command prints the record number of the new order, 4 after orders 0 to 3.
  EXPECT_EQ(cliOutput(dir, {"collective-invoice", "0"}), "4\n");
  const auto orders = cliOutput(dir, {"records", "orders"});
  EXPECT_TRUE(contains(orders, "\"VERSANDART\":\"per Lieferschein\"")) << orders;
  // The 2 and 3 Schrauben of the customer's two delivery notes become one line of 5 at 10, hence
  // 50.
  const auto totals = cliOutput(dir, {"totals", "4"});
  EXPECT_TRUE(contains(totals, "\"payable\":50,")) << totals;
  EXPECT_TRUE(contains(totals, "\"article\":0,\"quantity\":5,\"price\":10,")) << totals;
  // A delivery note is invoiced once, so a second run for the same customer finds nothing and ends
  // with exit 1.
  const auto again = cli(dir, {"collective-invoice", "0"});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(contains(again.err, "Keine Lieferscheine von diesem Kunden")) << again.err;

  const auto declined = cli(dir, {"collective-invoice", "--all"});
  EXPECT_EQ(declined.status, 1);
  EXPECT_EQ(declined.out, "");
  // Huber's notes are used up, which leaves one invoice to make, the one for Meier.
  EXPECT_EQ(cliOutput(dir, {"collective-invoice", "--all", "--yes"}), "5\n");
  EXPECT_EQ(stockOnHand(dir), "94 10 "); // the delivery notes booked it, once
}

} // namespace
} // namespace bilvano
