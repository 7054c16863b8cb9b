#include "core/command_wrapper.h"

#include <exception>

#include "base/cp1252.h"
#include "base/failure_report.h"
#include "base/message_catalogue.h"
#include "config/settings.h"
#include "core/application.h"
#include "core/menu_definitions.h"
#include "store/record_store.h"

namespace bilvano {

CommandWrapper::CommandWrapper(const CommandTable& table, Application& application,
                               CommandSurface& surface, CommandEndHooks& hooks)
    : table_(table), application_(application), surface_(surface), hooks_(hooks) {}

bool CommandWrapper::isAvailable(int command) const {
  return command == command::Exit || table_.isBuilt(command);
}

void CommandWrapper::rememberVatPriceMode() {
  savedVatPriceMode_ = application_.settings().bytes[settingsbyte::VatPriceMode];
}

void CommandWrapper::abandon(const Failure& failure) {
  if (!abandoned_) abandoned_ = failure;
  surface_.closeCommandWindows();
}

CommandOutcome CommandWrapper::run(int command) {
  if (running_) return CommandOutcome::AlreadyRunning;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(running_);

  surface_.setStatusText(kRunningStatus);

  if (command == command::Exit)
    return surface_.exitQuestion() ? CommandOutcome::ExitConfirmed : CommandOutcome::Completed;

  SingleUserLock& lock = application_.lock();
  try {
    if (!lock.acquire()) {
      // Message 62 has been shown. The menu was never greyed; the status text stays "..."
      // until the mouse moves over the window again.
      lock.release();
      surface_.repaintMainWindow();
      return CommandOutcome::LockRefused;
    }
  } catch (const Failure& failure) {
    // The lock file cannot even be created: nothing ran, nothing is open.
    fail(failure);
    return CommandOutcome::Failed;
  }

  savedVatPriceMode_.reset();
  abandoned_.reset();
  try {
    application_.records().setOrderFamily(OrderFamily::Orders);
    surface_.greyMenu();
    if (const CommandHandler* handler = table_.find(command)) (*handler)();
    if (abandoned_) throw Failure(*abandoned_);
    finish();
    return CommandOutcome::Completed;
  } catch (const Failure& failure) {
    fail(failure);
  } catch (const std::exception& error) {
    // Not a failure the program knows by number; it still must not take the program down
    // with unwritten settings.
    fail(Failure(FailureNumber::Internal, cp1252("Interner Fehler: ") + error.what()));
  }
  return CommandOutcome::Failed;
}

void CommandWrapper::finish() {
  RecordStore& records = application_.records();
  surface_.ungreyMenu();
  hooks_.clearRememberedCustomer();
  records.closeAll();
  surface_.repaintMainWindow();
  if (application_.settings().autoBackup) hooks_.automaticBackupCheck();
  surface_.emptyClickableFields();
  application_.desktop().setBusy(false);
  if (records.orderFamily() == OrderFamily::Purchases) restoreVatPriceMode();
  savedVatPriceMode_.reset();
  records.setOrderFamily(OrderFamily::Orders);
  surface_.setStatusText(cp1252(kIdleStatusUtf8));
  application_.lock().release();
}

void CommandWrapper::fail(const Failure& failure) {
  RecordStore& records = application_.records();
  if (records.orderFamily() == OrderFamily::Purchases) restoreVatPriceMode();
  savedVatPriceMode_.reset();
  abandoned_.reset();
  try {
    records.closeAll();
  } catch (const Failure&) {
    // Every file is closed even so; the failure that abandoned the command is the one
    // the user is told about.
  }
  records.setOrderFamily(OrderFamily::Orders); // nothing is open any more
  application_.lock().release();
  surface_.closeCommandWindows();
  application_.desktop().setBusy(false);
  surface_.repaintMainWindow();
  surface_.emptyClickableFields();
  application_.desktop().beep();
  surface_.ungreyMenu();
  reportFailure(application_.desktop(), failure);
}

void CommandWrapper::restoreVatPriceMode() {
  if (savedVatPriceMode_)
    application_.settings().bytes[settingsbyte::VatPriceMode] = *savedVatPriceMode_;
}

} // namespace bilvano
