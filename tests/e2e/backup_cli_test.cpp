// The backup and data-maintenance verbs of bilvano-cli, started as real processes on
// temporary program directories: backup, backup-check, restore, volumes, delete-data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "e2e/cli_runner.h"
#include "support/other_workstation.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

namespace fs = std::filesystem;
using testing::cli;
using testing::contains;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// The sample company's customers (the first `limit` of them), entered as the installation
// lays them out.
void addSampleCustomers(const TempDir& dir, std::size_t limit = 1000) {
  // An ASSERT in a void helper ends just the helper, not the calling test, which goes on with the
  // records entered so far.
  for (const auto& result : testing::addSampleRecords(dir, "customer", "sample-customers.txt", limit))
    ASSERT_EQ(result.status, 0) << result.err;
}

// Maps file name to whole content, so two directories can be compared with one ==. It looks at the
// top level only, and the suffix match is case-sensitive; other files a test puts beside the data,
// such as "datei", stay out of the comparison.
std::map<std::string, std::string> dataFiles(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".ARD") || name.ends_with(".CFG")) files[name] = readFile(entry.path());
  }
  return files;
}

TEST(BackupCli, ABackupAndRestoreOfTheSampleCompanyIsByteIdentical) {
  TempDir dir;
  TempDir target;
  addSampleCustomers(dir);
  const auto backup = cli(dir, {"backup", "--to", target.text(), "--yes"});
  ASSERT_EQ(backup.status, 0) << backup.err;
  // 542 is the length in bytes of one customer record. The division drops a remainder, so the
  // comparison with customers * 542 below also shows that the file holds whole records: 600 bytes
  // would give 1 customer and 542, not 600.
  const auto customers = fs::file_size(dir / "Kunden.ARD") / 542;
  EXPECT_GT(customers, 3u);
  EXPECT_EQ(backup.out.substr(0, backup.out.find('\n') + 1), "Kunden.ARD\t" + std::to_string(customers * 542) + "\n");
  EXPECT_TRUE(contains(backup.out, "\nBestell2.ARD\t0\n"));
  EXPECT_TRUE(contains(backup.out, "\nBILVANO.CFG\t"));
  const auto copies = dataFiles(target.path());
  // Counts the record files and BILVANO.CFG together. Without it, a file left out of the backup
  // would go unnoticed, since the loop below visits just the files that were copied.
  EXPECT_EQ(copies.size(), 16u);
  for (const auto& [name, content] : copies) {
    if (name == "BILVANO.CFG") continue; // written anew with the counts after the copy
    EXPECT_EQ(content, readFile(dir / name)) << name;
  }

  // --to is for this run; the counts of the backup are written with the configuration.
  const auto settings = cli(dir, {"settings"}).out;
  EXPECT_TRUE(contains(settings, "backup.dir=A:\\\n")) << settings;
  EXPECT_TRUE(contains(settings, "backup.count.0=" + std::to_string(customers) + "\n")) << settings;

  // Deleting first gives the restore something to bring back; otherwise the comparison at the end
  // could pass with a restore that copies nothing.
  ASSERT_EQ(cli(dir, {"delete-data", "orders", "customers", "articles", "--yes"}).status, 0);
  const auto restore = cli(dir, {"restore", "--from", target.text(), "--yes"});
  ASSERT_EQ(restore.status, 0) << restore.err;
  // Compared with the copies read before the deletion, BILVANO.CFG included: the restore brings
  // back the configuration as it stands in the backup.
  EXPECT_EQ(dataFiles(dir.path()), copies);
}

TEST(BackupCli, QuestionsAnsweredNeinAndUnusableTargetsCopyNothing) {
  TempDir dir;
  TempDir target;
  addSampleCustomers(dir, 3);
  // Without --yes the question goes to stderr and counts as answered "Nein": status 1, and not one
  // file in the target.
  auto result = cli(dir, {"backup", "--to", target.text()});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, "Soll ich nun die aktuellen Daten")) << result.err;
  EXPECT_TRUE(fs::is_empty(target.path()));

  // The stored default "A:\" is the root directory on this system.
  result = cli(dir, {"backup", "--yes"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, "Das Sicherungsverzeichnis A:\\ ist das Stammverzeichnis")) << result.err;

  writeFile(target / "datei", "x");
  result = cli(dir, {"backup", "--to", (target / "datei").string(), "--yes"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, "ist eine Datei, kein Verzeichnis")) << result.err;

  // A directory with something in it occupies the name of a record file, so the copy of that one
  // file fails while the target itself is usable. The message has to name the file.
  fs::create_directories(target / "Spezial.ARD" / "drin");
  result = cli(dir, {"backup", "--to", target.text(), "--yes"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, "Sicherung ist nicht abgeschlossen!")) << result.err;
  EXPECT_TRUE(contains(result.err, "Spezial.ARD")) << result.err;
  // The counts move on only with a complete backup: three customers exist, yet the stored count is
  // still 0 after the failed runs above.
  EXPECT_TRUE(contains(cli(dir, {"settings"}).out, "backup.count.0=0\n"));

  // Status 2 is for a wrong call, here an option without its value and a stray word; status 1
  // above is for a call that was understood but refused or failed.
  EXPECT_EQ(cli(dir, {"backup", "--to"}).status, 2);
  EXPECT_EQ(cli(dir, {"backup", "jetzt"}).status, 2);
}

