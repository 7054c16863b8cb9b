/*
 * Checks the backup against real files in two temporary directories, with a scripted desktop that
 * supplies the answers and records the boxes shown. The fixture writes a small program directory,
 * and services() bundles it with settings, store and callbacks for backupNow, runBackup and
 * backupCheck. Tests then compare the outcome, the boxes, the files in the target and
 * settings.backupCounts, which may change only when a backup completes or a due question is
 * declined. In the scripted answers 1 stands for Ja and 2 for Nein.
 */
#include "backup/backup_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "store/record_store.h"
#include "support/scripted_desktop.h"
#include "support/szdd_compressor.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::ScriptedDesktop;
using testing::TempDir;
using testing::writeFile;

// In the order of copying, as far as the tests rely on it: Kunden.ARD comes first, and three files
// are done when Lager.ARD fails. The copies take these spellings.
constexpr const char* kRecordFiles[] = {"Kunden.ARD",  "Mitarbei.ARD", "Artikel.ARD",  "Lager.ARD",
                                        "Auftrag.ARD", "Positionen.ARD", "Spezial.ARD", "StListe.ARD",
                                        "Direkt.ARD",  "Kunden2.ARD",  "Auftrag2.ARD", "Abo.ARD",
                                        "Abo2.ARD",    "Bestell.ARD",  "Bestell2.ARD"};

// Gives count whole records of length bytes, so that a file's size divided by the record length is
// the count the backup should find.
std::string records(std::size_t count, std::size_t length, char fill) { return std::string(count * length, fill); }

class Backup : public ::testing::Test {
protected:
  // Leaves 3 customers, 1 article of 318 bytes and 2 orders, hence the counts {3, 1, 2} expected
  // below. The purchase file has 1 record, so counting it in place of the order file would show.
  // With intervals of 100 no kind is due until a test lowers one.
  void SetUp() override {
    settings.backupDirectory = target.text();
    settings.backupIntervals = {100, 100, 100};
    writeFile(program / "Kunden.ARD", records(3, 542, 'k'));
    // An article file whose first bytes read like the LZ header stays as it is.
    writeFile(program / "Artikel.ARD", testing::szddHeader(5) + std::string(318 - 14, 'a'));
    writeFile(program / "Auftrag.ARD", records(2, 373, 'o'));
    writeFile(program / "Auftrag2.ARD", records(2, 167, 'e'));
    writeFile(program / "BESTELL.ARD", records(1, 373, 'b')); // an old installation's spelling
    writeFile(program / "Bestell2.ARD", records(1, 167, 'x'));
    writeFile(program / "BILVANO.CFG", "ZAV-FILEFORMAT\r\n");
  }

  // The callbacks work on the fixture itself: a test may change freeBytes after calling services()
  // and the next run sees the new value, and configurationWrites counts the requests to write the
  // configuration.
  BackupServices services() {
    return {settings, store, desktop, program / "BILVANO.CFG", [this] { ++configurationWrites; },
            [this](const fs::path&) { return std::optional<std::uint64_t>(freeBytes); }, {}};
  }

  // Maps the exact file name to the content. CONTROLL.NET is left out, so comparisons cover just
  // the record files and the configuration.
  std::map<std::string, std::string> filesIn(const fs::path& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(directory))
      if (entry.path().filename() != "CONTROLL.NET") files[entry.path().filename().string()] = readFile(entry.path());
    return files;
  }

  // Compares the first 20 characters of the catalogue text at the start of each box, so a message
  // counts as shown even where its later part differs.
  bool shown(int number) const {
    for (const auto& message : desktop.shown)
      if (message.text.rfind(messageText(number).substr(0, 20), 0) == 0) return true;
    return false;
  }

  // Members are initialized in this order: the store takes the program directory and the desktop,
  // so both have to stand before it.
  TempDir program;
  TempDir target;
  Settings settings;
  ScriptedDesktop desktop;
  RecordStore store{program.text(), desktop};
  std::uint64_t freeBytes = 1 << 30;
  int configurationWrites = 0;
};

