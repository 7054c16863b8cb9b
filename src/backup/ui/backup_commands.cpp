/*
 * Binds four menu commands to the backup code. addBackupCommands only stores lambdas; the dialogs
 * and services are built anew each time a command runs and are gone when it ends. The lambdas hold
 * the application by reference, so it must live as long as the commands can be called.
 */
#include "backup/ui/backup_commands.h"

#include "backup/backup_run.h"
#include "backup/ui/backup_windows.h"
#include "config/configuration_file.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"

namespace bilvano {
namespace {

// "&Sichern...": message 48, then the backup run; its messages are all it shows.
void backUpNow(Application& application) {
  // Filled by position, so the order must match the members of BackupServices. Writing the
  // configuration is handed over as a function and does not happen here.
  BackupServices services{application.settings(),
                          application.records(),
                          application.desktop(),
                          application.configurationFile().path(),
                          [&application] { application.configurationFile().write(application.settings()); },
                          freeSpaceOf,
                          {}};
  backupNow(services);
}

} // namespace

void addBackupCommands(CommandTable& table, Application& application, QWidget* parent) {
  // The commands capture this by value, because the local itself is gone when they run.
  auto showHelp = [&application](const std::string& keyword) { application.help().topic(keyword); };
  table.add(command::NewDataSet, [&application, parent, showHelp] {
    DataDeletionDialog dialog(application.records(), application.desktop(), showHelp, parent);
    dialog.run();
  });
  table.add(command::Backup, [&application] { backUpNow(application); });
  table.add(command::BackupSettings, [&application, parent, showHelp] {
    SettingsDialogHooks hooks;
    hooks.showHelp = showHelp;
    runBackupSettingsDialog(application, parent, hooks);
  });
  table.add(command::DataVolumes, [&application, parent] {
    DataVolumesWindow window(application.directories().program, parent);
    window.run();
  });
}

} // namespace bilvano
