// Purchasing through bilvano-cli: the automatic ordering, printing purchase orders and
// their reminders, the receipt of goods, the single-article purchase order, and the
// subscriptions turned into orders and purchase orders.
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

// The value of FIELD in the JSON line of record n of `kind`.
std::string field(const TempDir& dir, const std::string& kind, int n, const std::string& name) {
  const std::string records = cliOutput(dir, {"records", kind});
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) at = records.find('\n', at) + 1;
  const std::string line = records.substr(at, records.find('\n', at) - at);
  const std::size_t start = line.find("\"" + name + "\":") + name.size() + 3;
  std::size_t end = start;
  if (line[start] == '"') end = line.find('"', start + 1) + 1;
  else end = line.find_first_of(",}", start);
  std::string value = line.substr(start, end - start);
  if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

// Supplier 0 "Lieferant", customer 1 "Huber"; article 0 "Schraube" (3 on hand, minimum
// 10, reorder 20, EK 2,50), article 1 "Satz" (a kit of 2 Schrauben, 1 on hand, minimum 5,
// EK 10), both ordered automatically from the supplier; the sales VAT mode is "inklusive".
void company(const TempDir& dir) {
  for (const char* file : {"Bestell2.FOR", "BestMah.FOR", "Bestell.FOR", "LOGO.BMP"})
    std::filesystem::copy_file(std::filesystem::path(BILVANO_DATA "/shipped") / file, dir / file);
  cliOutput(dir, {"add", "customer", "FIRMA=Lieferant GmbH", "NAME=Lieferant"});
  cliOutput(dir, {"add", "customer", "NAME=Huber"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Schraube", "VK=1", "EK=2,50", "LAGERARTIKEL=J", "LAGER.BESTAND=3",
            "LAGER.MINDESTBESTAND=10", "LAGER.BESTELLMENGE=20", "LAGER.LIEFERANT=0",
            "LAGER.AUTOMATISCHE_BESTELLUNG=J"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Satz", "VK=30", "EK=10", "LAGERARTIKEL=J", "LAGER.BESTAND=1",
            "LAGER.MINDESTBESTAND=5", "LAGER.LIEFERANT=0", "LAGER.AUTOMATISCHE_BESTELLUNG=J", "--part", "0:2"});
}

TEST(PurchaseCli, ReorderingMakesOnePurchaseOrderPerSupplierAndExtendsItWhileUnprinted) {
  TempDir dir;
  company(dir);
  EXPECT_EQ(cliOutput(dir, {"reorder"}), "0\n");
  EXPECT_EQ(field(dir, "purchases", 0, "KUNDE"), "0");
  EXPECT_EQ(field(dir, "purchases", 0, "BESTELLART"), "schriftliche Bestellung");
  // 20 x 2.50 + 4 x 10 = 90 net, plus 19 %.
  EXPECT_EQ(field(dir, "purchases", 0, "OFFEN"), "107.1");
  EXPECT_EQ(field(dir, "stock", 0, "LAGERFLAGS"), "3"); // automatic, ordered
  // Ordered articles are no longer proposed: nothing more to order.
  EXPECT_EQ(cliOutput(dir, {"reorder"}), "");
  EXPECT_TRUE(contains(cliOutput(dir, {"settings"}), "\nbyte.3=0\n")); // the sales VAT mode, never the forced one

  // Printed: the supplier's turnover rises, the next run starts a new purchase order.
  const std::string printed =
      cliOutput(dir, {"print", "purchase-order", "--order", "0", "--copies", "1", "--png", (dir / "bestellung").string()});
  EXPECT_TRUE(contains(printed, R"({"record":0,"NUMMER":"1","STATUS":192,"name":"Bestellung gedruckt"})")) << printed;
  EXPECT_EQ(field(dir, "customers", 0, "UMSATZ"), "107.10");
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Mutter", "EK=1", "LAGERARTIKEL=J", "LAGER.MINDESTBESTAND=4",
            "LAGER.LIEFERANT=0", "LAGER.AUTOMATISCHE_BESTELLUNG=J"});
  EXPECT_EQ(cliOutput(dir, {"reorder"}), "1\n");
  const std::string reminder =
      cliOutput(dir, {"print", "purchase-reminder", "--order", "0", "--png", (dir / "mahnung").string()});
  EXPECT_TRUE(contains(reminder, R"("name":"Bestellung gemahnt"})")) << reminder;
}

TEST(PurchaseCli, AFullAndAPartialReceiptBookTheStock) {
  TempDir dir;
  company(dir);
  cliOutput(dir, {"reorder"});
  // Partial: 3 of the 20 Schrauben, the 4 kits in full (no quantity given for them).
  const std::string partial = cliOutput(dir, {"receive", "0", "--partial", "3"});
  EXPECT_TRUE(contains(partial, R"("STATUS":2,"bits":[1],"name":"Bestellung erhalten")")) << partial;
  EXPECT_EQ(field(dir, "stock", 0, "BESTAND"), "14"); // 3 + 3 + 4 kits x 2
  EXPECT_EQ(field(dir, "stock", 1, "BESTAND"), "5");
  EXPECT_EQ(field(dir, "stock", 0, "LAGERFLAGS"), "1");
  EXPECT_EQ(field(dir, "stock", 0, "LIEFERDATUM"), "16.12.2026");
  // The rest comes with a second receipt; a full one books the lines' quantities again.
  cliOutput(dir, {"receive", "0", "--partial", "17", "--partial", "0"});
  EXPECT_EQ(field(dir, "stock", 0, "BESTAND"), "31");
  EXPECT_EQ(field(dir, "stock", 1, "BESTAND"), "5");

  const auto missing = cli(dir, {"receive", "7"});
  EXPECT_EQ(missing.status, 2);
  const auto bad = cli(dir, {"receive", "0", "--partial"});
  EXPECT_EQ(bad.status, 2);
}

