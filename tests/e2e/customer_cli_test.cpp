// The customer verbs of bilvano-cli: add, search, list and sort, on a real directory.
#include <gtest/gtest.h>

#include "e2e/cli_runner.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::runProgram;
using testing::TempDir;

using testing::cli;

// Takes the fields by value because it puts the verb in front of them. The returned text is the
// new record number with a line break. The check is an EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::string addCustomer(const TempDir& dir, std::vector<std::string> fields) {
  fields.insert(fields.begin(), {"add", "customer"});
  const auto result = cli(dir, fields);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

// Record numbers count from 0 and customer numbers from 1. A number given by hand moves the
// counter on: after 500, the next customer gets 501 and the settings keep 502.
TEST(CustomerCli, AddNumbersCustomersAndKeepsTheNextNumber) {
  TempDir dir;
  EXPECT_EQ(addCustomer(dir, {"NAME=Müller", "ORT=Bonn"}), "0\n");
  EXPECT_EQ(addCustomer(dir, {"NAME=Schulz", "NUMMER=500"}), "1\n");
  EXPECT_EQ(addCustomer(dir, {"NAME=Zuse"}), "2\n");
  const auto records = cli(dir, {"records", "customers"});
  EXPECT_NE(records.out.find("\"record\":0,\"NUMMER\":\"1\""), std::string::npos) << records.out;
  EXPECT_NE(records.out.find("\"record\":2,\"NUMMER\":\"501\""), std::string::npos) << records.out;
  EXPECT_NE(cli(dir, {"settings"}).out.find("next.customer=502\n"), std::string::npos);

  // Near-empty: the form would ask; a script gets "Nein" and nothing is stored.
  const auto empty = cli(dir, {"add", "customer", "ORT=Köln"});
  // Status 1 stands for a form that was turned down with its message, while the unusable field
  // values below give status 2.
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("Das Kundenformular ist ja fast leer!"), std::string::npos);

  EXPECT_EQ(cli(dir, {"add", "customer", "PLZ=1234567890"}).status, 2); // 9 characters at most
  EXPECT_EQ(cli(dir, {"add", "customer", "NAME=☃"}).status, 2);          // not in Windows-1252
  EXPECT_EQ(cli(dir, {"add", "customer", "GEHALT=1"}).status, 2);
}

TEST(CustomerCli, AddStoresSideRecordsAsTheirFormsDo) {
  TempDir dir;
  // This customer has no side records, so the next one is record 1 while its side records are
  // number 0. If a link held the wrong one of the two numbers, the checks would show it.
  addCustomer(dir, {"NAME=Ohne"});
  addCustomer(dir, {"NAME=Wagner", "SPEZIAL.VK=2", "KUNDEN2.ORT2=Köln", "KUNDEN2.ANSPRECHPARTNER1=Frau Wagner"});
  const auto customers = cli(dir, {"records", "customers"}).out;
  // The links run both ways: the customer's SPEZIAL_NR names supplement 0, and that supplement's
  // KUNDE_NR names customer 1. KUNDEN2_NR is a text field, hence the quotation marks around its 0.
  EXPECT_NE(customers.find("\"SPEZIAL_NR\":0,"), std::string::npos) << customers;
  EXPECT_NE(customers.find("\"KUNDEN2_NR\":\"0\""), std::string::npos);
  EXPECT_EQ(cli(dir, {"records", "supplements"}).out.rfind("{\"record\":0,\"KUNDE_NR\":1,\"VK\":2,", 0), 0u);
  EXPECT_NE(cli(dir, {"records", "addresses2"}).out.find("\"ORT2\":\"Köln\""), std::string::npos);
  EXPECT_EQ(cli(dir, {"add", "customer", "NAME=X", "SPEZIAL.GEHALT=1"}).status, 2);
}

TEST(CustomerCli, SearchFindsInCapitalsAndListShowsTheLines) {
  TempDir dir;
  addCustomer(dir, {"NAME=Müller", "ORT=Bonn"});
  addCustomer(dir, {"NAME=Schulz", "ORT=Köln"});
  addCustomer(dir, {"NAME=MÜLLER", "ORT=Bonn"});
  // Case is ignored for umlauts too, so "müller" finds "MÜLLER". Several conditions must all hold:
  // no Müller lives in Köln, so the next search prints nothing.
  EXPECT_EQ(cli(dir, {"search", "customers", "NAME=müller"}).out, "0\n2\n");
  EXPECT_EQ(cli(dir, {"search", "customers", "NAME=müller", "ORT=köln"}).out, "");
  EXPECT_EQ(cli(dir, {"search", "customers", "NUMMER=2"}).out, "1\n");

  const auto list = cli(dir, {"list", "customers", "--mode", "true"});
  EXPECT_EQ(list.out, "Kundennummer|Firma|Name|Vorname|Straße|Plz|Ort\n" + std::string(111, '-') +
                          "\n1||Müller||||Bonn\n2||Schulz||||Köln\n3||MÜLLER||||Bonn\n")
      << list.err;

  // The file picks records by number, one on each line, and the list keeps its order: records 2
  // and 0 appear as customers 3 and 1. "Mist" is no number and leaves no row between them.
  testing::writeFile(dir / "auswahl.TMP", "2\r\nMist\r\n0\r\n");
  const auto chosen = cli(dir, {"list", "customers", "--mode", "true", "--file", (dir / "auswahl.TMP").string()});
  EXPECT_NE(chosen.out.find("\n3||MÜLLER||||Bonn\n1||Müller||||Bonn\n"), std::string::npos) << chosen.out;
}

// Sorting moves the records themselves, so a search shows the new order by the record number it
// prints. "Zehn" is entered first, so the numeric sort has to swap the two, and the sort by
// letters has to swap them back.
TEST(CustomerCli, SortByNumbersPutsNineBeforeTen) {
  TempDir dir;
  addCustomer(dir, {"NAME=Zehn", "NUMMER=10"});
  addCustomer(dir, {"NAME=Neun", "NUMMER=9"});
  ASSERT_EQ(cli(dir, {"sort", "customers", "--key", "NUMMER", "--numbers"}).status, 0);
  EXPECT_EQ(cli(dir, {"search", "customers", "NAME=Neun"}).out, "0\n");
  ASSERT_EQ(cli(dir, {"sort", "customers", "--key", "NUMMER"}).status, 0); // as letters: "10" first
  EXPECT_EQ(cli(dir, {"search", "customers", "NAME=Zehn"}).out, "0\n");
  EXPECT_EQ(cli(dir, {"sort", "customers", "--key", "GEHALT"}).status, 2);
}

} // namespace
} // namespace bilvano
