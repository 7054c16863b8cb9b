// setzling and kopplung without windows, started as a script would: no display, the
// desktop's menu directories in the test's temporary directory.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include "store/szdd_writer.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using namespace std::chrono_literals;
using testing::EnvironmentChanges;
using testing::ProgramResult;
using testing::readFile;
using testing::runProgram;
using testing::TempDir;
using testing::writeFile;

// The distribution's own copy of the installer. The first test runs it without --source, so there
// it has to find its medium by itself.
const std::string kSetzling = std::string(BILVANO_DISTRIBUTION) + "/setzling";
// Compared with the whole of stderr: the messages go there, so that stdout holds nothing but the
// paths of the installed files, one to a line. kFailure is only searched for, because a path that
// names the trouble is printed along with it.
const char* const kSuccess = "Die Installierung wurde erfolgreich\nabgeschlossen!\n";
const char* const kFailure = " ACHTUNG: Während des installierens\nist ein Fehler Aufgetreten!! Platte voll??\n \n"
                             "Installation bitte wiederholen!\n";

// No display; HOME and the menu directories inside `dir`.
EnvironmentChanges desktopIn(const TempDir& dir) {
  // std::nullopt unsets a variable, so a display or a Qt platform inherited from whoever runs the
  // tests cannot reach the program. The directories are only named here, not created; a test that
  // finds one afterwards knows that the program made it.
  return {{"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"QT_QPA_PLATFORM", std::nullopt},
          {"HOME", (dir / "home").string()},
          {"XDG_DATA_HOME", (dir / "data").string()},
          {"XDG_CONFIG_HOME", (dir / "config").string()}};
}

// Splits at "\n" only: "a\nb\n" gives two entries, with no empty one for the final newline, and a
// "\r" would stay at the end of its line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) result.push_back(line);
  return result;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The permission bits must be 0755 exactly, so 0775 or 0700 fails as well as 0644. A missing file
// counts as not executable.
bool isExecutable(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0777) == 0755;
}

// Both paths are relative because the tests look for them below different roots: the XDG
// directories of desktopIn, or the defaults below HOME.
const char* const kProgramEntry = "applications/bilvano-zav-vizirov-fuer-windows.desktop";
const char* const kMergedMenu = "menus/applications-merged/bilvano-zav-buero-anwendungen.menu";

// A small medium of stand-ins, for the failures.
void writeMedium(const std::filesystem::path& medium) {
  // Names ending in "_" hold SZDD data, and the second argument of compress is the letter the
  // underscore replaced: "bilvan_" with 'o' becomes bilvano, "BILVANO.HL_" with 'P' becomes
  // BILVANO.HLP. Muster.FOR lies on the medium uncompressed. The short contents let a test
  // recognise an installed file by comparing the whole text.
  std::filesystem::create_directories(medium);
  writeFile(medium / "bilvan_", szdd::compress("#!/bin/sh\n", 'o'));
  writeFile(medium / "BILVANO.HL_", szdd::compress("@Thema Inhalt\r\n", 'P'));
  writeFile(medium / "kopplun_", szdd::compress("#!/bin/sh\n", 'g'));
  writeFile(medium / "bilvano-cl_", szdd::compress("#!/bin/sh\n", 'i'));
  writeFile(medium / "Muster.FOR", "{FIRMA.NAME1}");
}

