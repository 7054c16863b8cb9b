/*
 * Runs restoreBackup between two real temporary directories and compares their whole contents by
 * file name. SetUp fills the backup with newer and the program directory with older data,
 * different in both length and letter, so that a mixture of the two equals neither. The cases take
 * a complete backup, two that are refused, and a run broken off at one hook call after another.
 */
#include "backup/restore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "backup/backup_set.h"
#include "base/cp1252.h"
#include "store/record_store.h"
#include "store/replacement_set.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::ScriptedDesktop;
using testing::TempDir;
using testing::writeFile;

class Restore : public ::testing::Test {
protected:
  void SetUp() override {
    // Lengths are whole multiples of the record length, since a file with a partial record at its
    // end makes the restore refuse the set.
    for (const auto& item : recordFileItems(backup.text()))
      writeFile(backup / item.name, std::string(item.recordLength * 2, 'n'));
    writeFile(backup / "BILVANO.CFG", "neue Einstellungen");
    for (const auto& item : recordFileItems(program.text()))
      writeFile(program / item.name, std::string(item.recordLength, 'a'));
    writeFile(program / "BILVANO.CFG", "alte Einstellungen");
  }
  std::map<std::string, std::string> filesIn(const fs::path& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(directory)) files[entry.path().filename().string()] = readFile(entry.path());
    return files;
  }
  RestoreResult restore(std::function<void(std::string_view)> hook = {}) {
    return restoreBackup(program.text(), program / "BILVANO.CFG", backup.text(), desktop, std::move(hook));
  }

  TempDir program;
  TempDir backup;
  ScriptedDesktop desktop;
};

TEST_F(Restore, PutsTheWholeSetBack) {
  const RestoreResult result = restore();
  ASSERT_TRUE(result.restored);
  EXPECT_EQ(result.files.size(), 16u);
  EXPECT_EQ(filesIn(program.path()), filesIn(backup.path()));
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Restore, AnIncompleteOrTornBackupChangesNothing) {
  const auto before = filesIn(program.path());
  fs::remove(backup / "Abo2.ARD");
  EXPECT_FALSE(restore().restored);
  EXPECT_NE(desktop.shownUtf8().back().find("Abo2.ARD fehlt."), std::string::npos);

  // Abo2.ARD goes back first, so that the second refusal can only come from Positionen.ARD: 77
  // bytes are two records of 36 and 5 left over.
  writeFile(backup / "Abo2.ARD", std::string(167, 'n'));
  writeFile(backup / "Positionen.ARD", std::string(36 * 2 + 5, 'n'));
  EXPECT_FALSE(restore().restored);
  EXPECT_NE(desktop.shownUtf8().back().find("Positionen.ARD endet mit 5 Bytes"), std::string::npos);
  EXPECT_EQ(filesIn(program.path()), before);
}

TEST_F(Restore, ACrashLeavesTheOldSetOrTheNewOne) {
  const auto older = filesIn(program.path());
  const auto newer = filesIn(backup.path());
  // Round 0 throws at the first hook call, round 1 at the second, and so on until a run has fewer
  // calls than crashAt and gets through.
  for (int crashAt = 0;; ++crashAt) {
    int step = 0;
    bool crashed = false;
    try {
      restore([&](std::string_view) {
        if (step++ == crashAt) throw std::runtime_error("crash");
      });
    } catch (const std::runtime_error&) {
      crashed = true;
    }
    // The next program that opens the record files finishes or forgets the half-done set.
    ScriptedDesktop quiet;
    RecordStore store(program.text(), quiet);
    store.open(RecordFileId::Customers);
    store.closeAll();
    const auto now = filesIn(program.path());
    // Comparing whole directories also catches a working file left behind, as its extra name
    // matches neither set.
    EXPECT_TRUE(now == older || now == newer) << crashAt;
    if (!crashed) break;
    // The next round must start from the old set again; after a round that ended with the new one,
    // its comparison would hold whatever the restore did.
    for (const auto& [name, content] : older) writeFile(program / name, content);
  }
}

} // namespace
} // namespace bilvano
