/*
 * Checks the numbered configuration file a workstation gets in the shared directory and the
 * program group that starts BILVANO with it. createWorkstationConfiguration picks the name and
 * writes the file; setUpWorkstation also adds the group and leaves no file if the group is
 * refused. The number is the lowest free one, and it must stay unique when several workstations
 * set up at once.
 */
#include "setup/workstation.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "base/cp1252.h"
#include "base/failure.h"
#include "config/configuration_file.h"
#include "config/settings.h"
#include "setup/setup_texts.h"
#include "support/recording_program_groups.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::RecordingProgramGroups;
using testing::TempDir;
using testing::writeFile;

TEST(Workstation, EachWorkstationGetsTheFirstUnusedNumberAndAnExistingFileIsNeverReplaced) {
  TempDir shared;
  writeFile(shared / "BILVANO.CFG", "the shared directory's own settings");
  EXPECT_EQ(createWorkstationConfiguration(shared.path()), shared / "PULTAR0.CFG");
  EXPECT_EQ(createWorkstationConfiguration(shared.path()), shared / "PULTAR1.CFG");
  EXPECT_EQ(readFile(shared / "PULTAR0.CFG"), "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n0\r\nEOF\r\n0\r\n");

  // The first workstation's file is deleted: the count would now name PULTAR1.CFG, which
  // the second workstation still uses.
  writeFile(shared / "PULTAR1.CFG", "the second workstation's settings");
  std::filesystem::remove(shared / "PULTAR0.CFG");
  EXPECT_EQ(createWorkstationConfiguration(shared.path()), shared / "PULTAR0.CFG");
  EXPECT_EQ(readFile(shared / "PULTAR1.CFG"), "the second workstation's settings");

  // Names copied from an old installation count in any letter case.
  writeFile(shared / "pultar2.cfg", "old");
  // pultar2.cfg blocks the number 2 although its case differs, so 0, 1 and 2 are taken and 3 is
  // next.
  EXPECT_EQ(createWorkstationConfiguration(shared.path()), shared / "PULTAR3.CFG");
  EXPECT_EQ(readFile(shared / "pultar2.cfg"), "old");
  EXPECT_EQ(readFile(shared / "BILVANO.CFG"), "the shared directory's own settings");
  // No temporary file is left behind.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(shared.path())) ++files;
  // These are BILVANO.CFG, PULTAR0.CFG, PULTAR1.CFG, pultar2.cfg and PULTAR3.CFG.
  EXPECT_EQ(files, 5u);
}

TEST(Workstation, WorkstationsSettingUpAtTheSameMomentGetDifferentFiles) {
  TempDir shared;
  constexpr int workstations = 8;
  // Sized beforehand, so each thread writes to its own element without a lock and the vector never
  // reallocates.
  std::vector<std::filesystem::path> made(workstations);
  std::vector<std::thread> threads;
  // The index i is captured by value because the loop variable changes while the threads start.
  for (int i = 0; i < workstations; ++i)
    threads.emplace_back([&, i] { made[i] = createWorkstationConfiguration(shared.path()); });
  for (auto& thread : threads) thread.join();
  // A set drops duplicates, so eight entries mean that no two threads got the same name.
  const std::set<std::filesystem::path> distinct(made.begin(), made.end());
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(workstations));
  // Being distinct is not enough: the numbers 0 to 7 must be used without a gap.
  for (int i = 0; i < workstations; ++i)
    EXPECT_TRUE(distinct.count(shared / ("PULTAR" + std::to_string(i) + ".CFG")));
}

TEST(Workstation, TheNewFileIsAValidConfigurationWithoutSettings) {
  Settings settings;
  EXPECT_EQ(parseConfiguration(kWorkstationConfiguration, settings).status,
            ConfigurationParseStatus::Complete);
}

TEST(Workstation, SetUpCreatesTheFileAndAnItemStartingBilvanoWithIt) {
  TempDir shared;
  RecordingProgramGroups groups;
  const WorkstationSetUp result = setUpWorkstation(shared.path(), groups);
  ASSERT_TRUE(result.done()) << result.message;
  EXPECT_EQ(result.configurationFile, shared / "PULTAR0.CFG");
  ASSERT_EQ(groups.created.size(), 1u);
  const ProgramItem& item = groups.created[0].items[0];
  EXPECT_EQ(item.title, cp1252("ZAV-Vizirov für Windows"));
  EXPECT_EQ(item.program, shared / "bilvano");
  // The workstation's item passes its configuration file as the argument, whereas the installer's
  // item has none.
  EXPECT_EQ(item.arguments, std::vector<std::string>{(shared / "PULTAR0.CFG").string()});
  EXPECT_EQ(groups.created[0].items[1].arguments[0], "--hilfe");
}

TEST(Workstation, AFailedSetUpNamesWhatFailedAndLeavesNoFileBehind) {
  TempDir shared;
  RecordingProgramGroups groups;
  groups.refusal = "Der Men\xFC" "eintrag kann nicht geschrieben werden: /x";
  const WorkstationSetUp refused = setUpWorkstation(shared.path(), groups);
  EXPECT_FALSE(refused.done());
  // The refusal text is appended after the separator, unchanged.
  EXPECT_EQ(refused.message, cp1252(setup_texts::kFailureMessage) + "| |" + groups.refusal);
  EXPECT_FALSE(std::filesystem::exists(shared / "PULTAR0.CFG"));

  writeFile(shared / "Datei", "a plain file, not a directory");
  RecordingProgramGroups unused;
  // The path exists but is no directory, so no file can be created in it and the group is never
  // requested.
  const WorkstationSetUp unwritable = setUpWorkstation(shared / "Datei", unused);
  EXPECT_FALSE(unwritable.done());
  EXPECT_NE(unwritable.message.find((shared / "Datei").string()), std::string::npos);
  EXPECT_TRUE(unused.created.empty());
  // Called directly, the function throws Failure; setUpWorkstation reports its failures in a
  // message instead.
  EXPECT_THROW(createWorkstationConfiguration(shared / "fehlt"), Failure);
}

} // namespace
} // namespace bilvano
