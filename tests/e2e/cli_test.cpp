// bilvano-cli started as a real process on a temporary program directory.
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

// The directory starts with three blank customer records of 542 bytes, and the expected
// next.customer is 4, one more than their number. The first write has no settings file to read;
// the second reads back what the first wrote, so a value that changes on the way through reading
// and writing shows up as a different file.
TEST(CliSettings, WriteRoundTripsByteForByte) {
  TempDir dir;
  writeFile(dir / "Kunden.ARD", std::string(542 * 3, ' '));
  ASSERT_EQ(cli(dir, {"settings", "--write"}).status, 0);
  const std::string first = readFile(dir / "BILVANO.CFG");
  // Two failed reads would both give an empty text and compare equal further down, so the test
  // stops here if nothing was written.
  ASSERT_FALSE(first.empty());

  const auto again = cli(dir, {"settings", "--write"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(readFile(dir / "BILVANO.CFG"), first);
  EXPECT_TRUE(contains(again.out, "next.customer=4\n"));
  EXPECT_TRUE(contains(again.out, "forms.1=Stück\n"));
  // The date is fixed, so this line holds on another day only if the run is told its date and does
  // not take it from the clock.
  EXPECT_TRUE(contains(again.out, "forms.43=16.12.2026\n"));
  EXPECT_TRUE(contains(again.out, "vat.0=19\n"));
  EXPECT_TRUE(contains(again.out, "forms.0=EUR\n"));
  EXPECT_TRUE(contains(again.out, "company.NAME1=\n"));
  EXPECT_TRUE(again.err.empty()) << again.err;
}

// The file breaks off after a few lines. Damage is no failure for the caller: the status stays 0,
// the message goes to the error output and the settings still go to the normal output. The plain
// "settings" call, without --write, also puts a complete file back, which the last check
// recognises by its EOF lines.
TEST(CliSettings, DamagedFileIsReportedAndRepaired) {
  TempDir dir;
  writeFile(dir / "BILVANO.CFG", "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n0\r\nKomma\r\nzwei\r\n");
  const auto result = cli(dir, {"settings"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(contains(result.err, "Die ZAV-Konfigdatei ist fehlerhaft\nÜberprüfen Sie alle Einstellungen"))
      << result.err;
  EXPECT_TRUE(contains(result.out, "decimals=2\n"));
  EXPECT_TRUE(contains(readFile(dir / "BILVANO.CFG"), "EOF\r\n0\r\n"));
}

// One Record serves for both entries: its bytes are taken once while it is live and once after
// markDeleted, so the two differ only by the deletion. Taking the first copy after the marking
// would leave no live record to check.
TEST(CliRecords, DumpsEveryFieldByNameWithDeletedRecords) {
  TempDir dir;
  Record customer(layout::customer);
  customer.fillWithBlanks();
  customer.setText("NUMMER", "1001");
  customer.setText("NAME", cp1252("Müller \"Söhne\""));
  customer.setInteger("SPEZIAL_NR", -1);
  std::string file = customer.bytes();
  customer.markDeleted();
  file += customer.bytes();
  writeFile(dir / "Kunden.ARD", file);

  const auto result = cli(dir, {"records", "customers"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto newline = result.out.find('\n');
  const std::string first = result.out.substr(0, newline);
  // rfind with start position 0 can match only at the very beginning, which makes this a "starts
  // with" check.
  EXPECT_EQ(first.rfind("{\"record\":0,\"NUMMER\":\"1001\",", 0), 0u) << first;
  // The name is stored in Windows-1252 but must come out as UTF-8, with its quotation marks
  // escaped for JSON.
  EXPECT_TRUE(contains(first, "\"NAME\":\"Müller \\\"Söhne\\\"\""));
  EXPECT_TRUE(contains(first, "\"SPEZIAL_NR\":-1"));
  EXPECT_TRUE(contains(first, "\"deleted\":false}"));
  // Searching from the first line break onwards keeps a match in record 0 from passing for one in
  // record 1. The deletion shows twice: as the text in NUMMER and as the flag at the end.
  EXPECT_TRUE(contains(result.out.substr(newline), "\"record\":1,\"NUMMER\":\"**gelöscht**\""));
  EXPECT_TRUE(contains(result.out.substr(newline), "\"deleted\":true}"));
}

TEST(CliRecords, DoublesAreJsonNumbersAndExtensionsAreRepaired) {
  TempDir dir;
  Record item(layout::lineItem);
  item.setInteger("ARTIKEL", 4);
  item.setNumber("ANZAHL", 2.5);
  item.setNumber("PREIS", 19.99);
  item.setNumber("RABATT", 0);
  item.setNumber("NAECHSTE", -1);
  writeFile(dir / "Positionen.ARD", item.bytes());
  // Two extension records of 373 bytes, all blanks. They must not come out as they lie there: the
  // dump gives MITARBEITER as -1 and ZUSATZ as empty text.
  writeFile(dir / "Bestell.ARD", std::string(373 * 2, ' '));

  auto result = cli(dir, {"records", "positions"});
  // The whole line is compared, so 19.99 may show no binary rounding digits, and the whole numbers
  // 0 and -1 no decimal point.
  EXPECT_EQ(result.out,
            "{\"record\":0,\"ARTIKEL\":4,\"ANZAHL\":2.5,\"PREIS\":19.99,\"RABATT\":0,\"NAECHSTE\":-1}\n");

  result = cli(dir, {"records", "purchases2"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(contains(result.out, "{\"record\":1,\"MITARBEITER\":-1,\"ZUSATZ\":\"\""));
}

// The test process itself takes the lock, and the started program meets it as a second process
// would. Reading verbs are refused too, with nothing on the normal output.
TEST(CliLock, AnotherProgramHoldingTheLockGivesStatus3AndMessage62) {
  TempDir dir;
  testing::ScriptedDesktop desktop;
  SingleUserLock held(dir.text(), desktop);
  ASSERT_TRUE(held.acquire());

  for (const auto& verb : std::vector<std::vector<std::string>>{{"records", "customers"}, {"settings"}}) {
    const auto result = cli(dir, verb);
    EXPECT_EQ(result.status, 3) << verb[0];
    EXPECT_TRUE(contains(result.err, "Netzwerkkontrolle: ZAV-Vizirov wird von einem\n")) << result.err;
    EXPECT_TRUE(result.out.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "Kunden.ARD")); // nothing was opened

  held.release();
  // The same call succeeds once the lock is free, so the status 3 above came from the lock and not
  // from the directory, which still has no customer file.
  EXPECT_EQ(cli(dir, {"records", "customers"}).status, 0);
}

TEST(Cli, BadInputGivesStatus2WithAGermanMessage) {
  TempDir dir;
  // An unknown verb, a verb without its kind, an unknown kind and a misspelt option.
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"}, {"records"}, {"records", "widgets"}, {"settings", "--wrte"}};
  for (const auto& arguments : cases) {
    const auto result = cli(dir, arguments);
    EXPECT_EQ(result.status, 2) << arguments[0];
    EXPECT_TRUE(contains(result.err, "bilvano-cli: ")) << result.err;
  }
  // These calls use runProgram because they pass their own --today and --dir. The 31st of February
  // is refused as a date, and "nirgends" is never created below the temporary directory.
  EXPECT_EQ(runProgram(BILVANO_CLI, {"--today", "31.02.2026", "settings"}).status, 2);
  EXPECT_EQ(runProgram(BILVANO_CLI, {"--dir", (dir / "nirgends").string(), "settings"}).status, 2);
  const auto help = runProgram(BILVANO_CLI, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(contains(help.out, "records ART"));
}

} // namespace
} // namespace bilvano

namespace bilvano {
namespace {

TEST(CliSettings, SetChangesAreCheckedThenWritten) {
  TempDir dir;
  auto result = cli(dir, {"settings", "--set", "company.NAME1=Muster GmbH", "--set", "caption.8=Firmenlogo.bmp",
                          "--write"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(contains(cli(dir, {"settings"}).out, "company.NAME1=Muster GmbH\n"));

  // Read after the successful write above, because that write is what creates the file.
  const std::string before = readFile(dir / "BILVANO.CFG");
  // One refused --set stops the whole run: the message names its key, and --write leaves the file
  // as it was although another assignment on the line is acceptable.
  result = cli(dir, {"settings", "--set", "vat.0=19", "--set", "byte.4=999", "--write"});
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(contains(result.err, "byte.4")) << result.err;
  EXPECT_EQ(readFile(dir / "BILVANO.CFG"), before); // nothing half-done
}

} // namespace
} // namespace bilvano
