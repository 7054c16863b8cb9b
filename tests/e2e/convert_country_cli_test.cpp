// bilvano-cli convert-country started as a real process on a temporary program directory.
#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "e2e/cli_runner.h"
#include "store/record.h"
#include "store/single_user_lock.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::runProgram;
using testing::TempDir;
using testing::writeFile;

using testing::cli;

using testing::contains;

// Builds the contents of a customer file, one record for each pair of postal code and deleted
// flag. The records are joined in list order, so a pair's place in the list is its record number
// in customerAt.
std::string customers(std::initializer_list<std::pair<const char*, bool>> postalCodes) {
  std::string file;
  for (const auto& [postalCode, deleted] : postalCodes) {
    Record record(layout::customer);
    record.fillWithBlanks();
    record.setText("NUMMER", "1");
    record.setText("NAME", cp1252("Brückner"));
    record.setText("PLZ", postalCode);
    // Marking comes last because it puts the deletion text into NUMMER; setting NUMMER afterwards
    // would overwrite it.
    if (deleted) record.markDeleted();
    file += record.bytes();
  }
  return file;
}

// Reads the file anew on each call, so it shows what the program last wrote. Record n starts at n
// times the record length. An n past the end of the file makes substr throw, which fails the test.
Record customerAt(const TempDir& dir, std::size_t n) {
  Record record(layout::customer);
  record.bytes() = readFile(dir / "Kunden.ARD").substr(n * layout::customer.length, layout::customer.length);
  return record;
}

TEST(CliConvertCountry, OnAndOffConvertTheCustomerFileAndWriteTheSwitch) {
  TempDir dir;
  // A live code with a country prefix, a deleted one with a prefix, and a live one without.
  // Between them they show what is split, what is skipped and what has nothing to split.
  writeFile(dir / "Kunden.ARD", customers({{"D-80331", false}, {"A-1010", true}, {"80331", false}}));
  const std::string deletedBefore = customerAt(dir, 1).bytes();

  auto result = cli(dir, {"convert-country", "on"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Both live records count as converted, although the one without a prefix keeps its postal code
  // and gets an empty LAND. The deleted record is neither counted nor changed.
  EXPECT_EQ(result.out, "2 Kundensätze umgesetzt; das Land-Eingabefeld ist eingeschaltet.\n");
  EXPECT_EQ(customerAt(dir, 0).text("LAND"), "D");
  EXPECT_EQ(customerAt(dir, 0).text("PLZ"), "80331");
  EXPECT_EQ(customerAt(dir, 2).text("LAND"), "");
  EXPECT_EQ(customerAt(dir, 1).bytes(), deletedBefore);
  EXPECT_TRUE(contains(cli(dir, {"settings"}).out, "countryfield=1\n"));

  // Already on: the postal codes must not be split a second time.
  const std::string converted = readFile(dir / "Kunden.ARD");
  result = cli(dir, {"convert-country", "on"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(contains(result.out, "schon eingeschaltet")) << result.out;
  EXPECT_EQ(readFile(dir / "Kunden.ARD"), converted);

  result = cli(dir, {"convert-country", "off"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Switching off counts just the record that has a country to put back: "D" and "80331" become
  // "D-80331". The record with an empty LAND keeps "80331" and gets no stray hyphen. The message
  // also changes to the singular.
  EXPECT_EQ(result.out, "1 Kundensatz umgesetzt; das Land-Eingabefeld ist ausgeschaltet.\n");
  EXPECT_EQ(customerAt(dir, 0).text("PLZ"), "D-80331");
  EXPECT_EQ(customerAt(dir, 2).text("PLZ"), "80331");
  EXPECT_TRUE(contains(cli(dir, {"settings"}).out, "countryfield=0\n"));
  EXPECT_TRUE(result.err.empty()) << result.err;
}

// The refusal has to come before the first write: the customer file keeps its bytes, and no
// settings file appears.
TEST(CliConvertCountry, AnotherProgramHoldingTheLockGivesStatus3AndChangesNothing) {
  TempDir dir;
  writeFile(dir / "Kunden.ARD", customers({{"D-80331", false}}));
  const std::string before = readFile(dir / "Kunden.ARD");
  testing::ScriptedDesktop desktop;
  SingleUserLock held(dir.text(), desktop);
  ASSERT_TRUE(held.acquire());

  const auto result = cli(dir, {"convert-country", "on"});
  EXPECT_EQ(result.status, 3);
  EXPECT_TRUE(contains(result.err, "Netzwerkkontrolle: ZAV-Vizirov wird von einem\n")) << result.err;
  EXPECT_EQ(readFile(dir / "Kunden.ARD"), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "BILVANO.CFG"));
}

TEST(CliConvertCountry, BadInputGivesStatus2) {
  TempDir dir;
  // The argument is missing, is neither on nor off, or is followed by one too many. The three
  // cases have one, two and three words, so the size printed on failure tells them apart.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"convert-country"}, {"convert-country", "ja"}, {"convert-country", "on", "off"}}) {
    const auto result = cli(dir, arguments);
    EXPECT_EQ(result.status, 2) << arguments.size();
    EXPECT_TRUE(contains(result.err, "convert-country erwartet on oder off.")) << result.err;
  }
  EXPECT_TRUE(contains(runProgram(BILVANO_CLI, {"--help"}).out, "convert-country on|off"));
}

} // namespace
} // namespace bilvano