// The only installer test that uses the real medium and starts what was installed. Its target path
// has a blank, umlauts, an ampersand, a percent sign and quotes, characters that go wrong easily
// in file names and in the menu entry.
TEST(Setzling, InstallsTheDistributionIntoAFreshDirectoryAndTheInstalledBilvanoStartsThere) {
  TempDir dir;
  const auto target = dir / "Büro Müller & Co" / "100% \"ZAV\"";
  const ProgramResult result = runProgram(kSetzling, {"--target", target.string()}, desktopIn(dir));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, kSuccess);
  const std::vector<std::string> installed = lines(result.out);
  // Asserted rather than expected, because the loop below reads the first four entries by index.
  ASSERT_GE(installed.size(), 8u);
  const std::vector<std::string> first = {"bilvano", "BILVANO.HLP", "kopplung", "bilvano-cli"};
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(installed[i], (target / first[i]).string());
  for (const std::string& file : installed) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_TRUE(contains(result.out, (target / "Muster_Rechnung.FOR").string() + "\n"));
  EXPECT_TRUE(contains(result.out, (target / "LOGO.BMP").string() + "\n"));
  // Compares the installed program with the built one byte for byte, which shows that the way
  // through the medium lost nothing.
  EXPECT_EQ(readFile(target / "bilvano"), readFile(BILVANO_APP));
  EXPECT_TRUE(isExecutable(target / "bilvano"));
  EXPECT_TRUE(isExecutable(target / "kopplung"));

  const std::string entry = readFile(dir / "data" / kProgramEntry);
  // The Exec line is escaped twice by the desktop entry rules: quoting turns " into \", and the
  // string value then doubles the backslash, so the file reads \\"ZAV\\". A percent sign is
  // written as %% because a single one starts a field code.
  EXPECT_TRUE(contains(entry, "Exec=\"" + dir.path().string() +
                                  "/Büro Müller & Co/100%% \\\\\"ZAV\\\\\"/bilvano\"\n"))
      << entry;
  EXPECT_TRUE(std::filesystem::exists(dir / "config" / kMergedMenu));

  // Its help item shows the help window alone: it stays until closed and opens no record file.
  const int help = testing::startProgram((target / "bilvano").string(),
                                         {"--hilfe", (target / "BILVANO.HLP").string()},
                                         {{"QT_QPA_PLATFORM", "offscreen"}});
  // The test must stop here if the start failed: kill with -1 would signal every process the user
  // may signal, and with 0 the test's own process group.
  ASSERT_GT(help, 0);
  // Gives a program that fails on starting the time to end; checked at once, it would still count
  // as running.
  std::this_thread::sleep_for(2s);
  // With WNOHANG, waitpid returns 0 while the child runs. Had it ended, the call would return its
  // pid.
  EXPECT_EQ(::waitpid(help, nullptr, WNOHANG), 0); // still running
  ::kill(help, SIGTERM);
  // Waits for the help window's end before the directory is looked at. Its exit status is left out
  // of account, unlike that of the full program below.
  testing::exitStatusWithin(help, 60s);
  EXPECT_FALSE(std::filesystem::exists(target / "Kunden.ARD"));

  // The installed program starts on its own directory and ends in order.
  const int bilvano = testing::startProgram((target / "bilvano").string(), {},
                                            {{"QT_QPA_PLATFORM", "offscreen"}, {"TEMP", std::nullopt}});
  ASSERT_GT(bilvano, 0);
  // The record file is the sign that the start has come far enough; polling for it keeps the test
  // quick on a fast machine and patient on a slow one.
  EXPECT_TRUE(testing::waitFor([&] { return std::filesystem::exists(target / "Bestell2.ARD"); }, 60s));
  // The file can exist before the start is complete, so the signal is held back a little longer.
  std::this_thread::sleep_for(500ms);
  ::kill(bilvano, SIGTERM);
  // Status 0 means that the program took SIGTERM as a request to close. The signal's default
  // action would end it without an exit status of its own.
  EXPECT_EQ(testing::exitStatusWithin(bilvano, 60s), 0);
  EXPECT_TRUE(std::filesystem::exists(target / "BILVANO.CFG"));
}

TEST(Setzling, ReinstallingKeepsTheCompanysDataAndSettingsAndReplacesThePrograms) {
  TempDir dir;
  writeMedium(dir / "medium");
  const std::string medium = (dir / "medium").string();
  const auto target = dir / "BILVANO";
  ASSERT_EQ(runProgram(kSetzling, {"--source", medium, "--target", target.string(), "--no-menu"},
                       desktopIn(dir)).status, 0);
  // The length is needed because of the zero byte: without it the string would end after "Kunde".
  // The 14 bytes are 5 letters, 3 control bytes and the 6 of "Müller" in Windows-1252, so a copy
  // made as text would show.
  const std::string customers("Kunde\0\x01\x02M\xFCller", 14);
  writeFile(target / "Kunden.ARD", customers);
  writeFile(target / "BILVANO.CFG", "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n3\r\n");
  writeFile(target / "PULTAR0.CFG", "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n0\r\nEOF\r\n0\r\n");
  writeFile(target / "bilvano", "an older program");

  const ProgramResult again = runProgram(kSetzling, {"--source", medium, "--target", target.string(), "--no-menu"}, desktopIn(dir));
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readFile(target / "Kunden.ARD"), customers);
  EXPECT_EQ(readFile(target / "BILVANO.CFG"), "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n3\r\n");
  EXPECT_EQ(readFile(target / "PULTAR0.CFG"), "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n0\r\nEOF\r\n0\r\n");
  // The text "an older program" must have given way to the expanded content of "bilvan_".
  EXPECT_EQ(readFile(target / "bilvano"), "#!/bin/sh\n");
  // --no-menu: no menu entries.
  EXPECT_FALSE(std::filesystem::exists(dir / "data"));
  EXPECT_FALSE(std::filesystem::exists(dir / "config"));
}