TEST(PurchaseCli, CancellingAPurchaseOrderReleasesItsArticles) {
  TempDir dir;
  company(dir);
  cliOutput(dir, {"reorder"});
  EXPECT_EQ(field(dir, "stock", 1, "LAGERFLAGS"), "3");
  const std::string cancelled = cliOutput(dir, {"cancel", "0", "--family", "purchases", "--yes"});
  EXPECT_TRUE(contains(cancelled, R"("name":"Bestellung storniert")")) << cancelled;
  EXPECT_EQ(field(dir, "stock", 0, "LAGERFLAGS"), "1");
  EXPECT_EQ(field(dir, "stock", 1, "LAGERFLAGS"), "1");
  EXPECT_EQ(cliOutput(dir, {"reorder"}), "1\n"); // proposed again
  EXPECT_EQ(field(dir, "stock", 0, "LAGERFLAGS"), "3");
  cliOutput(dir, {"delete", "order", "1", "--family", "purchases"});
  EXPECT_EQ(field(dir, "stock", 0, "LAGERFLAGS"), "1");
  const std::string status = cliOutput(dir, {"status", "0", "--family", "purchases", "--uncheck", "5", "--yes"});
  EXPECT_TRUE(contains(status, R"("name":"unbearbeitet")")) << status;
  EXPECT_EQ(cli(dir, {"cancel", "0", "--family", "lager"}).status, 2);
}

TEST(PurchaseCli, TheSingleArticlePurchaseOrderMarksTheArticleOnlyOncePrinted) {
  TempDir dir;
  company(dir);
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Ohne", "LAGERARTIKEL=J"});
  const auto refused = cli(dir, {"print", "stock-order", "--article", "2", "--png", (dir / "ohne").string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(contains(refused.err, "kein Lieferant")) << refused.err;
  EXPECT_EQ(field(dir, "stock", 2, "LAGERFLAGS"), "0");
  // The PDF cannot be written: the article is not marked.
  EXPECT_EQ(cli(dir, {"print", "stock-order", "--article", "0", "--pdf", (dir / "fehlt" / "b.pdf").string()}).status,
            1);
  EXPECT_EQ(field(dir, "stock", 0, "LAGERFLAGS"), "1");
  const std::string out = cliOutput(dir, {"print", "stock-order", "--article", "0", "--png", (dir / "einzel").string()});
  EXPECT_TRUE(contains(out, R"({"article":0,"LIEFERANT":0,"LAGERFLAGS":3})")) << out;
  EXPECT_TRUE(std::filesystem::exists(dir / "einzel-1.png"));
  EXPECT_EQ(cli(dir, {"print", "stock-order", "--order", "0", "--png", "x"}).status, 2);
}

TEST(PurchaseCli, SubscriptionsBecomeOrdersAndPurchaseOrdersOnceADay) {
  TempDir dir;
  company(dir);
  // 16.12.2026 is a Wednesday: the daily subscription is due, the Monday one is not.
  EXPECT_EQ(cliOutput(dir, {"add", "order", "--family", "subscriptions", "--customer", "1", "TURNUS=0", "--item",
                      "0:6:5"}),
            "0\n");
  cliOutput(dir, {"add", "order", "--family", "subscriptions", "--customer", "1", "TURNUS=4", "--item", "1:1"});
  EXPECT_EQ(cli(dir, {"add", "order", "--family", "subscriptions", "--customer", "1", "TURNUS=11"}).status, 2);
  EXPECT_EQ(field(dir, "subscriptions2", 0, "TURNUS"), "0");

  EXPECT_EQ(cliOutput(dir, {"convert-subscriptions", "orders"}), "0\n");
  EXPECT_EQ(field(dir, "orders", 0, "KUNDE"), "1");
  EXPECT_EQ(field(dir, "orders", 0, "DATUM"), "16.12.2026");
  // Five days on is a Monday: the daily one had its conversion today, the Monday one has not.
  EXPECT_EQ(cliOutput(dir, {"convert-subscriptions", "orders", "--days", "5"}), "1\n");
  EXPECT_EQ(field(dir, "orders", 1, "KUNDE"), "1");
  EXPECT_EQ(cliOutput(dir, {"convert-subscriptions", "orders", "--days", "5"}), "");
  EXPECT_EQ(field(dir, "subscriptions2", 0, "UMWANDLUNGSDATUM"), "16.12.2026");

  // Purchase lines for tomorrow (Thursday): 6 Schrauben to the supplier, no discount.
  EXPECT_EQ(cliOutput(dir, {"convert-subscriptions", "purchases"}), "0\n");
  const std::string positions = cliOutput(dir, {"records", "positions"});
  EXPECT_TRUE(contains(positions, R"("ARTIKEL":0,"ANZAHL":6,"PREIS":2.5,"RABATT":0)")) << positions;
  EXPECT_EQ(cliOutput(dir, {"convert-subscriptions", "purchases"}), "");
  EXPECT_EQ(cli(dir, {"convert-subscriptions", "weekly"}).status, 2);
  EXPECT_EQ(cli(dir, {"convert-subscriptions", "orders", "--days", "-1"}).status, 2);
}

} // namespace
} // namespace bilvano
