/*
 * Runs the automatic backup check and ends its Failure here, since one escaping into
 * CommandWrapper::finish would turn a completed command into a failed one.
 */
#include "core/command_end_hooks.h"

#include "backup/backup_run.h"
#include "base/failure_report.h"
#include "config/configuration_file.h"
#include "core/application.h"
#include "store/record_store.h"

namespace bilvano {

void ApplicationCommandEndHooks::automaticBackupCheck() {
  Application& app = application_;
  BackupServices services{app.settings(), app.records(), app.desktop(), app.configurationFile().path(),
                          [&app] { app.configurationFile().write(app.settings()); }, freeSpaceOf, {}};
  try {
    backupCheck(services);
  } catch (const Failure& failure) {
    // Closing may throw as well; that second Failure must not escape, or the first would go
    // unreported.
    try {
      app.records().closeAll();
    } catch (const Failure&) {
      // The failure that ended the check is the one reported.
    }
    app.desktop().setBusy(false);
    app.desktop().beep();
    reportFailure(app.desktop(), failure);
  }
}

} // namespace bilvano
