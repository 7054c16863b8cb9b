// The article verbs of bilvano-cli: add article with its parts list and calculate, on a
// real directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "e2e/cli_runner.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::cli;
using testing::contains;
using testing::TempDir;

// Runs the command line tool on a fresh temporary directory per test and checks exit status,
// output and the files left behind. Successive calls share nothing but that directory, so whatever
// a later command sees was stored by an earlier one. Articles, customers and parts are referred to
// by record number, counted from 0 in the order of adding, which makes the order of the calls
// matter. File sizes serve as record counts, since the records of a file have a fixed length, such
// as 318 bytes per article. This helper expects success and returns the output, the new record
// number and a line break.
std::string addArticle(const TempDir& dir, std::vector<std::string> fields) {
  fields.insert(fields.begin(), {"add", "article"});
  const auto result = cli(dir, fields);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

// Prices excluding VAT at 15 % in class 1.
void excludingVatAt15(const TempDir& dir) {
  // On failure ASSERT_EQ leaves only this helper; the calling test carries on.
  ASSERT_EQ(cli(dir, {"settings", "--set", "vat.1=15", "--set", "byte.3=1", "--write"}).status, 0);
}

// A missing file counts as 0 bytes, the same as an empty one. The overload with an error code is
// used so that a missing file does not throw.
std::uintmax_t sizeOf(const TempDir& dir, const char* name) {
  std::error_code error;
  const auto size = std::filesystem::file_size(dir / name, error);
  return error ? 0 : size;
}

TEST(ArticleCli, AddNumbersArticlesWritesTheirStockAndAsksWhenNearlyEmpty) {
  TempDir dir;
  EXPECT_EQ(addArticle(dir, {"BEZEICHNUNG1=Ordner", "EK=1,20", "VK=2,50", "RABATTF=n"}), "0\n");
  // A number given by hand moves the counter on: after 700 the next proposal is 701, checked
  // below. The price uses the German form, so 1.234,50 is stored as 1234.50.
  EXPECT_EQ(addArticle(dir, {"BEZEICHNUNG1=Locher", "NUMMER=700", "VK=1.234,50"}), "1\n");
  const auto articles = cli(dir, {"records", "articles"}).out;
  EXPECT_TRUE(contains(articles, "\"record\":0,\"NUMMER\":\"1\",\"UMSATZSTEUERSATZ\":\"0\"")) << articles;
  EXPECT_TRUE(contains(articles, "\"EK\":\"1.20\",\"VK\":\"2.50\"")) << articles;
  EXPECT_TRUE(contains(articles, "\"VK\":\"1234.50\"")) << articles;
  EXPECT_TRUE(contains(articles, "\"ARTIKELFLAGS\":1,")) << articles;
  EXPECT_TRUE(contains(cli(dir, {"settings"}).out, "next.article=701\n"));
  EXPECT_EQ(sizeOf(dir, "Lager.ARD"), 2u * 193); // a stock record for each

  // Nearly empty: without --yes nothing is written, with it the article is stored.
  const auto empty = cli(dir, {"add", "article", "EINHEIT=Stück"});
  // Status 1 marks a command that was understood but not carried out; the malformed arguments
  // further down give 2.
  EXPECT_EQ(empty.status, 1);
  EXPECT_TRUE(contains(empty.err, "Das Artikelformular ist ja fast leer!")) << empty.err;
  EXPECT_EQ(sizeOf(dir, "Artikel.ARD"), 2u * 318);
  EXPECT_EQ(addArticle(dir, {"EINHEIT=Stück", "--yes"}), "2\n");

  // The first entry spells out its type because a list of bare braces gives the compiler nothing
  // to deduce the element type from.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"BEZEICHNUNG1=X", "EK=abc"}, {"BEZEICHNUNG1=X", "UMSATZSTEUERSATZ=3"},
        {"BEZEICHNUNG1=X", "VK=12345678901"}, {"GEHALT=1"}, {"BEZEICHNUNG1=☃"}, {"STUECKLISTE=3"},
        {"BEZEICHNUNG1=X", "LAGER.BESTAND=abc"}, {"BEZEICHNUNG1=X", "LAGER.GEHALT=1"},
        {"BEZEICHNUNG1=X", "LAGER.LIEFERANT=7"}, {"BEZEICHNUNG1=X", "LAGER.ARTIKEL_BESTELLT=vielleicht"}}) {
    std::vector<std::string> arguments{"add", "article"};
    arguments.insert(arguments.end(), bad.begin(), bad.end());
    EXPECT_EQ(cli(dir, arguments).status, 2) << bad.back();
  }
  EXPECT_EQ(sizeOf(dir, "Artikel.ARD"), 3u * 318); // none of them written
}

