/*
 * Checks the editor of the backup settings against a real configuration file in a temporary
 * directory. The editor works on its own input texts: takeOver() moves them into the settings and
 * the file, while clear() and cancel() go back to what the file holds. The fixture therefore
 * writes the defaults before each test.
 */
#include "backup/backup_settings_editor.h"

#include <gtest/gtest.h>

#include "config/configuration_file.h"
#include "platform/clock.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

class BackupSettings : public ::testing::Test {
protected:
  void SetUp() override {
    applyDefaults(settings, dir.text(), clock.today());
    file.write(settings);
  }
  SettingsServices services() { return {settings, file, desktop, clock, lock, dir.text()}; }

  // The file and the lock are built from this directory, and the lock from the desktop too, so
  // they have to follow them.
  TempDir dir;
  Settings settings;
  ConfigurationFile file{dir.text(), "", false};
  ScriptedDesktop desktop;
  FixedDateClock clock{{16, 12, 2026}};
  SingleUserLock lock{dir.text(), desktop};
};

TEST_F(BackupSettings, ShowsAndStoresIntervalsDirectoryAndSwitch) {
  BackupSettingsEditor editor(services());
  EXPECT_EQ(editor.title(), "Sicherungseinstellungen");
  EXPECT_EQ(editor.helpKeyword(), "Sicherungseinstellungen");
  ASSERT_EQ(editor.inputs().size(), 4u);
  EXPECT_EQ(editor.inputs()[0].text, "100");
  EXPECT_EQ(editor.input("backup.dir").text, "A:\\");
  EXPECT_EQ(editor.input("backup.dir").width, 41u);
  EXPECT_FALSE(editor.automatic());

  editor.setText("backup.interval.0", "25");
  // A number is read as far as it goes: "7.5x" gives 7.5, and "nichts", without a digit, gives 0.
  editor.setText("backup.interval.1", "7.5x");
  editor.setText("backup.interval.2", "nichts");
  editor.setText("backup.dir", "  /mnt/Sicherung/Firma  "); // the letter case stays: paths need it
  editor.setAutomatic(true);
  ASSERT_TRUE(editor.takeOver());
  EXPECT_EQ(settings.backupIntervals, (std::array<double, 3>{25, 7.5, 0}));
  EXPECT_EQ(settings.backupDirectory, "/mnt/Sicherung/Firma");
  EXPECT_TRUE(settings.autoBackup);

  // Reading into fresh settings shows that takeOver() wrote the file and did not just change the
  // memory.
  Settings reread;
  file.read(reread, clock.today(), desktop);
  EXPECT_EQ(reread.backupDirectory, "/mnt/Sicherung/Firma");
  EXPECT_TRUE(reread.autoBackup);
}

TEST_F(BackupSettings, AbbruchAndSaeubernReadTheFileAgain) {
  BackupSettingsEditor editor(services());
  editor.setText("backup.dir", "/anders");
  editor.setAutomatic(true);
  // Nein keeps the typed text; Ja, scripted below, brings back the defaults from the file.
  desktop.answers = {2};
  EXPECT_FALSE(editor.clear());
  EXPECT_EQ(editor.input("backup.dir").text, "/anders");
  desktop.answers = {1};
  EXPECT_TRUE(editor.clear());
  EXPECT_EQ(editor.input("backup.dir").text, "A:\\");
  EXPECT_FALSE(editor.automatic());
  EXPECT_NE(desktop.shownUtf8().back().find("Aktuellen Datensatz säubern"), std::string::npos);

  settings.backupIntervals[0] = 3; // changed in memory, never written
  // cancel() restores the shared settings as well as the inputs, so the 3 becomes the 100 of the
  // file.
  editor.cancel();
  EXPECT_EQ(settings.backupIntervals[0], 100);
}

} // namespace
} // namespace bilvano
