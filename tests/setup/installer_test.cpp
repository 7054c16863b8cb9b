/*
 * Runs whole installations from a made-up medium into temporary directories and checks the report,
 * the files, the message and the program group. Medium writes the compressed and plain source
 * files, install expands or copies them, and RecordingProgramGroups keeps the groups it is asked
 * to create or refuses them with a set text. The failure cases spoil the medium, the target or the
 * groups before install is called.
 */
#include "setup/installer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/cp1252.h"
#include "setup/setup_texts.h"
#include "store/szdd_writer.h"
#include "support/recording_program_groups.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::RecordingProgramGroups;
using testing::TempDir;
using testing::writeFile;

// An installation medium as tools/make-distribution lays it out, with its own contents.
struct Medium {
  TempDir dir;
  std::string program = "ELF bilvano " + std::string(3000, 'p');
  std::string help = "@Thema Inhalt\r\nHilfe zu BILVANO\r\n";
  std::string picture = "BM" + std::string(2000, '\x01');

  Medium() {
    // The second argument of compress is the letter that the underscore replaces: 'o' turns
    // bilvan_ back into bilvano, 'P' turns BILVANO.HL_ into BILVANO.HLP.
    writeFile(dir / "bilvan_", szdd::compress(program, 'o'));
    writeFile(dir / "BILVANO.HL_", szdd::compress(help, 'P'));
    writeFile(dir / "kopplun_", szdd::compress("ELF kopplung", 'g'));
    writeFile(dir / "bilvano-cl_", szdd::compress("ELF bilvano-cli", 'i'));
    writeFile(dir / "Muster_Rechnung.FOR", "{FIRMA.NAME1}");
    writeFile(dir / "brief.for", "{KUNDEN.NAME}");
    writeFile(dir / "Kunden.EXP", "Export");
    writeFile(dir / "LOGO.BM_", szdd::compress(picture, 'P'));
    writeFile(dir / "setzling", "ELF setzling");
    writeFile(dir / "LIESMICH.TXT", "not installed");
  }
};

std::vector<std::string> names(const std::vector<std::filesystem::path>& paths) {
  std::vector<std::string> result;
  for (const auto& path : paths) result.push_back(path.filename().string());
  return result;
}

bool isExecutable(const std::filesystem::path& path) {
  // A failed stat counts as not executable, and the mask leaves out the file type and special
  // bits, so exactly 0755 is required.
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0777) == 0755;
}

TEST(Installer, CopiesTheProgramsExpandedThenTheShippedFilesAndCreatesTheGroup) {
  Medium medium;
  TempDir root;
  // Neither folder exists yet, and the name holds a blank and an umlaut, so install has to make
  // both levels itself.
  const auto target = root / "Büro Daten" / "BILVANO";
  RecordingProgramGroups groups;
  std::vector<std::string> shown;
  InstallationHooks hooks;
  // The hook is handed the target name, since shown is later compared with installed names such as
  // BILVANO.HLP, not BILVANO.HL_.
  hooks.copying = [&](const std::filesystem::path& file) { shown.push_back(file.filename().string()); };

  const InstallationReport report = install(medium.dir.path(), target, groups, hooks);

  ASSERT_TRUE(report.succeeded()) << utf8FromCp1252(installationMessage(report));
  // Programs and help come first in a fixed order, then the forms, the export file and last the
  // expanded picture.
  const std::vector<std::string> order = {"bilvano", "BILVANO.HLP", "kopplung", "bilvano-cli",
                                          "Muster_Rechnung.FOR", "brief.for", "Kunden.EXP", "LOGO.BMP"};
  EXPECT_EQ(names(report.installed), order);
  EXPECT_EQ(shown, order);
  EXPECT_EQ(readFile(target / "bilvano"), medium.program);
  EXPECT_EQ(readFile(target / "BILVANO.HLP"), medium.help);
  EXPECT_EQ(readFile(target / "LOGO.BMP"), medium.picture);
  EXPECT_EQ(readFile(target / "brief.for"), "{KUNDEN.NAME}");
  for (const char* program : {"bilvano", "kopplung", "bilvano-cli"})
    EXPECT_TRUE(isExecutable(target / program)) << program;
  EXPECT_FALSE(std::filesystem::exists(target / "setzling"));
  EXPECT_FALSE(std::filesystem::exists(target / "LIESMICH.TXT"));
  EXPECT_EQ(installationMessage(report), cp1252(setup_texts::kSuccessMessage));

  // The group: BILVANO and its help, both started from the target by absolute paths.
  ASSERT_EQ(groups.created.size(), 1u);
  const ProgramGroup& group = groups.created[0];
  EXPECT_EQ(group.name, cp1252("ZAV - Büro - Anwendungen"));
  ASSERT_EQ(group.items.size(), 2u);
  EXPECT_EQ(group.items[0].title, cp1252("ZAV-Vizirov für Windows"));
  EXPECT_EQ(group.items[0].program, target / "bilvano");
  EXPECT_TRUE(group.items[0].arguments.empty());
  EXPECT_EQ(group.items[0].workingDirectory, target);
  EXPECT_EQ(group.items[1].title, "ZAV-Vizirov Hilfe");
  EXPECT_EQ(group.items[1].arguments,
            (std::vector<std::string>{"--hilfe", (target / "BILVANO.HLP").string()}));
}

