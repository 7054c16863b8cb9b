// The order verbs of bilvano-cli: add order with its line items, copy order, delete order
// and totals, on a real directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "e2e/cli_runner.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::cli;
using testing::cliOutput;
using testing::contains;
using testing::TempDir;

// The overload with an error code does not throw. A missing file counts as 0 bytes, so a test can
// compare sizes without knowing whether the file exists yet.
std::uintmax_t sizeOf(const TempDir& dir, const char* name) {
  std::error_code error;
  const auto size = std::filesystem::file_size(dir / name, error);
  return error ? 0 : size;
}

// Huber (liable to VAT), Frei (exempt, price level 2, 5 % discount); the article
// "Ordner" at 11.90 (VK2 10.50) and "Porto", not discountable.
void company(const TempDir& dir) {
  cliOutput(dir, {"add", "customer", "NAME=Huber"});
  cliOutput(dir, {"add", "customer", "NAME=Frei", "FLAGS=1", "SPEZIAL.VK=2", "SPEZIAL.RABATT=5"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Ordner", "VK=11,90", "VK2=10,50"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Porto", "VK=4,80", "RABATTF=N"});
}

TEST(OrderCli, AddOrderEntersItsLinesAndTotalsShowsTheAmounts) {
  TempDir dir;
  company(dir);
  ASSERT_EQ(cli(dir, {"settings", "--set", "next.order=100", "--write"}).status, 0);
  // An item reads article:quantity:discount:price:text, and parts may be left empty or dropped
  // from the end. "D" enters a new direct article, whose two lines of text are split at the bar.
  // The 10 % asked for on "Porto" is ignored, because that article is not discountable.
  EXPECT_EQ(cliOutput(dir, {"add", "order", "--customer", "0", "BEMERKUNG1=Messe", "VERSANDART=per Rechnung", "--item",
                      "0:2:10", "--item", "1:1:10", "--item", "D:1::12,5:Montage|vor Ort"}),
            "0\n");
  // 2 x 11.90 less 10 % is 21.42; with 4.80 and 12.50 that makes 38.72. The VAT inside is rounded
  // on each line: 3.42 + 0.77 + 2.00 = 6.19, whereas 19/119 of the sum would give 6.18. A direct
  // article shows as number -10.
  EXPECT_EQ(cliOutput(dir, {"totals", "0"}),
            "{\"record\":0,\"customer\":0,\"payable\":38.72,\"vat\":6.19,\"commission\":38.72,\"open\":38.72,"
            "\"paid\":0,\"invoice\":38.72,\"lines\":["
            "{\"position\":0,\"article\":0,\"quantity\":2,\"price\":11.9,\"discount\":10,\"amount\":21.42},"
            "{\"position\":1,\"article\":1,\"quantity\":1,\"price\":4.8,\"discount\":0,\"amount\":4.8},"
            "{\"position\":2,\"article\":-10,\"quantity\":1,\"price\":12.5,\"discount\":0,\"amount\":12.5}],"
            "\"articles\":[{\"article\":0,\"quantity\":2,\"amount\":21.42},{\"article\":1,\"quantity\":1,"
            "\"amount\":4.8},{\"article\":-10,\"quantity\":1,\"amount\":12.5}]}\n");
  const auto orders = cliOutput(dir, {"records", "orders"});
  EXPECT_TRUE(contains(orders, "\"NUMMER\":\"100\"")) << orders;
  EXPECT_TRUE(contains(orders, "\"BEMERKUNG1\":\"Messe\"")) << orders;
  const auto direct = cliOutput(dir, {"records", "direct"});
  EXPECT_TRUE(contains(direct, "\"BEZEICHNUNG1\":\"Montage\",\"BEZEICHNUNG2\":\"vor Ort\"")) << direct;
  EXPECT_TRUE(contains(direct, "\"VK\":\"12.5\"")) << direct;

  // The exempt customer at price level 2 with 5 % off by default; the direct article again.
  EXPECT_EQ(cliOutput(dir, {"add", "order", "--customer", "1", "--item", "0:2", "--item", "D0:1::7", "--item", "0:1,5:0:8"}),
            "1\n");
  const auto totals = cliOutput(dir, {"totals", "1"});
  // 2 x 10.50 / 1.19 - 5 % = 16.76; 7 / 1.19 - 5 % = 5.59; 1.5 x 8 / 1.19 = 10.08
  EXPECT_TRUE(contains(totals, "\"payable\":32.43,\"vat\":0,")) << totals;
  EXPECT_TRUE(contains(totals, "\"article\":-10,\"quantity\":1,\"price\":7,\"discount\":5")) << totals;
  // The two lines of article 0 are added together: 2 + 1.5 pieces, and 16.76 + 10.08.
  EXPECT_TRUE(contains(totals, "{\"article\":0,\"quantity\":3.5,\"amount\":26.84}")) << totals;
  EXPECT_EQ(sizeOf(dir, "Direkt.ARD"), 318u); // D0 named the existing direct article
  const auto settings = cliOutput(dir, {"settings"});
  // The two orders took 100 and 101.
  EXPECT_TRUE(contains(settings, "next.order=102\n")) << settings;
}