TEST(ArticleCli, StockFieldsAreTypedIntoTheStockFormOfTheNewArticle) {
  TempDir dir;
  // Has to come first: it becomes customer record 0, which LAGER.LIEFERANT=0 refers to below.
  ASSERT_EQ(cli(dir, {"add", "customer", "FIRMA=Papier Großhandel", "KENNUNG=Lieferant"}).status, 0);
  addArticle(dir, {"BEZEICHNUNG1=Ordner"});
  EXPECT_EQ(addArticle(dir, {"BEZEICHNUNG1=Locher", "LAGER.BESTAND=4,5", "LAGER.MINDESTBESTAND=10",
                             "LAGER.ORT1=Regal 2", "LAGER.LIEFERANT=0", "LAGER.AUTOMATISCHE_BESTELLUNG=J",
                             "LAGER.BESTELLMENGE=20"}),
            "1\n");
  const auto stock = cli(dir, {"records", "stock"}).out;
  // The first article's stock record is the blank one its save wrote; the second's holds
  // what was typed, under the stock number the form proposed.
  EXPECT_TRUE(contains(stock, "{\"record\":0,\"LIEFERANT\":-1,")) << stock;
  EXPECT_TRUE(contains(stock, "{\"record\":1,\"LIEFERANT\":0,")) << stock;
  EXPECT_TRUE(contains(stock, "\"BESTAND\":4.5,\"MINDESTBESTAND\":10,")) << stock;
  EXPECT_TRUE(contains(stock, "\"ORT1\":\"Regal 2\"")) << stock;
  EXPECT_TRUE(contains(stock, "\"BESTELLMENGE\":\"20\"")) << stock;
  // Set by AUTOMATISCHE_BESTELLUNG=J; the field is stored as a flag and not as text.
  EXPECT_TRUE(contains(stock, "\"LAGERFLAGS\":1")) << stock;
  EXPECT_EQ(sizeOf(dir, "Lager.ARD"), 2u * 193);

  // Below its minimum with automatic ordering: the article is proposed for reordering.
  const auto proposal = cli(dir, {"stock-list", "proposal"});
  EXPECT_EQ(proposal.status, 0) << proposal.err;
  EXPECT_TRUE(contains(proposal.out, "Locher")) << proposal.out;
  // The stock of Locher is 4.5 against a minimum of 10. Ordner has a blank stock record without
  // automatic ordering and must not appear.
  EXPECT_FALSE(contains(proposal.out, "Ordner")) << proposal.out;
}