TEST(Installer, ReinstallingReplacesTheProgramsAndKeepsTheCompanysDataAndSettings) {
  Medium medium;
  TempDir target;
  writeFile(target / "bilvano", "old program");
  // The explicit length of 16 keeps the two zero bytes at the end, which a plain C string would
  // lose; the data must survive byte for byte.
  const std::string customers("\x01\x02Kunde M\xFCller\0\0", 16);
  writeFile(target / "Kunden.ARD", customers);
  writeFile(target / "BILVANO.CFG", "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n7\r\n");
  writeFile(target / "PULTAR0.CFG", "ZAV-FILEFORMAT\r\n");
  RecordingProgramGroups groups;

  ASSERT_TRUE(install(medium.dir.path(), target.path(), groups).succeeded());

  EXPECT_EQ(readFile(target / "bilvano"), medium.program);
  EXPECT_EQ(readFile(target / "Kunden.ARD"), customers);
  EXPECT_EQ(readFile(target / "BILVANO.CFG"), "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n7\r\n");
  EXPECT_EQ(readFile(target / "PULTAR0.CFG"), "ZAV-FILEFORMAT\r\n");
}

TEST(Installer, AFileMissingOrDamagedOnTheMediumFailsTheInstallationAndNoGroupIsCreated) {
  const struct {
    const char* what;
    const char* file;
    // Damages a complete medium; each case touches a single file, so a single failure is expected.
    std::function<void(Medium&)> spoil;
  } cases[] = {
      {"missing", "kopplung", [](Medium& m) { std::filesystem::remove(m.dir / "kopplun_"); }},
      {"truncated", "BILVANO.HLP",
       [](Medium& m) {
         const std::string bytes = readFile(m.dir / "BILVANO.HL_");
         // The header still promises the full length, but the last four bytes of data are gone.
         writeFile(m.dir / "BILVANO.HL_", bytes.substr(0, bytes.size() - 4));
       }},
      {"overlong", "bilvano",
       [](Medium& m) { writeFile(m.dir / "bilvan_", readFile(m.dir / "bilvan_") + "\xFF" "abc"); }},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so that the damage does not add up.
    Medium medium;
    c.spoil(medium);
    TempDir target;
    // Stands in the target beforehand to show that a failed file is not overwritten with partial
    // content.
    writeFile(target / c.file, "the earlier one");
    RecordingProgramGroups groups;

    const InstallationReport report = install(medium.dir.path(), target.path(), groups);

    EXPECT_FALSE(report.succeeded()) << c.what;
    ASSERT_EQ(report.failures.size(), 1u) << c.what;
    EXPECT_EQ(report.failures[0].target, target / c.file);
    // Copying went on with the other files; the damaged one kept its earlier content.
    EXPECT_EQ(report.installed.size(), 7u) << c.what;
    EXPECT_EQ(readFile(target / c.file), "the earlier one") << c.what;
    EXPECT_TRUE(groups.created.empty()) << c.what;
    const std::string message = installationMessage(report);
    // rfind with position 0 tests for a prefix: the fixed text comes first, the failed path
    // somewhere after it.
    EXPECT_EQ(message.rfind(cp1252(setup_texts::kFailureMessage), 0), 0u) << c.what;
    EXPECT_NE(message.find((target / c.file).string()), std::string::npos) << c.what;
  }
}

TEST(Installer, ATargetThatCannotBeMadeOrAGroupThatCannotBeWrittenIsAFailure) {
  Medium medium;
  TempDir root;
  writeFile(root / "Datei", "a plain file");
  RecordingProgramGroups groups;
  // A plain file stands where a parent folder is needed, so the target cannot be created and
  // nothing is copied.
  const InstallationReport below = install(medium.dir.path(), root / "Datei" / "BILVANO", groups);
  EXPECT_FALSE(below.succeeded());
  EXPECT_TRUE(below.installed.empty());
  EXPECT_TRUE(groups.created.empty());

  // The literal is split because the e of eintrag is a hex digit and would otherwise become part
  // of the \xFC escape.
  groups.refusal = "Der Men\xFC" "eintrag kann nicht geschrieben werden: /x";
  const InstallationReport report = install(medium.dir.path(), root / "Ziel", groups);
  EXPECT_FALSE(report.succeeded());
  // Files are copied before the group is made, so all eight are reported although the installation
  // as a whole fails.
  EXPECT_EQ(report.installed.size(), 8u);
  EXPECT_NE(installationMessage(report).find(groups.refusal), std::string::npos);
}

TEST(Installer, AMediumWithoutPicturesOrFormsIsNoError) {
  Medium medium;
  for (const char* name : {"Muster_Rechnung.FOR", "brief.for", "Kunden.EXP", "LOGO.BM_"})
    std::filesystem::remove(medium.dir / name);
  TempDir target;
  RecordingProgramGroups groups;
  const InstallationReport report = install(medium.dir.path(), target.path(), groups);
  EXPECT_TRUE(report.succeeded());
  // Three programs and the help file remain and suffice for the group.
  EXPECT_EQ(report.installed.size(), 4u);
  EXPECT_EQ(groups.created.size(), 1u);
}

} // namespace
} // namespace bilvano