TEST(OrderCli, TheIssuesAmountExamples) {
  // The settings become --set arguments. The last field is a piece of the totals line, so the
  // amount payable and its VAT are checked together.
  struct Case {
    const char* what;
    std::vector<std::string> settings;
    const char* customer;
    const char* price;
    const char* payableAndVat;
  };
  // Each case is 2 x 11.90 less 10 %, which is 21.42. With gross prices the VAT of 3.42 is already
  // inside, and an exempt customer pays 21.42 / 1.19 = 18. With net prices 19 % is added: 21.42 +
  // 4.07 = 25.49.
  const Case cases[] = {
      {"gross, liable", {"byte.3=0"}, "0", "11,90", "\"payable\":21.42,\"vat\":3.42,"},
      {"gross, exempt", {"byte.3=0"}, "1", "11,90", "\"payable\":18,\"vat\":0,"},
      {"net, liable", {"byte.3=1"}, "0", "11,90", "\"payable\":25.49,\"vat\":4.07,"},
  };
  for (const Case& c : cases) {
    // A new directory for each case makes its order record 0 and keeps one case's settings out of
    // the next.
    TempDir dir;
    cliOutput(dir, {"add", "customer", "NAME=Huber"});
    cliOutput(dir, {"add", "customer", "NAME=Frei", "FLAGS=1"});
    cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Ordner", "VK=11,90"});
    std::vector<std::string> set{"settings", "--write"};
    for (const auto& s : c.settings) set.insert(set.end(), {"--set", s});
    cliOutput(dir, set);
    cliOutput(dir, {"add", "order", "--customer", c.customer, "--item", std::string("0:2:10:") + c.price});
    const auto totals = cliOutput(dir, {"totals", "0"});
    EXPECT_TRUE(contains(totals, c.payableAndVat)) << c.what << ": " << totals;
  }
  // Ties to even per line: 0.125 and 0.625 are 0.12 and 0.62.
  TempDir dir;
  cliOutput(dir, {"add", "customer", "NAME=Frei", "FLAGS=1"});
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Schraube", "VK=1"});
  cliOutput(dir, {"settings", "--set", "byte.3=1", "--write"});
  // Both prices can be held exactly in binary, so they are true ties. 0.12 + 0.62 gives 0.74;
  // rounding ties upwards would give 0.13 + 0.63 = 0.76. Net prices and an exempt customer keep
  // VAT from changing the amounts first.
  cliOutput(dir, {"add", "order", "--customer", "0", "--item", "0:1:0:0,125", "--item", "0:1:0:0,625"});
  EXPECT_TRUE(contains(cliOutput(dir, {"totals", "0"}), "\"payable\":0.74,")) << cliOutput(dir, {"totals", "0"});
}