TEST_F(Backup, CopiesEveryRecordFileAndTheConfigurationExactly) {
  // Without a scripted answer the question counts as Ja and the backup goes ahead.
  auto s = services();
  const BackupResult result = backupNow(s);
  ASSERT_EQ(result.outcome, BackupOutcome::Completed);
  EXPECT_EQ(desktop.shownUtf8().size(), 1u); // message 48 alone

  // The missing files were created empty by opening the set; all were copied, byte for byte.
  const auto copies = filesIn(target.path());
  // 15 record files and the configuration make 16 copies, although SetUp wrote only 7 files.
  ASSERT_EQ(copies.size(), std::size(kRecordFiles) + 1);
  for (const char* name : kRecordFiles) EXPECT_TRUE(copies.count(name)) << name;
  EXPECT_EQ(copies.at("Artikel.ARD"), readFile(program / "Artikel.ARD"));
  // The source is spelt BESTELL.ARD; its copy takes the spelling of the set.
  EXPECT_EQ(copies.at("Bestell.ARD"), records(1, 373, 'b'));
  EXPECT_EQ(copies.at("BILVANO.CFG"), "ZAV-FILEFORMAT\r\n");
  ASSERT_EQ(result.copied.size(), copies.size());
  EXPECT_EQ(result.copied[0].name, "Kunden.ARD");
  EXPECT_EQ(result.copied[0].bytes, 3 * 542);

  // The counts at last backup are the orders of the order file, whatever family ran last.
  EXPECT_EQ(settings.backupCounts, (std::array<double, 3>{3, 1, 2}));
  // A completed backup stores the directory with a closing slash; a refused one leaves the text as
  // entered.
  EXPECT_EQ(settings.backupDirectory, target.text() + "/");
  EXPECT_FALSE(desktop.busy);
}

// The configuration comes last and is still listed, but without a byte count. Its older copy has
// to go, or the target would pair new records with settings that no longer exist.
TEST_F(Backup, AMissingConfigurationCountsAsCopiedAndTakesItsOlderCopyAway) {
  fs::remove(program / "BILVANO.CFG");
  writeFile(target / "BILVANO.CFG", "older settings");
  auto s = services();
  const BackupResult result = runBackup(s);
  ASSERT_EQ(result.outcome, BackupOutcome::Completed);
  EXPECT_EQ(result.copied.back().name, "BILVANO.CFG");
  EXPECT_FALSE(result.copied.back().bytes);
  EXPECT_FALSE(fs::exists(target / "BILVANO.CFG"));
}

// With a configuration in use outside the program directory both files are copied, the
// workstation's own and BILVANO.CFG.
TEST_F(Backup, AWorkstationsOwnConfigurationIsCopiedUnderItsName) {
  TempDir workstation;
  writeFile(workstation / "PLATZ2.CFG", "ZAV-FILEFORMAT\r\nPlatz 2\r\n");
  auto s = services();
  s.configurationInUse = workstation / "PLATZ2.CFG";
  ASSERT_EQ(runBackup(s).outcome, BackupOutcome::Completed);
  EXPECT_EQ(readFile(target / "PLATZ2.CFG"), "ZAV-FILEFORMAT\r\nPlatz 2\r\n");
  EXPECT_EQ(readFile(target / "BILVANO.CFG"), "ZAV-FILEFORMAT\r\n");
}

// backupNow asks before it starts, while runBackup goes straight to work; this is why most tests
// here call runBackup.
TEST_F(Backup, DeclinedQuestionCopiesNothing) {
  desktop.answers = {2};
  auto s = services();
  EXPECT_EQ(backupNow(s).outcome, BackupOutcome::Declined);
  EXPECT_TRUE(filesIn(target.path()).empty());
  EXPECT_EQ(settings.backupCounts, (std::array<double, 3>{0, 0, 0}));
}