TEST(ArticleCli, TheSampleCompanysArticlesLoadWithTheirSuppliersSetsAndStock) {
  TempDir dir;
  // Customers are loaded before articles because the articles name their suppliers by customer
  // record.
  for (const auto& [kind, file] : {std::pair{"customer", "sample-customers.txt"}, {"article", "sample-articles.txt"},
                                   {"employee", "sample-employees.txt"}})
    for (const auto& result : testing::addSampleRecords(dir, kind, file))
      ASSERT_EQ(result.status, 0) << kind << ": " << result.err;
  EXPECT_EQ(sizeOf(dir, "Artikel.ARD"), 42u * 318);
  EXPECT_EQ(sizeOf(dir, "Lager.ARD"), 42u * 193);

  // Every supplier named is a customer marked "Lieferant".
  std::vector<std::string> customers;
  std::istringstream customerLines(cli(dir, {"records", "customers"}).out);
  // The listing has one line per record, so the position in the vector is the record number.
  for (std::string line; std::getline(customerLines, line);) customers.push_back(line);
  std::istringstream stockLines(cli(dir, {"records", "stock"}).out);
  int supplied = 0;
  for (std::string line; std::getline(stockLines, line);) {
    // The key with its quotes and colon is 12 characters long, so this is where the number begins;
    // stoi stops at the comma after it.
    const auto at = line.find("\"LIEFERANT\":") + 12;
    const int supplier = std::stoi(line.substr(at));
    // A negative value means that the article has no supplier.
    if (supplier < 0) continue;
    ++supplied;
    // Must stop the test on failure, because the number is used as an index in the next line.
    ASSERT_LT(static_cast<std::size_t>(supplier), customers.size());
    EXPECT_TRUE(contains(customers[supplier], "\"KENNUNG\":\"Lieferant\"")) << customers[supplier];
  }
  // Without this the loop would also pass if no article had a supplier at all.
  EXPECT_GT(supplied, 30);

  // The two sets and their parts: desk, chair, drawer unit, lamp; paper, 10 pens, 5
  // binders, punch, stapler, 5 notepads.
  const auto articles = cli(dir, {"list", "articles", "--mode", "true"}).out;
  EXPECT_TRUE(contains(articles, "|Arbeitsplatz komplett|")) << articles;
  EXPECT_TRUE(contains(articles, "|Büro-Starterset|")) << articles;
  const auto parts = cli(dir, {"records", "partslists"}).out;
  // The comma at the end of each item keeps a quantity of 5 from matching 50.
  for (const char* item : {"\"ARTIKEL\":25,\"ANZAHL\":1,\"PREIS\":349,", "\"ARTIKEL\":28,\"ANZAHL\":1,\"PREIS\":49.9,",
                           "\"ARTIKEL\":7,\"ANZAHL\":10,", "\"ARTIKEL\":13,\"ANZAHL\":5,", "\"ARTIKEL\":3,\"ANZAHL\":5,"})
    EXPECT_TRUE(contains(parts, item)) << item << "\n" << parts;

  // Some articles are below their minimum, some of them proposed for reordering.
  const auto minimum = cli(dir, {"stock-list", "minimum"});
  EXPECT_EQ(minimum.status, 0) << minimum.err;
  EXPECT_GE(std::count(minimum.out.begin(), minimum.out.end(), '\n'), 2 + 5);
  EXPECT_EQ(cli(dir, {"stock-list", "proposal"}).status, 0);
  EXPECT_EQ(sizeOf(dir, "Mitarbei.ARD"), 3u * 627);
}

