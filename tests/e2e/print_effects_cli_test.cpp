// What bilvano-cli print does to the orders it prints: the status word, the stock and the
// customer's turnover, exactly once, and nothing for a print that did not come out.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/cli_runner.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::cli;
using testing::cliOutput;
using testing::contains;
using testing::TempDir;

// Huber; "Schraube" (100 in stock) at 10.00 and the kit "Satz" (10 in stock) at 20.00
// holding 2 Schrauben. Order 0: Huber, 3 Satz (60.00). The shipped invoice and delivery
// note.
void company(const TempDir& dir) {
  for (const char* file : {"Rechnung.FOR", "Liefersc.FOR", "LOGO.BMP"})
    std::filesystem::copy_file(std::filesystem::path(BILVANO_DATA "/shipped") / file, dir / file);
  cliOutput(dir, {"add", "customer", "NAME=Huber"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Schraube", "VK=10", "LAGERARTIKEL=J", "LAGER.BESTAND=100"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Satz", "VK=20", "LAGERARTIKEL=J", "LAGER.BESTAND=10", "--part", "0:2"});
  cliOutput(dir, {"add", "order", "--customer", "0", "--item", "1:3"});
}

std::string stockOnHand(const TempDir& dir) {
  std::string amounts;
  const std::string records = cliOutput(dir, {"records", "stock"});
  for (std::size_t at = 0; (at = records.find("\"BESTAND\":", at)) != std::string::npos; ++at)
    amounts += records.substr(at + 10, records.find(',', at) - at - 10) + " ";
  return amounts;
}

std::string turnoverOf(const TempDir& dir) {
  const std::string records = cliOutput(dir, {"records", "customers"});
  const std::size_t at = records.find("\"UMSATZ\":\"") + 10;
  return records.substr(at, records.find('"', at) - at);
}

std::string printed(const TempDir& dir, const char* kind) {
  return cliOutput(dir, {"print", kind, "--order", "0", "--copies", "1", "--pdf", (dir / "beleg.pdf").string()});
}

TEST(PrintEffectsCli, AnInvoicePrintedTwiceBooksStockAndTurnoverOnce) {
  TempDir dir;
  company(dir);
  const std::string pdf = (dir / "beleg.pdf").string() + "\n";
  EXPECT_EQ(printed(dir, "invoice"), pdf + R"({"record":0,"NUMMER":"1","STATUS":193,"name":"Rechnung gedruckt"})" "\n");
  EXPECT_EQ(stockOnHand(dir), "94 7 "); // the kit sold 3 times takes 6 of its component
  EXPECT_EQ(turnoverOf(dir), "60.00");
  EXPECT_EQ(printed(dir, "invoice"), pdf + R"({"record":0,"NUMMER":"1","STATUS":193,"name":"Rechnung gedruckt"})" "\n");
  EXPECT_EQ(stockOnHand(dir), "94 7 ");
  EXPECT_EQ(turnoverOf(dir), "60.00");
}

TEST(PrintEffectsCli, ADeliveryNoteThenTheInvoiceBookTheStockOnce) {
  TempDir dir;
  company(dir);
  EXPECT_TRUE(contains(printed(dir, "delivery-note"), R"("name":"Lieferschein gedruckt"})"));
  EXPECT_EQ(stockOnHand(dir), "94 7 ");
  EXPECT_EQ(turnoverOf(dir), "0"); // a new customer's turnover as it was entered
  EXPECT_TRUE(contains(printed(dir, "invoice"), R"("name":"Rechnung gedruckt"})"));
  EXPECT_EQ(stockOnHand(dir), "94 7 ");
  EXPECT_EQ(turnoverOf(dir), "60.00");
}

TEST(PrintEffectsCli, APrintThatDidNotComeOutChangesNothing) {
  TempDir dir;
  company(dir);
  // The PDF cannot be written: no order printed, nothing booked.
  const auto unwritable = cli(dir, {"print", "invoice", "--order", "0", "--pdf", (dir / "fehlt" / "r.pdf").string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.out, "");
  // The invoice's form is gone: the message names it, nothing booked.
  std::filesystem::remove(dir / "Rechnung.FOR");
  const auto missing = cli(dir, {"print", "invoice", "--order", "0", "--pdf", (dir / "r.pdf").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(contains(missing.err, "Rechnung.FOR")) << missing.err;
  EXPECT_EQ(stockOnHand(dir), "100 10 ");
  EXPECT_EQ(turnoverOf(dir), "0"); // a new customer's turnover as it was entered
  EXPECT_TRUE(contains(cliOutput(dir, {"status", "0"}), R"("STATUS":0,)"));
}

TEST(PrintEffectsCli, TheStockQuestionAnsweredNoPrintsWithoutBookingStock) {
  TempDir dir;
  company(dir);
  cliOutput(dir, {"settings", "--set", "byte.7=1", "--write"});
  const auto asked = cli(dir, {"print", "invoice", "--order", "0", "--pdf", (dir / "r.pdf").string()});
  EXPECT_EQ(asked.status, 1);
  EXPECT_TRUE(contains(asked.out, R"("name":"Rechnung gedruckt"})")) << asked.out;
  EXPECT_EQ(stockOnHand(dir), "100 10 ");
  EXPECT_EQ(turnoverOf(dir), "60.00");
}

} // namespace
} // namespace bilvano