TEST_F(Backup, UnusableDirectoriesAreRefusedByName) {
  // A plain file in the place of a directory, for the last case of the table.
  writeFile(target / "datei", "no directory");
  const struct {
    std::string directory;
    std::vector<int> answers;
    bool floppyPrompt;
    const char* named;
  } cases[] = {
      {"", {}, false, "kein Sicherungsverzeichnis"},
      {"   ", {}, false, "kein Sicherungsverzeichnis"},
      {"A:\\", {}, false, "A:\\ ist das Stammverzeichnis"}, // the default: the root directory here
      {"/", {}, false, "/ ist das Stammverzeichnis"},
      {"a:\\SICHER", {1}, true, "a:\\SICHER|gibt es nicht"},
      {target.text() + "/fehlt", {}, false, "fehlt|gibt es nicht"},
      {target.text() + "/datei", {}, false, "datei|ist eine Datei"},
  };
  // A refusal shows one box. The drive a: case first shows the floppy prompt, answered with Ja,
  // and the directory check then adds the second; the reason is in the last box either way.
  for (const auto& c : cases) {
    desktop.shown.clear();
    desktop.answers.assign(c.answers.begin(), c.answers.end());
    settings.backupDirectory = c.directory;
    auto s = services();
    EXPECT_EQ(runBackup(s).outcome, BackupOutcome::Refused) << c.directory;
    ASSERT_EQ(desktop.shown.size(), c.floppyPrompt ? 2u : 1u) << c.directory;
    EXPECT_NE(desktop.shown.back().text.find(cp1252(c.named)), std::string::npos) << desktop.shown.back().text;
    EXPECT_EQ(settings.backupDirectory, c.directory); // nothing stored
  }
  EXPECT_EQ(settings.backupCounts, (std::array<double, 3>{0, 0, 0}));
}

TEST_F(Backup, TheFloppyPromptComesForDrivesAAndBOnlyAndNeinEndsQuietly) {
  // "B:\" alone would be the root directory here, which is refused before any prompt.
  for (const char* directory : {"A:\\SICHER", "b:\\sicher"}) {
    desktop.shown.clear();
    desktop.answers = {2};
    settings.backupDirectory = directory;
    auto s = services();
    EXPECT_EQ(runBackup(s).outcome, BackupOutcome::Declined) << directory;
    ASSERT_EQ(desktop.shown.size(), 1u) << directory;
    // The prompt names the drive by the first two characters as entered, so "b:\\sicher" gives
    // "b:" in small letters.
    EXPECT_EQ(utf8FromCp1252(desktop.shown[0].text),
              "Bitte die Diskette in das Laufwerk|                      " + std::string(directory).substr(0, 2) +
                  "   legen!");
  }
  desktop.shown.clear();
  settings.backupDirectory = target.text();
  auto s = services();
  // A directory outside drives A and B brings no prompt, and a completed runBackup shows no box of
  // its own.
  EXPECT_EQ(runBackup(s).outcome, BackupOutcome::Completed);
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Backup, FreeSpaceCountsWhatTheOlderCopiesFree) {
  // Needed: every file of the set (the configuration and the extensions too).
  std::uint64_t needed = 0;
  for (const char* name : kRecordFiles)
    if (fs::exists(program / name)) needed += fs::file_size(program / name); // not "Bestell.ARD":
  // Where names are case-sensitive the loop does not find "Bestell.ARD", so the old spelling is
  // added here. In all 1626 + 318 + 746 + 334 + 167 + 373 + 16 = 3580 bytes are needed.
  needed += fs::file_size(program / "BESTELL.ARD") + fs::file_size(program / "BILVANO.CFG");

  // One byte short: 3579 free against 3580 needed. The refusal has to come before the first copy,
  // as the empty target shows.
  freeBytes = needed - 1;
  auto s = services();
  EXPECT_EQ(runBackup(s).outcome, BackupOutcome::NotEnoughSpace);
  EXPECT_TRUE(shown(46));
  EXPECT_TRUE(filesIn(target.path()).empty());
  EXPECT_EQ(settings.backupCounts, (std::array<double, 3>{0, 0, 0}));

  freeBytes = needed; // equal sizes pass
  EXPECT_EQ(runBackup(s).outcome, BackupOutcome::Completed);

  // A second backup over the first needs only the room the grown file takes in addition.
  writeFile(program / "Kunden.ARD", records(4, 542, 'k'));
  // Kunden.ARD grew from 3 to 4 records while the other copies are replaced by files of equal
  // size, so 542 bytes are just enough. The next round grows it from 4 to 5 records with 541 bytes
  // free and is refused.
  freeBytes = 542;
  EXPECT_EQ(runBackup(s).outcome, BackupOutcome::Completed);
  freeBytes = 541;
  writeFile(program / "Kunden.ARD", records(5, 542, 'k'));
  EXPECT_EQ(runBackup(s).outcome, BackupOutcome::NotEnoughSpace);
}

