/*
 * Runs application startup and shutdown against real files in a temporary directory, while a
 * scripted desktop records messages and a fixed clock supplies the date. Directories are resolved
 * first, from the program path, temp setting and command line. The remaining tests pass such a set
 * to an application, call start, inspect settings and startup actions, and in some cases call
 * shutDown, which writes the configuration. What start finds on disk decides the outcome: a
 * configuration, record files or a lock already held.
 */
#include "core/application.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

TEST(Directories, ResolveFromProgramTempAndCommandLine) {
  struct Case {
    const char* program;
    std::optional<std::string_view> temp;
    const char* commandLine;
    Directories expected;
  };
  // Either kind of trailing separator is dropped from the temp path. A missing or blank temp value
  // falls back to the program directory, and a command line counts as given only if something
  // remains after trimming.
  const Case cases[] = {
      {"/opt/zav/bilvano", std::nullopt, "", {"/opt/zav", "/opt/zav", "", false}},
      {"/opt/zav/bilvano", "C:\\TMP\\", "", {"/opt/zav", "C:\\TMP", "", false}},
      {"/opt/zav/bilvano", "/var/tmp/", "", {"/opt/zav", "/var/tmp", "", false}},
      {"/opt/zav/bilvano", "   ", "   ", {"/opt/zav", "/opt/zav", "", false}}, // blanks only
      {"/opt/zav/bilvano", "/tmp", "  /etc/platz2.cfg ", {"/opt/zav", "/tmp", "/etc/platz2.cfg", true}},
      {"bilvano", std::nullopt, "", {".", ".", "", false}}, // no directory: the current one
  };
  for (const auto& c : cases) {
    const Directories d = resolveDirectories(c.program, c.temp, c.commandLine);
    EXPECT_EQ(d.program, c.expected.program) << c.program;
    EXPECT_EQ(d.temporary, c.expected.temporary) << c.program;
    EXPECT_EQ(d.configurationPath, c.expected.configurationPath);
    EXPECT_EQ(d.configurationPathGiven, c.expected.configurationPathGiven);
  }
}

Directories directoriesOf(const TempDir& dir, std::string configuration = "") {
  // Must be computed before the string is moved from in the next statement.
  const bool given = !configuration.empty();
  return Directories{dir.text(), dir.text(), std::move(configuration), given};
}

TEST(Application, FirstStartTakesNextNumbersFromTheRecordCounts) {
  TempDir dir;
  // Seven records of 542 bytes make the next customer number 8. Two order records of 373 bytes
  // give 3, and with no article file numbering begins at 1.
  testing::writeFile(dir / "Kunden.ARD", std::string(542 * 7, ' '));
  testing::writeFile(dir / "Auftrag.ARD", std::string(373 * 2, ' '));
  ScriptedDesktop desktop;
  FixedDateClock clock({16, 12, 2026});
  Application app(directoriesOf(dir), desktop, clock);
  app.start();

  EXPECT_TRUE(app.configurationMissing());
  EXPECT_TRUE(app.startupActions().firstStartDialogs);
  EXPECT_FALSE(app.startupActions().dunningRun);
  EXPECT_EQ(app.settings().nextCustomer, 8);
  EXPECT_EQ(app.settings().nextOrder, 3);
  EXPECT_EQ(app.settings().nextArticle, 1);
  EXPECT_EQ(app.settings().directUnit, cp1252("Stück"));
  EXPECT_EQ(app.settings().forms[slot::Today], "16.12.2026");
  EXPECT_FALSE(app.lock().held());
  EXPECT_TRUE(desktop.shown.empty());

  app.shutDown();
  EXPECT_TRUE(std::filesystem::exists(dir / "BILVANO.CFG"));
}

TEST(Application, StartupSwitchesChooseTheStartupActions) {
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock({16, 12, 2026});
  {
    Application first(directoriesOf(dir), desktop, clock);
    first.start();
    // Changed between start and shutDown so that the values reach the configuration file, from
    // which the second application reads them.
    first.settings().startupSwitches = startup::DunAtStart;
    first.settings().nextCustomer = 1001; // a configured number beats the record count
    first.shutDown();
  }
  Application app(directoriesOf(dir), desktop, clock);
  app.start();
  const StartupActions actions = app.startupActions();
  EXPECT_FALSE(actions.firstStartDialogs);
  EXPECT_TRUE(actions.dunningRun);
  EXPECT_FALSE(actions.automaticOrdering);
  EXPECT_EQ(app.settings().nextCustomer, 1001);
}

TEST(Application, LockHeldElsewhereLeavesNextNumbersAtZero) {
  TempDir dir;
  testing::writeFile(dir / "Kunden.ARD", std::string(542 * 7, ' '));
  ScriptedDesktop other;
  // Uses its own desktop, so that the message count below covers only what the application shows.
  SingleUserLock held(dir.text(), other);
  ASSERT_TRUE(held.acquire());

  ScriptedDesktop desktop;
  FixedDateClock clock({16, 12, 2026});
  Application app(directoriesOf(dir), desktop, clock);
  app.start();
  // Zero, not 8, although seven records exist: numbers are not derived without the lock.
  EXPECT_EQ(app.settings().nextCustomer, 0);
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_NE(desktop.shownUtf8()[0].find("Netzwerkkontrolle"), std::string::npos);
}

TEST(Application, ConfigurationNamedOnTheCommandLineIsWrittenThere) {
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock({16, 12, 2026});
  const std::string named = (dir / "platz2.cfg").string();
  Application app(directoriesOf(dir, named), desktop, clock);
  app.start();
  // A named configuration that does not exist yet still counts as a first start.
  EXPECT_TRUE(app.startupActions().firstStartDialogs);
  app.shutDown();
  EXPECT_TRUE(std::filesystem::exists(named));
  EXPECT_FALSE(std::filesystem::exists(dir / "BILVANO.CFG"));
}

TEST(Application, CompanyLogoIsFoundBesideTheProgram) {
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock({16, 12, 2026});
  Application app(directoriesOf(dir), desktop, clock);
  app.start();
  EXPECT_FALSE(app.companyLogo());
  app.settings().captions[caption::CompanyLogo] = "Logo.bmp";
  EXPECT_FALSE(app.companyLogo()); // named but missing: no logo
  // Created after start, so the lookup must consult the disk at each call. The name differs in
  // case from the setting, and the result carries the spelling on disk.
  testing::writeFile(dir / "LOGO.BMP", "BM");
  ASSERT_TRUE(app.companyLogo());
  EXPECT_EQ(app.companyLogo()->filename(), "LOGO.BMP");
}

} // namespace
} // namespace bilvano
