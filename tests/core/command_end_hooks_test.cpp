/*
 * Runs a command through the wrapper together with the application's own end hooks and follows the
 * backup question that may come after it. The Application works on a temporary directory, the
 * desktop gives scripted answers, and the result is read from the messages shown, the
 * configuration file and the backup directory. The runs share one Application, so a later run
 * starts from the count the earlier one stored.
 */
#include "core/command_end_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "core/application.h"
#include "core/command_table.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::TempDir;

class QuietSurface : public CommandSurface {
public:
  void setStatusText(const std::string&) override {}
  void greyMenu() override {}
  void ungreyMenu() override {}
  void repaintMainWindow() override {}
  void emptyClickableFields() override {}
  void closeCommandWindows() override {}
  bool exitQuestion() override { return false; }
};

// The automatic backup check runs after a command, inside the wrapper, with the lock held.
TEST(CommandEndHooks, TheBackupCheckAsksAfterACommandThatAddedEnoughCustomers) {
  TempDir dir;
  TempDir target;
  testing::ScriptedDesktop desktop;
  FixedDateClock clock{{16, 12, 2026}};
  Application app{Directories{dir.text(), dir.text(), "", false}, desktop, clock};
  app.start();
  app.settings().autoBackup = true;
  // The first interval belongs to the customers: two new records are enough for the question.
  app.settings().backupIntervals = {2, 100, 100};
  app.settings().backupDirectory = target.text();

  CommandTable table;
  constexpr int addTwoCustomers = 40;
  table.add(addTwoCustomers, [&] {
    // A customer record takes 542 bytes, so the file size alone makes this a count of 2.
    testing::writeFile(dir / "Kunden.ARD", std::string(2 * 542, ' '));
  });
  QuietSurface surface;
  ApplicationCommandEndHooks hooks(app);
  CommandWrapper wrapper(table, app, surface, hooks);

  desktop.answers = {2}; // "Nein": the customers' count is stored and written at once
  EXPECT_EQ(wrapper.run(addTwoCustomers), CommandOutcome::Completed);
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_NE(utf8FromCp1252(desktop.shown[0].text).find("auf dem Datenträger sichern?"), std::string::npos);
  Settings written;
  ConfigurationFile(dir.text(), "", false).read(written, clock.today(), desktop);
  EXPECT_EQ(written.backupCounts[0], 2);

  // Nothing new: no question. Then "Ja" backs up.
  EXPECT_EQ(wrapper.run(addTwoCustomers), CommandOutcome::Completed);
  EXPECT_EQ(desktop.shown.size(), 1u);
  // Adding under the same number replaces the handler. The count grows from the stored 2 to 4,
  // which reaches the interval of 2 again.
  table.add(addTwoCustomers, [&] { testing::writeFile(dir / "Kunden.ARD", std::string(4 * 542, ' ')); });
  EXPECT_EQ(wrapper.run(addTwoCustomers), CommandOutcome::Completed);
  EXPECT_EQ(desktop.shown.size(), 2u);
  EXPECT_EQ(std::filesystem::file_size(target / "Kunden.ARD"), 4u * 542);
  EXPECT_EQ(app.settings().backupCounts[0], 4);
  EXPECT_FALSE(app.lock().held());
}

} // namespace
} // namespace bilvano
