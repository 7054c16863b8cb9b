/*
 * Checks the exact order of the steps around a command: status text, lock, greyed menu, handler
 * and clean-up, or the other path after a failure. The desktop, the window surface and the end
 * hooks are doubles that append to one shared log, so a single comparison shows the order across
 * all three. The lock works on the workstation's temporary directory and is probed by a second
 * lock object or held by a child process. The last tests send the core commands through the same
 * wrapper.
 */
#include "core/command_wrapper.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "core/application.h"
#include "core/core_commands.h"
#include "core/menu_definitions.h"
#include "store/record_store.h"
#include "store/single_user_lock.h"
#include "support/other_workstation.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::TempDir;
using Log = std::vector<std::string>;

// The surface keeps the status as Windows-1252 bytes, so the expected text is converted as well;
// the log holds the same text in UTF-8.
const std::string kIdle = cp1252(kIdleStatusUtf8);

// Everything the wrapper does, in one log: the window steps, the hooks, the desktop.
class LoggingDesktop : public testing::ScriptedDesktop {
public:
  explicit LoggingDesktop(Log& log) : log_(log) {}
  int showMessage(const std::string& text, MessageIcon icon, ButtonSet buttons) override {
    // The cut comes before the conversion: in Windows-1252 a character is one byte, so 24 bytes
    // cannot end in the middle of an umlaut. Message 0 becomes "ACHTUNG: Es ist ein schw".
    log_.push_back("message " + utf8FromCp1252(text.substr(0, 24)));
    return ScriptedDesktop::showMessage(text, icon, buttons);
  }
  void beep() override {
    log_.push_back("beep");
    ScriptedDesktop::beep();
  }
  void setBusy(bool on) override {
    // Switching the busy pointer on leaves no entry, which is why the expected logs mention just
    // the way back to normal.
    if (!on) log_.push_back("normal pointer");
    ScriptedDesktop::setBusy(on);
  }

private:
  Log& log_;
};

class LoggingSurface : public CommandSurface {
public:
  explicit LoggingSurface(Log& log) : log_(log) {}
  void setStatusText(const std::string& text) override {
    status = text;
    log_.push_back("status " + utf8FromCp1252(text));
  }
  void greyMenu() override {
    greyed = true;
    log_.push_back("grey");
  }
  void ungreyMenu() override {
    greyed = false;
    log_.push_back("ungrey");
  }
  void repaintMainWindow() override { log_.push_back("repaint"); }
  void emptyClickableFields() override { log_.push_back("clickable fields"); }
  void closeCommandWindows() override { log_.push_back("close windows"); }
  bool exitQuestion() override {
    log_.push_back("exit question");
    return exitAnswer;
  }

  std::string status;
  bool greyed = false;
  bool exitAnswer = false;

private:
  Log& log_;
};

class LoggingHooks : public CommandEndHooks {
public:
  explicit LoggingHooks(Log& log) : log_(log) {}
  void clearRememberedCustomer() override { log_.push_back("forget customer"); }
  void automaticBackupCheck() override { log_.push_back("backup check"); }

private:
  Log& log_;
};

// A program directory with the wrapper of one workstation around it.
struct Workstation {
  TempDir dir;
  // Has to stand before desktop, surface and hooks, which keep references to it. The wrapper comes
  // last because it is built from the members above it.
  Log log;
  LoggingDesktop desktop{log};
  FixedDateClock clock{{16, 12, 2026}};
  Application app{Directories{dir.text(), dir.text(), "", false}, desktop, clock};
  CommandTable table;
  LoggingSurface surface{log};
  LoggingHooks hooks{log};
  CommandWrapper wrapper{table, app, surface, hooks};

  // Whether another program could take the lock right now.
  bool lockIsFree() {
    // The probe gets its own desktop, so nothing it shows can reach the log or the messages of the
    // workstation under test.
    testing::ScriptedDesktop quiet;
    SingleUserLock other(dir.text(), quiet);
    // Also called from inside a running handler, so the lock must refuse a second holder within
    // the same process too.
    const bool free = other.acquire();
    // Without the release a successful probe would keep the lock and the next command would be
    // refused.
    other.release();
    return free;
  }
};

using testing::endChild;
using testing::holdLockInChild;