TEST(OrderCli, BadInputWritesNothing) {
  TempDir dir;
  company(dir);
  cliOutput(dir, {"add", "article", "BEZEICHNUNG1=Alt"});
  {
    // Article 2 deleted, as the article form leaves it.
    std::fstream articles(dir / "Artikel.ARD", std::ios::in | std::ios::out | std::ios::binary);
    // Article records are 318 bytes long, so this is the start of record 2. The mark has 12
    // characters, and the 13th byte written is the closing zero.
    articles.seekp(2 * 318);
    articles.write("**gel\xF6scht**", 13);
  }
  // One good order first, so both files exist and the sizes compared at the end are not those of
  // missing files.
  ASSERT_EQ(cli(dir, {"add", "order", "--customer", "0", "--item", "0:1"}).status, 0);
  const auto before = sizeOf(dir, "Auftrag.ARD");
  const auto positions = sizeOf(dir, "Positionen.ARD");

  // The good line comes before the bad one. The order is refused as a whole, and the good line
  // must not stay behind in the positions file.
  const auto missing = cli(dir, {"add", "order", "--customer", "0", "--item", "0:1", "--item", "9:1"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(contains(missing.err, "Ich konnte den eingegebenen Artikel nicht finden!")) << missing.err;
  EXPECT_EQ(cli(dir, {"add", "order", "--customer", "0", "--item", "2:1"}).status, 2); // deleted
  EXPECT_EQ(cli(dir, {"add", "order", "--customer", "0", "--item", "D5:1"}).status, 2);

  // -1 means no customer at all and gives the form's own message with status 1. A customer number
  // that does not exist, like the 7 further down, is bad input with status 2.
  const auto nobody = cli(dir, {"add", "order", "--customer", "-1", "--item", "0:1"});
  EXPECT_EQ(nobody.status, 1);
  EXPECT_TRUE(contains(nobody.err, "Ich kann den Auftrag nicht speichern,")) << nobody.err;

  for (const std::vector<std::string>& bad : {
           // The type is spelled out on the first entry because the compiler cannot deduce it from
           // nested braces alone; the entries after it then follow that type.
           std::vector<std::string>{"--item", "0:abc"},
           {"--item", "0:1e300"},
           {"--item", "0:1:x"},
           {"--item", "0"},
           {"--item", "x:1"},
           {"--item", "0:1:::Text"},
           {"OFFEN=viel"},
           {"GEHALT=1"},
           {"BEMERKUNG1=" + std::string(56, 'x')},
           {"BEMERKUNG1=☃"},
       }) {
    std::vector<std::string> arguments{"add", "order", "--customer", "0"};
    arguments.insert(arguments.end(), bad.begin(), bad.end());
    const auto result = cli(dir, arguments);
    EXPECT_EQ(result.status, 2) << bad.back() << result.err;
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_EQ(cli(dir, {"add", "order", "--customer", "7"}).status, 2);
  EXPECT_EQ(cli(dir, {"add", "order"}).status, 2);
  EXPECT_EQ(sizeOf(dir, "Auftrag.ARD"), before);
  EXPECT_EQ(sizeOf(dir, "Positionen.ARD"), positions);

  // Quantities with a decimal comma are fine; a number with letters gets a valid one.
  EXPECT_EQ(cliOutput(dir, {"add", "order", "--customer", "0", "NUMMER=A17", "--item", "0:1,5"}), "1\n");
  const auto orders = cliOutput(dir, {"records", "orders"});
  EXPECT_TRUE(contains(orders, "\"record\":1,\"KUNDE\":0,\"NUMMER\":\"2\"")) << orders;
}

// Order 0 is copied to another customer, the copy is cancelled and the original deleted.
// Cancelling keeps the order and its lines; deleting frees the lines for later orders.
TEST(OrderCli, CopyAndDeleteWorkOnWholeOrdersAndDeletedOnesAreLeftAlone) {
  TempDir dir;
  company(dir);
  cliOutput(dir, {"add", "order", "--customer", "0", "--item", "0:2", "--item", "1:1", "BEGLICHEN=10"});
  EXPECT_EQ(cliOutput(dir, {"copy", "order", "0", "--customer", "1"}), "1\n");
  // The copy starts unpaid although 10 was paid on the original. Its lines are new records from
  // position 2 on, so deleting the original cannot take them away.
  const auto copy = cliOutput(dir, {"totals", "1"});
  EXPECT_TRUE(contains(copy, "\"record\":1,\"customer\":1,")) << copy;
  EXPECT_TRUE(contains(copy, "\"paid\":0,")) << copy;
  EXPECT_TRUE(contains(copy, "\"position\":2,")) << copy; // its own lines at the end

  // Stornieren keeps the order and its lines: only "storniert" stays in its status.
  EXPECT_EQ(cli(dir, {"delete", "order", "1", "--cancel"}).status, 0);
  const auto cancelled = cliOutput(dir, {"records", "orders"});
  EXPECT_TRUE(contains(cancelled, "\"BEARDATUM\":\"16.12.2026\"")) << cancelled;
  EXPECT_TRUE(contains(cancelled, "\"POSITION\":2,\"STATUS\":32,\"deleted\":false")) << cancelled;
  EXPECT_EQ(cli(dir, {"delete", "order", "1", "--customer", "0"}).status, 2);

  EXPECT_EQ(cli(dir, {"delete", "order", "0"}).status, 0);
  const auto positions = cliOutput(dir, {"records", "positions"});
  // A freed line is recognised by article -1.
  EXPECT_TRUE(contains(positions, "{\"record\":0,\"ARTIKEL\":-1,")) << positions;
  EXPECT_TRUE(contains(cliOutput(dir, {"settings"}), "last.3=0\n"));

  // The freed records go to the next order; deleting the deleted order again changes
  // nothing, so they stay with it.
  cliOutput(dir, {"add", "order", "--customer", "0", "--item", "1:3"});
  // Taken after the new order has been entered, since its line may now lie in a record that order
  // 0 once used. A second deletion that still followed the old links would free that line.
  const auto before = cliOutput(dir, {"records", "positions"});
  const auto again = cli(dir, {"delete", "order", "0"});
  EXPECT_EQ(again.status, 2);
  EXPECT_TRUE(contains(again.err, "gibt es nicht")) << again.err;
  EXPECT_EQ(cliOutput(dir, {"records", "positions"}), before);
  EXPECT_EQ(cli(dir, {"delete", "order", "9"}).status, 2);
  // Order 0 is deleted and can no longer be totalled. Below, order 1 still exists, but customer 9
  // does not.
  EXPECT_EQ(cli(dir, {"totals", "0"}).status, 2);
  EXPECT_EQ(cli(dir, {"copy", "order", "0"}).status, 2);
  EXPECT_EQ(cli(dir, {"copy", "order", "1", "--customer", "9"}).status, 2);
}

// Purchases and subscriptions each start at record 0 and count from their own next number, and
// neither touches the file of the ordinary orders. TURNUS is given with the order but is stored in
// the subscription's extension record.
TEST(OrderCli, EachFamilyHasItsOwnFilesAndNumbers) {
  TempDir dir;
  company(dir);
  cliOutput(dir, {"settings", "--set", "next.purchase=900", "--set", "next.subscription=500", "--write"});
  EXPECT_EQ(cliOutput(dir, {"add", "order", "--customer", "1", "--family", "purchases", "--item", "0:10"}), "0\n");
  EXPECT_EQ(cliOutput(dir, {"add", "order", "--customer", "1", "--family", "subscriptions", "TURNUS=4", "--item", "0:1"}),
            "0\n");
  EXPECT_TRUE(contains(cliOutput(dir, {"records", "purchases"}), "\"NUMMER\":\"900\""));
  EXPECT_TRUE(contains(cliOutput(dir, {"records", "subscriptions"}), "\"NUMMER\":\"500\""));
  EXPECT_TRUE(contains(cliOutput(dir, {"records", "subscriptions2"}), "\"TURNUS\":4"));
  EXPECT_EQ(sizeOf(dir, "Auftrag.ARD"), 0u);
  EXPECT_TRUE(contains(cliOutput(dir, {"totals", "0", "--family", "purchases"}), "\"quantity\":10,"));
  // The family "orders" exists but has no record 0 here; "lager" is no family at all. Both give
  // status 2.
  EXPECT_EQ(cli(dir, {"totals", "0", "--family", "orders"}).status, 2);
  EXPECT_EQ(cli(dir, {"totals", "0", "--family", "lager"}).status, 2);
}

// The numbers after a key in a line of JSON, as text ("\"POSITION\":" -> "12").
std::string valueAfter(const std::string& line, const std::string& key) {
  const auto at = line.find(key);
  // A missing key gives an empty text. The callers that turn the result into a number then get an
  // exception, which fails the test.
  if (at == std::string::npos) return {};
  const auto start = at + key.size();
  // The value ends at the next comma or closing brace, so this suits numbers but would cut a text
  // that contains a comma.
  return line.substr(start, line.find_first_of(",}", start) - start);
}

// Checks a rule over the whole data set: the three families share one positions file, and each
// line in use belongs to exactly one order. Customers, articles and employees go in before the
// orders, which refer to records by number.
TEST(OrderCli, TheSampleCompanysOrdersLoadWithEveryLineInExactlyOneOrder) {
  TempDir dir;
  testing::layOutShippedFiles(dir);
  for (const auto& [kind, file] : {std::pair{"customer", "sample-customers.txt"}, {"article", "sample-articles.txt"},
                                   {"employee", "sample-employees.txt"}})
    for (const auto& result : testing::addSampleRecords(dir, kind, file))
      ASSERT_EQ(result.status, 0) << kind << ": " << result.err;
  int entered = 0;
  for (const auto& result : testing::runSampleCommands(dir, "sample-orders.txt")) {
    ASSERT_EQ(result.status, 0) << result.err;
    ++entered;
  }
  // Guards against a sample file that is empty or cut short, with which the loops below would pass
  // without checking much.
  EXPECT_GT(entered, 55);

  // Every order of every family names its own lines; no line is in two orders, and every
  // line in use is in one.
  std::map<std::int64_t, int> owners;
  int orders = 0;
  for (const char* family : {"orders", "subscriptions", "purchases"}) {
    std::istringstream records(cliOutput(dir, {"records", family}));
    for (std::string record; std::getline(records, record);) {
      if (contains(record, "\"deleted\":true")) continue;
      ++orders;
      const std::string n = valueAfter(record, "\"record\":");
      const std::string totals = cliOutput(dir, {"totals", n, "--family", family});
      // For these orders the invoice amount stored with the order must equal the amount payable
      // computed from its lines, to within half a cent.
      EXPECT_NEAR(std::stod(valueAfter(totals, "\"payable\":")), std::stod(valueAfter(totals, "\"invoice\":")), 0.005)
          << family << " " << totals;
      std::istringstream lines(totals.substr(totals.find("\"lines\":")));
      // Splitting at the opening braces gives one piece for each entry. The list of articles that
      // follows has no "position", so its pieces are passed over.
      for (std::string part; std::getline(lines, part, '{');)
        if (contains(part, "\"position\":")) ++owners[std::stoll(valueAfter("{" + part, "\"position\":"))];
    }
  }
  EXPECT_GT(orders, 55);
  std::istringstream positions(cliOutput(dir, {"records", "positions"}));
  for (std::string item; std::getline(positions, item);) {
    const std::int64_t n = std::stoll(valueAfter(item, "\"record\":"));
    const bool free = valueAfter(item, "\"ARTIKEL\":") == "-1";
    // Looking up a line that no order named creates an entry of 0, which is right for a free line.
    // For a line in use, 0 means it is lost and 2 means two orders share it.
    EXPECT_EQ(owners[n], free ? 0 : 1) << item;
  }
}

} // namespace
} // namespace bilvano