TEST_F(Backup, AFailedCopyNamesTheFileAndKeepsTheCounts) {
  fs::create_directory(target / "Lager.ARD"); // a directory where the copy should go
  // With an entry inside, the directory can neither be replaced by a rename nor taken away by a
  // plain remove.
  fs::create_directory(target / "Lager.ARD" / "inhalt");
  auto s = services();
  const BackupResult result = runBackup(s);
  EXPECT_EQ(result.outcome, BackupOutcome::Failed);
  ASSERT_EQ(desktop.shown.size(), 1u);
  const std::string text = utf8FromCp1252(desktop.shown[0].text);
  EXPECT_EQ(text.rfind("      Sicherung ist nicht abgeschlossen!|Es ist ein Fehler beim kopieren aufgetreten!| |", 0), 0u)
      << text;
  EXPECT_NE(text.find((target / "Lager.ARD").string()), std::string::npos) << text;
  EXPECT_EQ(settings.backupCounts, (std::array<double, 3>{0, 0, 0}));
  // The files before it stay copied; none after it was started.
  EXPECT_EQ(result.copied.size(), 3u);
  EXPECT_TRUE(fs::exists(target / "Artikel.ARD"));
  EXPECT_FALSE(fs::exists(target / "Auftrag.ARD"));
}

TEST_F(Backup, AKilledBackupLeavesWholeFilesOnly) {
  // The target holds an older backup; the program directory must never change.
  auto s = services();
  // This complete run also creates the record files missing from the program directory, so the
  // snapshot taken below already contains them and the later runs add none.
  ASSERT_EQ(runBackup(s).outcome, BackupOutcome::Completed);
  const auto older = filesIn(target.path());
  writeFile(program / "Kunden.ARD", records(4, 542, 'n'));
  writeFile(program / "Abo.ARD", records(1, 373, 'n'));
  writeFile(program / "Abo2.ARD", records(1, 167, 'n'));
  const auto before = filesIn(program.path());

  // Each round ends the backup one step later than the round before. The target is not reset in
  // between, so a round starts on whatever mixture of older and newer copies the last one left.
  for (int killAt = 0; killAt < 34; ++killAt) {
    // The backup runs in a child process, so that it can be ended in the middle while the test
    // goes on. The child leaves through _exit, which runs no destructors; otherwise its TempDir
    // objects would delete the directories the parent still needs.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int step = 0;
      auto killed = services();
      killed.stepHook = [&](std::string_view) {
        // Counts the calls of the hook from 0: with killAt 2 the first two steps pass and the
        // third ends the process.
        if (step++ == killAt) ::_exit(9);
      };
      runBackup(killed);
      ::_exit(0);
    }
    // The child must have ended before the checks, since it writes to the directories they read.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Accepts both ends of the child, 9 from the hook and 0 when the backup finished before step
    // killAt; only an end by a signal fails here.
    EXPECT_TRUE(WIFEXITED(status)) << killAt;
    EXPECT_TRUE(filesIn(program.path()) == before) << killAt;
    // A copy must be whole, old or new: Kunden.ARD has its 3 former records or the 4 new ones. A
    // file name the older backup did not have makes at() throw and fails the test as well.
    // BESTELL.ARD is looked up under its spelling in the program directory.
    for (const auto& [name, content] : filesIn(target.path()))
      EXPECT_TRUE(content == older.at(name) || content == before.at(name == "Bestell.ARD" ? "BESTELL.ARD" : name))
          << killAt << " " << name;
  }
}