TEST(CommandWrapper, RunsTheHandlerUnderTheLockWithTheMenuGreyedAndCleansUp) {
  Workstation w;
  // Both flags start with the wrong value, so a handler that did not run cannot pass the checks
  // below.
  bool lockFreeInside = true;
  bool greyedInside = false;
  w.table.add(command::CustomerForm, [&] {
    w.log.push_back("handler");
    lockFreeInside = w.lockIsFree();
    greyedInside = w.surface.greyed;
    // Left open on purpose: closing the record files is the wrapper's work, checked after the run.
    w.app.records().open(RecordFileId::Customers);
  });

  EXPECT_EQ(w.wrapper.run(command::CustomerForm), CommandOutcome::Completed);

  EXPECT_FALSE(lockFreeInside);
  EXPECT_TRUE(greyedInside);
  // The menu is usable again before the end hooks run, and the idle status text comes last, when
  // the clean-up is done.
  EXPECT_EQ(w.log, (Log{"status ...", "grey", "handler", "ungrey", "forget customer", "repaint",
                        "clickable fields", "normal pointer", "status " + std::string(kIdleStatusUtf8)}));
  EXPECT_FALSE(w.app.records().isOpen(RecordFileId::Customers));
  EXPECT_TRUE(w.lockIsFree());
  EXPECT_FALSE(w.wrapper.running());
}

TEST(CommandWrapper, AutomaticBackupCheckOnlyWhenSwitchedOn) {
  for (const bool on : {false, true}) {
    Workstation w;
    w.app.settings().autoBackup = on;
    w.table.add(command::OrderEnter, [] {});
    w.wrapper.run(command::OrderEnter);
    const Log withCheck{"status ...", "grey", "ungrey", "forget customer", "repaint", "backup check",
                        "clickable fields", "normal pointer", "status " + std::string(kIdleStatusUtf8)};
    Log withoutCheck = withCheck;
    // Index 5 is "backup check", counted from "status ..." at 0. Whoever inserts a step before it
    // must move this index along.
    withoutCheck.erase(withoutCheck.begin() + 5);
    EXPECT_EQ(w.log, on ? withCheck : withoutCheck);
  }
}

TEST(CommandWrapper, AnotherWorkstationHoldingTheLockGetsMessage62AndTheMenuStaysEnabled) {
  Workstation w;
  int runs = 0;
  w.table.add(command::NewDataSet, [&] { ++runs; });
  const pid_t other = holdLockInChild(w.dir.text());
  // A failed start of the child would leave the lock free and make the refusal below meaningless.
  ASSERT_GT(other, 0);

  EXPECT_EQ(w.wrapper.run(command::NewDataSet), CommandOutcome::LockRefused);
  EXPECT_EQ(runs, 0);
  // The lock is tried after the status text but before the menu is greyed, so a refusal has
  // nothing to ungrey. The repaint follows once the message has been answered.
  EXPECT_EQ(w.log, (Log{"status ...", "message Netzwerkkontrolle: ZAV-V", "repaint"}));
  EXPECT_EQ(w.desktop.shown.at(0).text, messageText(62));
  EXPECT_EQ(w.desktop.shown.at(0).buttons, ButtonSet::Abort);
  EXPECT_FALSE(w.surface.greyed);
  EXPECT_EQ(w.surface.status, "..."); // until the mouse moves over the window again

  // The other workstation's command ends: the user tries again and it runs.
  endChild(other);
  EXPECT_EQ(w.wrapper.run(command::NewDataSet), CommandOutcome::Completed);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(w.surface.status, kIdle);
}

TEST(CommandWrapper, FailureAbandonsTheCommandClosesTheFilesAndReportsMessage0) {
  Workstation w;
  bool afterFailure = false;
  w.table.add(command::OrderEdit, [&] {
    w.log.push_back("handler");
    w.app.records().open(RecordFileId::Customers);
    // Chosen before the order file is opened, and different from the family expected after the
    // clean-up, so that the reset can be seen.
    w.app.records().setOrderFamily(OrderFamily::Subscriptions);
    w.app.records().open(RecordFileId::OrderMain);
    throw Failure(FailureNumber::DiskFull, cp1252("Der Datenträger ist voll."));
    afterFailure = true;
  });

  EXPECT_EQ(w.wrapper.run(command::OrderEdit), CommandOutcome::Failed);

  EXPECT_FALSE(afterFailure);
  // A failure takes its own path: windows are closed first, the menu is back before the message
  // appears, and the customer is not forgotten nor a backup check made.
  EXPECT_EQ(w.log, (Log{"status ...", "grey", "handler", "close windows", "normal pointer", "repaint",
                        "clickable fields", "beep", "ungrey", "message ACHTUNG: Es ist ein schw"}));
  ASSERT_EQ(w.desktop.shown.size(), 1u);
  MessageValues values;
  // 61 is the number that FailureNumber::DiskFull puts into the message; number and description
  // together must give the shown text exactly.
  values.failureNumber = 61;
  values.failureDescription = cp1252("Der Datenträger ist voll.");
  EXPECT_EQ(w.desktop.shown[0].text, messageText(0, values));
  EXPECT_EQ(w.desktop.shown[0].buttons, ButtonSet::Abort);
  for (const auto id : {RecordFileId::Customers, RecordFileId::OrderMain, RecordFileId::OrderExtension})
    EXPECT_FALSE(w.app.records().isOpen(id));
  // The family goes back from Subscriptions to Orders, so the next command does not inherit it.
  EXPECT_EQ(w.app.records().orderFamily(), OrderFamily::Orders);
  EXPECT_FALSE(w.surface.greyed);
  EXPECT_EQ(w.surface.status, "..."); // not reset after a failure
  EXPECT_TRUE(w.lockIsFree());        // the next command can take it

  w.log.clear();
  w.table.add(command::OrderList, [] {});
  EXPECT_EQ(w.wrapper.run(command::OrderList), CommandOutcome::Completed);
}