TEST(BackupCli, ATornRecordFileIsNamedCopiedAsItIsAndNotRestored) {
  TempDir dir;
  TempDir target;
  // One whole record of 542 bytes and 58 bytes of a second one, hence the 58 in both messages
  // below.
  writeFile(dir / "Kunden.ARD", std::string(542 + 58, 'k'));
  auto result = cli(dir, {"backup", "--to", target.text(), "--yes"});
  // For the backup a torn file is a warning: it is named on stderr, but the status stays 0 and the
  // copy keeps the odd bytes. The restore below treats the same file as an error.
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(contains(result.err, "Kunden.ARD endet mit 58 Bytes")) << result.err;
  EXPECT_EQ(readFile(target / "Kunden.ARD"), readFile(dir / "Kunden.ARD")); // nothing lost

  result = cli(dir, {"restore", "--from", target.text(), "--yes"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, "Kunden.ARD endet mit 58 Bytes,\ndie keinen ganzen Datensatz bilden.")) << result.err;
}

TEST(BackupCli, TheReminderAsksOnlyWhenAKindIsDue) {
  TempDir dir;
  TempDir target;
  addSampleCustomers(dir, 3);
  auto result = cli(dir, {"backup-check"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");

  // The count stored so far is 0 and there are 3 customers, so an interval of 3 is just reached;
  // reaching it is enough to be due. The target has to be stored as backup.dir because
  // backup-check is called without --to.
  ASSERT_EQ(cli(dir, {"settings", "--set", "backup.interval.0=3", "--set", "backup.dir=" + target.text(), "--write"})
                .status,
            0);
  result = cli(dir, {"backup-check"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "{\"due\":[\"customers\"],\"answer\":\"Nein\"}\n");
  // The count moves up to 3 even though the answer was "Nein". That is why the next check finds 3
  // - 3 = 0 new customers and stays silent.
  EXPECT_TRUE(contains(cli(dir, {"settings"}).out, "backup.count.0=3\n"));
  EXPECT_EQ(cli(dir, {"backup-check"}).out, ""); // asked again only after another interval

  // With an interval of 0 a kind is due even with nothing new: no orders exist, and 0 new ones
  // already reach 0. Customers are not due, having been counted just before.
  ASSERT_EQ(cli(dir, {"settings", "--set", "backup.interval.2=0", "--write"}).status, 0);
  result = cli(dir, {"backup-check", "--yes"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The first line is the reminder; the lines of the backup that "Ja" started follow it, with 3 *
  // 542 = 1626 bytes for the customers.
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "{\"due\":[\"orders\"],\"answer\":\"Ja\"}");
  EXPECT_TRUE(contains(result.out, "\nKunden.ARD\t1626\n"));
  EXPECT_TRUE(fs::exists(target / "Kunden.ARD"));
}

TEST(BackupCli, VolumesShowTheWindowsRows) {
  TempDir dir;
  // 20 * 542 = 10840 bytes, and 10840 / 1024 = 10.59, shown as 10.6.
  writeFile(dir / "Kunden.ARD", std::string(20 * 542, ' '));
  // 73 bytes are two records of 36 and one byte over. The count is not cut to whole records: 73 /
  // 36 = 2.02777777777778. The other record files do not exist and show as 0.
  writeFile(dir / "StListe.ARD", std::string(73, ' '));
  const auto result = cli(dir, {"volumes"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "{\"label\":\"Kunden:\",\"count\":\"20\",\"size\":\"10.6 K-Byte\"}\n"
                        "{\"label\":\"Zusätze:\",\"count\":\"0\",\"size\":\"0 K-Byte\"}\n"
                        "{\"label\":\"Artikel:\",\"count\":\"0\",\"size\":\"0 K-Byte\"}\n"
                        "{\"label\":\"Stückliste:\",\"count\":\"2.02777777777778\",\"size\":\"0.1 K-Byte\"}\n"
                        "{\"label\":\"Lager:\",\"count\":\"0\",\"size\":\"0 K-Byte\"}\n"
                        "{\"label\":\"Aufträge:\",\"count\":\"0\",\"size\":\"0 K-Byte\"}\n"
                        "{\"label\":\"Posten:\",\"count\":\"0\",\"size\":\"0 K-Byte\"}\n"
                        "{\"label\":\"Direktfak.:\",\"count\":\"0\",\"size\":\"0 K-Byte\"}\n");
  EXPECT_EQ(cli(dir, {"volumes", "mehr"}).status, 2);
}

TEST(BackupCli, DeleteDataRemovesTheGroupsAfterItsQuestions) {
  TempDir dir;
  // The last two names belong to none of the groups deleted below and must survive.
  for (const char* name : {"Auftrag.ARD", "BESTELL.ARD", "Kunden.ARD", "Artikel.ARD", "Mitarbei.ARD", "BILVANO.CFG"})
    writeFile(dir / name, "x");

  // --yes answers questions but does not lift this rule: customers cannot go while the orders
  // stay. Kunden.ARD is still there afterwards, as the list of deleted files further down shows.
  auto result = cli(dir, {"delete-data", "customers", "--yes"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, "Wenn Sie die Kunden löschen möchten,\nmüssen Sie auch die Aufträge löschen!"))
      << result.err;
  result = cli(dir, {"delete-data", "orders"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, "Aufträge L Ö S C H E N?"));
  EXPECT_TRUE(fs::exists(dir / "Auftrag.ARD"));

  result = cli(dir, {"delete-data", "orders", "customers", "articles", "--yes"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Auftrag.ARD\nBESTELL.ARD\nKunden.ARD\nArtikel.ARD\n");
  EXPECT_TRUE(fs::exists(dir / "Mitarbei.ARD"));
  EXPECT_TRUE(fs::exists(dir / "BILVANO.CFG"));
  EXPECT_EQ(cli(dir, {"delete-data", "rechnungen", "--yes"}).status, 2);
  EXPECT_EQ(cli(dir, {"delete-data"}).status, 2);
}

TEST(BackupCli, RestoreRefusesAnIncompleteBackupAndAHeldLockStopsEveryVerb) {
  TempDir dir;
  TempDir target;
  addSampleCustomers(dir, 3);
  ASSERT_EQ(cli(dir, {"backup", "--to", target.text(), "--yes"}).status, 0);
  fs::remove(target / "Lager.ARD");
  // Taken after the backup, because the backup itself rewrites BILVANO.CFG with the new counts.
  const auto before = dataFiles(dir.path());
  auto result = cli(dir, {"restore", "--from", target.text(), "--yes"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, "Lager.ARD fehlt.")) << result.err;
  // Puts the missing file back, so that the absent --yes is what stops the next restore. The
  // comparison after it covers both refused restores.
  writeFile(target / "Lager.ARD", std::string(193, ' '));
  EXPECT_EQ(cli(dir, {"restore", "--from", target.text()}).status, 1); // "Nein"
  EXPECT_EQ(dataFiles(dir.path()), before);
  EXPECT_EQ(cli(dir, {"restore"}).status, 2);

  // The lock must be held by another process, as it would be by a second running program; each
  // verb then ends with status 3. Those that ask get --yes, so a "Nein" cannot be what stops them.
  const pid_t other = testing::holdLockInChild(dir.text());
  ASSERT_GT(other, 0);
  // The first element spells out its type because the type of the list is deduced from it; the
  // nested braces after it have none of their own.
  for (std::vector<std::string> verb : {std::vector<std::string>{"backup", "--to", target.text(), "--yes"},
                                        {"backup-check", "--yes"},
                                        {"volumes"},
                                        {"delete-data", "orders", "--yes"},
                                        {"restore", "--from", target.text(), "--yes"}})
    EXPECT_EQ(cli(dir, verb).status, 3) << verb[0];
  // Reached even when a verb gives the wrong status, since the loop uses EXPECT; an ASSERT there
  // would leave the test with the child still running.
  testing::endChild(other);
  EXPECT_EQ(dataFiles(dir.path()), before);
}

} // namespace
} // namespace bilvano