// ---------------------------------------------------------------------------------------
// The automatic check after a command

class BackupCheck : public Backup {};

// A kind is due when its current count less the stored one reaches the interval. The current
// counts are {3, 1, 2}: in the second case 3 - 0 stays below 4 but 1 - 0 reaches 1, and in the
// fourth the orders have grown by 2 - 2 = 0, below 1.
TEST_F(BackupCheck, AKindIsDueWhenItGrewByItsInterval) {
  const struct {
    std::array<double, 3> intervals;
    std::array<double, 3> counts;
    DueKinds due;
  } cases[] = {
      {{3, 100, 100}, {0, 0, 0}, {true, false, false}},   // a count equal to the interval is due
      {{4, 1, 100}, {0, 0, 0}, {false, true, false}},
      {{100, 100, 2}, {0, 0, 0}, {false, false, true}},
      {{100, 100, 1}, {0, 0, 2}, {false, false, false}},
      {{0, 0, 0}, {3, 1, 2}, {true, true, true}},         // an interval of 0: after every command
  };
  for (const auto& c : cases) {
    settings.backupIntervals = c.intervals;
    settings.backupCounts = c.counts;
    EXPECT_EQ(dueKinds(settings, currentRecordCounts(program.text())), c.due);
  }
}

TEST_F(BackupCheck, NeinStoresTheDueKindsAndAnIntervalOfZeroAsksAgain) {
  settings.backupIntervals = {100, 100, 0};
  settings.backupCounts = {1, 0, 0};
  desktop.answers = {2};
  auto s = services();
  BackupCheckResult result = backupCheck(s);
  EXPECT_TRUE(result.asked);
  EXPECT_FALSE(result.answeredYes);
  // The customers grew from 1 to 3, far from their interval of 100, so their stored count stays 1;
  // Nein moves on only the kinds that were due.
  EXPECT_EQ(settings.backupCounts, (std::array<double, 3>{1, 0, 2})); // only the orders
  EXPECT_EQ(configurationWrites, 1);
  EXPECT_TRUE(filesIn(target.path()).empty());

  desktop.answers = {2};
  // The orders have now grown by 2 - 2 = 0, which still reaches an interval of 0.
  EXPECT_TRUE(backupCheck(s).asked);
  EXPECT_EQ(configurationWrites, 2);
}

// Growth of 3, 1 and 2 stays below the intervals of 100, so there is neither a question nor a
// write.
TEST_F(BackupCheck, NothingDueAsksNothing) {
  auto s = services();
  const BackupCheckResult result = backupCheck(s);
  EXPECT_FALSE(result.asked);
  EXPECT_TRUE(desktop.shown.empty());
  EXPECT_EQ(configurationWrites, 0);
}

TEST_F(BackupCheck, JaBacksUpAndSetsAllThreeCounts) {
  settings.backupIntervals = {2, 100, 100};
  // After a purchase-order command the check still counts the order file.
  store.setOrderFamily(OrderFamily::Purchases);
  auto s = services();
  const BackupCheckResult result = backupCheck(s);
  EXPECT_TRUE(result.answeredYes);
  EXPECT_EQ(result.backup.outcome, BackupOutcome::Completed);
  // Only the customers were due, with 3 records against an interval of 2, yet the completed backup
  // sets all three counts. A third count of 1 would mean that the purchase file had been counted.
  EXPECT_EQ(settings.backupCounts, (std::array<double, 3>{3, 1, 2}));
  EXPECT_EQ(configurationWrites, 0); // the counts reach the file with its next write
  EXPECT_EQ(store.orderFamily(), OrderFamily::Purchases);
  EXPECT_TRUE(fs::exists(target / "Kunden.ARD"));
}

} // namespace
} // namespace bilvano