TEST(CommandWrapper, UnknownExceptionsEndAsFailuresToo) {
  Workstation w;
  // Not a Failure, so the wrapper has to translate it: number 51, with the text from what() after
  // "Interner Fehler: ".
  w.table.add(command::ArticleForm, [] { throw std::runtime_error("vector::at"); });
  EXPECT_EQ(w.wrapper.run(command::ArticleForm), CommandOutcome::Failed);
  ASSERT_EQ(w.desktop.shownUtf8().size(), 1u);
  EXPECT_NE(w.desktop.shownUtf8()[0].find("Nr.: 51 ->Interner Fehler: vector::at"), std::string::npos);
  EXPECT_TRUE(w.lockIsFree());
}

TEST(CommandWrapper, FailureInsideACommandWindowEndsTheCommandWhenItsHandlerReturns) {
  Workstation w;
  w.table.add(command::StockForm, [&] {
    w.app.records().open(RecordFileId::Stock);
    // A button of the command's window failed; its slot hands the failure over.
    w.wrapper.abandon(Failure(FailureNumber::DeviceIo, "E/A"));
    w.log.push_back("window closed, handler returns");
  });
  EXPECT_EQ(w.wrapper.run(command::StockForm), CommandOutcome::Failed);
  // "close windows" appears twice: first from abandon(), while the handler is still active, then
  // from the failure path after it has returned.
  EXPECT_EQ(w.log, (Log{"status ...", "grey", "close windows", "window closed, handler returns",
                        "close windows", "normal pointer", "repaint", "clickable fields", "beep",
                        "ungrey", "message ACHTUNG: Es ist ein schw"}));
  EXPECT_FALSE(w.app.records().isOpen(RecordFileId::Stock));
  EXPECT_NE(w.desktop.shownUtf8().at(0).find("Nr.: 57 ->E/A"), std::string::npos);

  // The next command starts clean.
  w.desktop.shown.clear();
  w.table.add(command::StockList, [] {});
  EXPECT_EQ(w.wrapper.run(command::StockList), CommandOutcome::Completed);
  EXPECT_TRUE(w.desktop.shown.empty());
}

// After a purchase-order command the VAT price mode is the one from before the command,
// also when the command failed; other commands keep what they set.
TEST(CommandWrapper, VatPriceModeComesBackAfterPurchaseOrderCommands) {
  // The mode is 0 before the command and the handler sets it to 1. An expected 0 therefore means
  // it was restored, and 1 that the command's own value stayed.
  struct Case {
    const char* name;
    OrderFamily family;
    bool remember;
    bool fails;
    int expectedMode;
  };
  const Case cases[] = {
      {"purchase order, completed", OrderFamily::Purchases, true, false, 0},
      {"purchase order, failed", OrderFamily::Purchases, true, true, 0},
      {"purchase order without a saved mode", OrderFamily::Purchases, false, false, 1},
      {"order command switching the mode itself", OrderFamily::Orders, true, false, 1},
  };
  for (const Case& c : cases) {
    Workstation w;
    w.app.settings().bytes[settingsbyte::VatPriceMode] = 0;
    // The command number is the same in all cases. What decides about the restoring is the order
    // family the handler sets and whether it saved the mode.
    w.table.add(command::PurchaseEnter, [&] {
      w.app.records().setOrderFamily(c.family);
      // Must come before the assignment below; afterwards it would save the new 1 instead of the
      // old 0.
      if (c.remember) w.wrapper.rememberVatPriceMode();
      w.app.settings().bytes[settingsbyte::VatPriceMode] = 1;
      if (c.fails) throw Failure(FailureNumber::DeviceIo, "E/A");
    });
    w.wrapper.run(command::PurchaseEnter);
    EXPECT_EQ(w.app.settings().bytes[settingsbyte::VatPriceMode], c.expectedMode) << c.name;
    EXPECT_EQ(w.app.records().orderFamily(), OrderFamily::Orders) << c.name;
  }
}