TEST(Setzling, AShortOrRelativeTargetIsTakenFromTheCurrentDirectoryAndTheMenuFollowsHome) {
  TempDir dir;
  writeMedium(dir / "medium");
  std::filesystem::create_directories(dir / "work");
  // XDG variables unset or relative: the defaults under HOME.
  EnvironmentChanges environment = desktopIn(dir);
  // One run covers both cases: the unset variable sends the program entry to home/.local/share,
  // the relative one sends the merged menu to home/.config.
  environment["XDG_DATA_HOME"] = std::nullopt;
  environment["XDG_CONFIG_HOME"] = "relativ/config";
  const ProgramResult result = runProgram(kSetzling, {"--source", (dir / "medium").string(), "--target", "."},
                                          environment, dir / "work");
  ASSERT_EQ(result.status, 0) << result.err;
  // The target "." became BILVANO below the working directory, and the path is printed in absolute
  // form. The menu entry needs that form too, since a desktop starts it from some other directory.
  EXPECT_EQ(lines(result.out).front(), (dir / "work" / "BILVANO" / "bilvano").string());
  const std::string entry = readFile(dir / "home/.local/share" / kProgramEntry);
  EXPECT_TRUE(contains(entry, "Exec=\"" + (dir / "work/BILVANO/bilvano").string() + "\"\n")) << entry;
  EXPECT_TRUE(std::filesystem::exists(dir / "home/.config" / kMergedMenu));
}

TEST(Setzling, FailuresAreReportedWithExitOneAndNothingIsPresentedAsInstalled) {
  TempDir dir;
  writeMedium(dir / "medium");
  const std::string medium = (dir / "medium").string();

  // A truncated file on the medium.
  const std::string help = readFile(dir / "medium/BILVANO.HL_");
  // Only the tail is cut off, so the file still begins like a sound one and the loss shows while
  // it is expanded.
  writeFile(dir / "medium/BILVANO.HL_", help.substr(0, help.size() - 3));
  ProgramResult result = runProgram(kSetzling, {"--source", medium, "--target", (dir / "A").string()}, desktopIn(dir));
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, kFailure)) << result.err;
  EXPECT_TRUE(contains(result.err, (dir / "A/BILVANO.HLP").string())) << result.err;
  // Files finished before the failure may be listed; the broken one may neither be listed nor be
  // left behind in part.
  EXPECT_FALSE(contains(result.out, "BILVANO.HLP"));
  EXPECT_FALSE(std::filesystem::exists(dir / "A/BILVANO.HLP"));
  EXPECT_FALSE(std::filesystem::exists(dir / "data"));
  // The medium is whole again, so the next two failures can only come from the target and the menu
  // directory.
  writeFile(dir / "medium/BILVANO.HL_", help);

  // A target below a plain file.
  writeFile(dir / "Datei", "plain");
  // A path below a plain file cannot be created by any user, whereas missing write permission
  // would not stop a test run as root.
  result = runProgram(kSetzling, {"--source", medium, "--target", (dir / "Datei/BILVANO").string()}, desktopIn(dir));
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, kFailure));
  EXPECT_TRUE(contains(result.err, (dir / "Datei/BILVANO").string()));
  EXPECT_TRUE(result.out.empty());

  // A menu directory that cannot be written: the files are there, the failure is named.
  std::filesystem::create_directories(dir / "data");
  writeFile(dir / "data/applications", "plain");
  result = runProgram(kSetzling, {"--source", medium, "--target", (dir / "B").string()}, desktopIn(dir));
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, kFailure));
  EXPECT_TRUE(contains(result.err, (dir / "data/applications").string())) << result.err;
  // The failure at the program entry must also keep the merged menu from being written.
  EXPECT_FALSE(std::filesystem::exists(dir / "config" / kMergedMenu));
}

TEST(Setzling, BadInputIsRefusedWithExitTwo) {
  TempDir dir;
  writeMedium(dir / "medium");
  // Status 2 stands for input that is refused, 1 for an installation that failed. The last case's
  // target is a Japanese character in UTF-8, which Windows-1252 cannot express.
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {{"--target"}, "Zu --target fehlt der Wert."},
      {{"--ziel", "x"}, "Unbekannte Option --ziel."},
      {{}, "ohne Fenster installiert setzling mit --target"},
      {{"--no-menu"}, "--no-menu gilt nur zusammen mit --target."},
      {{"--source", (dir / "fehlt").string(), "--target", (dir / "A").string()}, "Installationsmedium"},
      {{"--source", (dir / "medium").string(), "--target", (dir / "\xE6\x97\xA5").string()}, "Windows-1252"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = runProgram(kSetzling, c.arguments, desktopIn(dir));
    EXPECT_EQ(result.status, 2) << c.says;
    EXPECT_TRUE(contains(result.err, c.says)) << result.err;
  }
  // Only the case with the missing medium names this target, so the medium is checked before the
  // target is created.
  EXPECT_FALSE(std::filesystem::exists(dir / "A"));
  const ProgramResult usage = runProgram(kSetzling, {"--help"}, desktopIn(dir));
  EXPECT_EQ(usage.status, 0);
  EXPECT_TRUE(contains(usage.out, "Aufruf: setzling"));
}