TEST(ArticleCli, PartsAreAppendedInOrderWithTheirSalesPrice) {
  TempDir dir;
  addArticle(dir, {"BEZEICHNUNG1=Schraube", "VK=0,25"});
  addArticle(dir, {"BEZEICHNUNG1=Mutter", "VK=0.15"});
  // A part is given as record:quantity. The entries keep the order typed, not that of the article
  // records, and take the part's sales price: article 1 brings 0.15. NAECHSTE links entry 0 to
  // entry 1, where -1 ends the list, and the set's STUECKLISTE holds the first entry, 0.
  EXPECT_EQ(addArticle(dir, {"BEZEICHNUNG1=Set", "--part", "1:4", "--part", "0:2,5"}), "2\n");
  EXPECT_EQ(cli(dir, {"records", "partslists"}).out,
            "{\"record\":0,\"ARTIKEL\":1,\"ANZAHL\":4,\"PREIS\":0.15,\"RABATT\":0,\"NAECHSTE\":1}\n"
            "{\"record\":1,\"ARTIKEL\":0,\"ANZAHL\":2.5,\"PREIS\":0.25,\"RABATT\":0,\"NAECHSTE\":-1}\n");
  EXPECT_TRUE(contains(cli(dir, {"records", "articles"}).out, "\"BEZEICHNUNG1\":\"Set\"")) ;
  EXPECT_TRUE(contains(cli(dir, {"records", "articles"}).out, "\"STUECKLISTE\":0,"));

  // A part that is missing: message 19 and nothing written.
  const auto missing = cli(dir, {"add", "article", "BEZEICHNUNG1=Kiste", "--part", "0:1", "--part", "9:1"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(contains(missing.err, "Artikel nicht vorhanden!")) << missing.err;
  EXPECT_EQ(sizeOf(dir, "Artikel.ARD"), 3u * 318);
  EXPECT_EQ(sizeOf(dir, "StListe.ARD"), 2u * 36);
  EXPECT_EQ(cli(dir, {"add", "article", "BEZEICHNUNG1=Kiste", "--part", "0"}).status, 2);
}

TEST(ArticleCli, CalculateShowsTheGridAppliesEditsAndStoresOnRequest) {
  TempDir dir;
  excludingVatAt15(dir);
  addArticle(dir, {"BEZEICHNUNG1=Stuhl", "UMSATZSTEUERSATZ=1", "EK=10"});
  // The cells form three groups of percentage, price without VAT and price with VAT. From a
  // purchase price of 10, 50 percent gives 15.00 and with 15 % VAT 17.25. Going the other way, 23
  // with VAT gives 20.00 without, a markup of 100. The third group is untouched: -100 percent and
  // price 0.
  const auto grid = cli(dir, {"calculate", "0", "--set", "1=50", "--set", "6=23"});
  EXPECT_EQ(grid.status, 0) << grid.err;
  EXPECT_EQ(grid.out, "{\"0\":\"10\",\"1\":\"50\",\"2\":\"15.00\",\"3\":\"17.25\",\"4\":\"100\",\"5\":\"20.00\","
                      "\"6\":\"23\",\"7\":\"-100\",\"8\":\"0.00\",\"9\":\"0.00\"}\n");
  EXPECT_TRUE(contains(cli(dir, {"records", "articles"}).out, "\"VK\":\"\",")); // nothing stored yet

  // Cell 9 is a price with VAT, so VK3 becomes 11.5 / 1.15 = 10.00. VK2 is 0.00 because the 23
  // from the call before was never stored.
  ASSERT_EQ(cli(dir, {"calculate", "0", "--set", "1=50", "--set", "9=11,5", "--store"}).status, 0);
  const auto articles = cli(dir, {"records", "articles"}).out;
  EXPECT_TRUE(contains(articles, "\"VK\":\"15.00\",\"VK2\":\"0.00\",\"VK3\":\"10.00\"")) << articles;

  // Cells 0 and 10 cannot be set, record 7 does not exist, and options may not be abbreviated.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"calculate", "0", "--set", "0=5"}, {"calculate", "0", "--set", "10=5"},
        {"calculate", "0", "--set", "2=abc"}, {"calculate", "x"}, {"calculate", "7"}, {"calculate", "0", "--sto"}})
    EXPECT_EQ(cli(dir, bad).status, 2) << bad.back();

  // Without a purchase price: message 35, nothing written.
  addArticle(dir, {"BEZEICHNUNG1=Tisch", "VK=99"});
  // The whole content is compared, since a record overwritten in place would leave the file size
  // unchanged.
  const auto before = testing::readFile(dir / "Artikel.ARD");
  const auto noEk = cli(dir, {"calculate", "1", "--set", "1=50", "--store"});
  EXPECT_EQ(noEk.status, 1);
  EXPECT_EQ(noEk.out, "");
  EXPECT_TRUE(contains(noEk.err, "Noch kein Einkaufspreis (EK)")) << noEk.err;
  EXPECT_EQ(testing::readFile(dir / "Artikel.ARD"), before);
}

} // namespace
} // namespace bilvano