TEST(CommandWrapper, ExitAsksTheQuestionWithoutTakingTheLock) {
  for (const bool yes : {false, true}) {
    Workstation w;
    w.surface.exitAnswer = yes;
    // Another workstation may be running a command: the exit question is asked anyway.
    const pid_t other = holdLockInChild(w.dir.text());
    ASSERT_GT(other, 0);
    EXPECT_EQ(w.wrapper.run(command::Exit),
              yes ? CommandOutcome::ExitConfirmed : CommandOutcome::Completed);
    endChild(other);
    EXPECT_TRUE(w.desktop.shown.empty()); // no message 62
    // The log ends with the question: no greying, no repaint and no end hooks, whichever answer is
    // given.
    EXPECT_EQ(w.log, (Log{"status ...", "exit question"}));
    EXPECT_FALSE(w.surface.greyed);
    // No handler was added for Exit; the wrapper deals with this number itself and still counts it
    // as available.
    EXPECT_TRUE(w.wrapper.isAvailable(command::Exit));
  }
}

TEST(CommandWrapper, CommandsNeverNest) {
  Workstation w;
  // Starts as Completed, so the expected AlreadyRunning can only come from the inner call.
  CommandOutcome inner = CommandOutcome::Completed;
  int innerRuns = 0;
  w.table.add(command::ArticleList, [&] { ++innerRuns; });
  w.table.add(command::ArticleForm, [&] { inner = w.wrapper.run(command::ArticleList); });
  // The refused inner call does not disturb the outer command, which still ends normally.
  EXPECT_EQ(w.wrapper.run(command::ArticleForm), CommandOutcome::Completed);
  EXPECT_EQ(inner, CommandOutcome::AlreadyRunning);
  EXPECT_EQ(innerRuns, 0);
}

TEST(CommandWrapper, NumbersWithoutHandlerDoNothing) {
  Workstation w;
  // In the main menu 0 is a title, 2 a separator and 12 an end marker. CustomerForm is a real
  // entry that simply has no handler in this table.
  for (const int number : {0, 2, 12, command::CustomerForm}) {
    EXPECT_FALSE(w.wrapper.isAvailable(number)) << number;
    w.log.clear();
    // There is no outcome of its own for a missing handler: the run counts as completed, without a
    // message and with the lock free afterwards.
    EXPECT_EQ(w.wrapper.run(number), CommandOutcome::Completed);
    EXPECT_TRUE(w.desktop.shown.empty());
    EXPECT_TRUE(w.lockIsFree());
  }
}

TEST(CoreCommands, SaveSettingsWritesTheConfigurationAtOnce) {
  Workstation w;
  addCoreCommands(w.table, w.app);
  // Changed in memory only, so the file can match the settings below only if the command wrote it.
  w.app.settings().forms[slot::Currency] = "EUR";
  EXPECT_TRUE(w.wrapper.isAvailable(command::SaveSettings));
  EXPECT_EQ(w.wrapper.run(command::SaveSettings), CommandOutcome::Completed);
  EXPECT_EQ(testing::readFile(w.dir / "BILVANO.CFG"), serializeConfiguration(w.app.settings()));
  EXPECT_TRUE(w.desktop.shown.empty());
}

TEST(CoreCommands, SaveSettingsThatCannotWriteShowsMessage0) {
  Workstation w;
  addCoreCommands(w.table, w.app);
  std::filesystem::create_directory(w.dir / "BILVANO.CFG"); // in the way of the file
  EXPECT_EQ(w.wrapper.run(command::SaveSettings), CommandOutcome::Failed);
  ASSERT_EQ(w.desktop.shown.size(), 1u);
  // rfind with start position 0 looks at the beginning alone, so this tests how the message
  // starts.
  EXPECT_EQ(w.desktop.shownUtf8()[0].rfind("ACHTUNG: Es ist ein schwerer", 0), 0u);
  EXPECT_FALSE(w.surface.greyed);
}

} // namespace
} // namespace bilvano