TEST(Kopplung, GivesEachWorkstationItsOwnFileAndNeverOverwritesALiveOne) {
  TempDir dir;
  const auto shared = dir / "Gemeinsam Büro";
  std::filesystem::create_directories(shared);
  // Started from the shared directory without arguments: its own directory is the one.
  std::filesystem::copy_file(BILVANO_KOPPLUNG, shared / "kopplung");
  const ProgramResult first = runProgram((shared / "kopplung").string(), {}, desktopIn(dir));
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, (shared / "PULTAR0.CFG").string() + "\n");
  EXPECT_EQ(readFile(shared / "PULTAR0.CFG"), "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n0\r\nEOF\r\n0\r\n");
  const std::string entry = readFile(dir / "data" / kProgramEntry);
  // The entry passes the workstation's file to bilvano as a second quoted argument. It is written
  // although no bilvano lies in this directory.
  EXPECT_TRUE(contains(entry, "Exec=\"" + (shared / "bilvano").string() + "\" \"" +
                                  (shared / "PULTAR0.CFG").string() + "\"\n")) << entry;

  const ProgramResult second = runProgram(BILVANO_KOPPLUNG, {"--dir", shared.string()}, desktopIn(dir));
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, (shared / "PULTAR1.CFG").string() + "\n");
  EXPECT_TRUE(contains(readFile(dir / "data" / kProgramEntry), "PULTAR1.CFG"));

  // The first workstation's file is deleted; the second one's settings live on.
  writeFile(shared / "PULTAR1.CFG", "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n0\r\nEOF\r\n0\r\n\r\n");
  std::filesystem::remove(shared / "PULTAR0.CFG");
  // The lowest free number is taken: with only PULTAR1.CFG left the new file is PULTAR0.CFG, not
  // PULTAR2.CFG.
  const ProgramResult third = runProgram(BILVANO_KOPPLUNG, {"--dir", shared.string()}, desktopIn(dir));
  ASSERT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(third.out, (shared / "PULTAR0.CFG").string() + "\n");
  // This content has one more line end than a fresh file, so overwriting it would be noticed.
  EXPECT_EQ(readFile(shared / "PULTAR1.CFG"), "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n0\r\nEOF\r\n0\r\n\r\n");

  // BILVANO reads the new file as a configuration without settings.
  const ProgramResult settings = runProgram(
      BILVANO_CLI, {"--dir", shared.string(), "--config", (shared / "PULTAR0.CFG").string(), "settings"});
  EXPECT_EQ(settings.status, 0) << settings.err;
}

TEST(Kopplung, FailuresAndBadInputLeaveNoFileBehind) {
  TempDir dir;
  const auto shared = dir / "shared";
  std::filesystem::create_directories(shared);
  std::filesystem::create_directories(dir / "data");
  writeFile(dir / "data/applications", "plain");
  const ProgramResult menu = runProgram(BILVANO_KOPPLUNG, {"--dir", shared.string()}, desktopIn(dir));
  EXPECT_EQ(menu.status, 1);
  EXPECT_TRUE(contains(menu.err, kFailure)) << menu.err;
  EXPECT_TRUE(contains(menu.err, (dir / "data/applications").string())) << menu.err;
  EXPECT_TRUE(menu.out.empty());
  // A workstation file whose menu entry failed must not remain, or it would use up a number.
  EXPECT_TRUE(std::filesystem::is_empty(shared));

  // The last case names the plain file made above: something that exists but is no directory is
  // refused with the same words.
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {{"--dir"}, "Zu --dir fehlt der Wert."},
      {{"--verzeichnis", "x"}, "Unbekannte Option --verzeichnis."},
      {{"--dir", (dir / "fehlt").string()}, "gibt es nicht"},
      {{"--dir", (dir / "data/applications").string()}, "gibt es nicht"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = runProgram(BILVANO_KOPPLUNG, c.arguments, desktopIn(dir));
    EXPECT_EQ(result.status, 2) << c.says;
    EXPECT_TRUE(contains(result.err, c.says)) << result.err;
  }
}

} // namespace
} // namespace bilvano
