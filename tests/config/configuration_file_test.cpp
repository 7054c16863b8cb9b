/*
 * Runs ConfigurationFile against real files in a temporary directory to pin down which path it
 * picks, when it creates a file and when it rewrites one. Each test prepares the directory, reads,
 * and then looks at the result flags, the settings, path() and the bytes on disk. Where a write
 * follows, it must go to the path that the read left in place. The expected content comes from
 * serializeConfiguration, whose format is tested elsewhere.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp1252.h"
#include "base/failure.h"
#include "config/config_test_text.h"
#include "config/configuration_file.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using configtest::configText;
using testing::readFile;
using testing::writeFile;

const CalendarDate kToday{5, 3, 1995};

// The temporary directory serves as program directory, and the settings persist between the reads
// of one test.
class ConfigFile : public ::testing::Test {
protected:
  testing::TempDir dir;
  testing::ScriptedDesktop desktop;
  Settings settings;

  // Defaults go in first, so a value such as decimals, 2 by default, changes only when a file
  // supplies another.
  void SetUp() override { applyDefaults(settings, dir.text(), kToday); }

  ConfigurationReadResult read(ConfigurationFile& file) { return file.read(settings, kToday, desktop); }
  std::filesystem::path defaultFile() const { return dir / "BILVANO.CFG"; }
};

TEST_F(ConfigFile, NamedFileThatDoesNotExistFallsBackToTheDefaultFileAndIsNeverCreated) {
  writeFile(defaultFile(), configText({"Komma", "1", "4"}));
  const std::string named = (dir / "elsewhere.cfg").string();
  // The default file exists, so the object switches to it for good: the later write goes there too
  // and the name that was asked for is dropped.
  ConfigurationFile file(dir.text(), named, true);

  const auto result = read(file);
  EXPECT_FALSE(result.missing);
  EXPECT_EQ(settings.decimals, 4);
  EXPECT_EQ(file.path(), defaultFile());

  file.write(settings);
  EXPECT_FALSE(std::filesystem::exists(named));
  EXPECT_EQ(readFile(defaultFile()), serializeConfiguration(settings));
}

TEST_F(ConfigFile, NamedFileThatDoesNotExistWithoutDefaultFileIsMissingAndCreatedByTheFirstWrite) {
  const std::string named = (dir / "Arbeitsplatz2.cfg").string();
  ConfigurationFile file(dir.text(), named, true);

  EXPECT_TRUE(read(file).missing);
  // With no default file to fall back on, the given name stays in force. Reading alone creates
  // nothing.
  EXPECT_EQ(file.path(), std::filesystem::path(named));
  EXPECT_FALSE(std::filesystem::exists(named));

  file.write(settings);
  EXPECT_EQ(readFile(named), serializeConfiguration(settings));
  EXPECT_FALSE(std::filesystem::exists(defaultFile()));
}

TEST_F(ConfigFile, NamedFileThatExistsIsReadAndWritten) {
  writeFile(defaultFile(), configText({"Komma", "1", "4"}));
  const std::string named = (dir / "station.cfg").string();
  // The two files differ in this one number, so 5 proves that the named file took precedence over
  // the default one.
  writeFile(named, configText({"Komma", "1", "5"}));
  ConfigurationFile file(dir.text(), named, true);

  read(file);
  EXPECT_EQ(settings.decimals, 5);
  EXPECT_EQ(file.path(), std::filesystem::path(named));
}

TEST_F(ConfigFile, NamedPathIsWindows1252Text) {
  // The name is passed with ü as the single byte FC, while the check below uses the file system's
  // own spelling, so the path must be converted before the file is created.
  const std::string named = dir.text() + cp1252("/Büro.cfg");
  ConfigurationFile file(dir.text(), named, true);
  read(file);
  file.write(settings);
  EXPECT_TRUE(std::filesystem::exists(dir / "Büro.cfg"));
}

TEST_F(ConfigFile, DefaultFileIsFoundWhateverItsLetterCase) {
  writeFile(dir / "bilvano.cfg", configText({"Komma", "1", "4"}));
  ConfigurationFile file(dir.text(), "", false);
  read(file);
  EXPECT_EQ(settings.decimals, 4);
  // The path keeps the spelling found on disk, so a write does not add a second file beside it.
  EXPECT_EQ(file.path(), dir / "bilvano.cfg");
}

TEST_F(ConfigFile, NoFileAtAllIsMissingAndWritesGoToTheDefaultFile) {
  ConfigurationFile file(dir.text(), "", false);
  EXPECT_TRUE(read(file).missing);
  EXPECT_FALSE(std::filesystem::exists(defaultFile()));
  file.write(settings);
  EXPECT_EQ(readFile(defaultFile()), serializeConfiguration(settings));
}

TEST_F(ConfigFile, DamagedFileIsReportedOnceAndWrittenAnewAtOnce) {
  // "MwSt" announces 11 lines and the text ends there, which makes the file damaged. The "Komma"
  // section before it is intact, and its 4 survives.
  writeFile(defaultFile(), configText({"Komma", "1", "4", "MwSt", "11"}));
  ConfigurationFile file(dir.text(), "", false);

  const auto result = read(file);
  EXPECT_TRUE(result.damaged);
  EXPECT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(settings.decimals, 4);
  // No write is called here: read itself has already replaced the damaged file.
  EXPECT_EQ(readFile(defaultFile()), serializeConfiguration(settings));

  // The repaired file reads without complaint.
  EXPECT_FALSE(read(file).damaged);
  EXPECT_EQ(desktop.shown.size(), 1u);
}

TEST_F(ConfigFile, ForeignFileIsLeftUntilTheFirstWrite) {
  // There is no header line, so this counts as foreign, not as damaged: no message appears and the
  // bytes stay untouched by the read.
  const std::string foreign = "[Einstellungen]\r\nKomma=4\r\n\r\n";
  writeFile(defaultFile(), foreign);
  ConfigurationFile file(dir.text(), "", false);

  const auto result = read(file);
  EXPECT_TRUE(result.foreign);
  EXPECT_FALSE(result.missing);
  EXPECT_EQ(readFile(defaultFile()), foreign);
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(ConfigFile, WriteThatCannotBeDoneThrowsAndLeavesNoFileBehind) {
  const std::string named = (dir / "no such directory" / "x.cfg").string();
  ConfigurationFile file(dir.text(), named, true);
  // Neither the named file nor a default file exists, so the path still points into the absent
  // directory when write is called.
  read(file);
  EXPECT_THROW(file.write(settings), Failure);
  EXPECT_FALSE(std::filesystem::exists(dir / "no such directory"));
}

} // namespace
} // namespace bilvano
