#pragma once
// The command wrapper: every menu entry and toolbar button runs through it. It takes the
// single-user lock (so workstations sharing the program directory take turns command by
// command), greys the main menu, runs the handler and cleans up afterwards: closes the
// record files, repaints, lets the automatic backup look at the record counts, sets the
// order family back to 0 and gives the lock back. A run-time failure abandons the command;
// the wrapper cleans up the same way and reports it as message 0.
#include <cstdint>
#include <optional>
#include <string>

#include "base/failure.h"
#include "core/command_table.h"

namespace bilvano {

class Application;

// The window side of the wrapper's steps.
class CommandSurface {
public:
  virtual ~CommandSurface() = default;
  // Sets the status text and draws the status line at once (it is redrawn only when the
  // text changed).
  virtual void setStatusText(const std::string& text) = 0;
  // Disable / enable every main-menu entry that is not a separator, titles included;
  // entries whose command is not built stay disabled.
  virtual void greyMenu() = 0;
  virtual void ungreyMenu() = 0;
  // Drops the repaints that are still pending and repaints the main window once.
  virtual void repaintMainWindow() = 0;
  // Empties the table of clickable input fields of the character-grid forms.
  virtual void emptyClickableFields() = 0;
  // Closes the windows a command left open when a failure abandoned it.
  virtual void closeCommandWindows() = 0;
  // The exit question; true when it was answered "Ja" (the main loop then ends).
  virtual bool exitQuestion() = 0;
};

// What other subsystems do when a command ends. Each plugs in here as it is built.
class CommandEndHooks {
public:
  virtual ~CommandEndHooks() = default;
  // Order entry forgets the customer it remembered for the next new order.
  virtual void clearRememberedCustomer() = 0;
  // The automatic backup compares the record counts with its intervals; called only when
  // the automatic backup is switched on.
  virtual void automaticBackupCheck() = 0;
};

// The hooks as long as order entry and the backup are not built: there is nothing to
// forget and nothing to back up, so both do nothing.
class CommandEndHooksNotYetBuilt : public CommandEndHooks {
public:
  void clearRememberedCustomer() override {}
  void automaticBackupCheck() override {}
};

enum class CommandOutcome {
  Completed,      // the handler ran (or the number has none) and everything was cleaned up
  ExitConfirmed,  // "&Ende" and the exit question was answered "Ja"
  LockRefused,    // another workstation holds the lock: message 62 was shown, nothing ran
  Failed,         // a run-time failure abandoned the command: message 0 was shown
  AlreadyRunning, // a command is running; commands never nest
};

class CommandWrapper {
public:
  CommandWrapper(const CommandTable& table, Application& application, CommandSurface& surface,
                 CommandEndHooks& hooks);

  // Runs command `command` of the main menu.
  CommandOutcome run(int command);

  // Whether a menu entry or toolbar button of `command` can be chosen: "&Ende" always,
  // everything else when its handler is built.
  bool isAvailable(int command) const;
  bool running() const { return running_; }

  // A purchase-order command calls this before it switches the VAT price mode; when the
  // command ends in the purchase-order family, also by a failure, the mode is set back.
  void rememberVatPriceMode();

  // A failure inside one of the command's windows, which cannot be thrown through the
  // window system's event loop: the command's windows close, and when the handler has
  // returned the command ends as if the handler had thrown it.
  void abandon(const Failure& failure);

private:
  void finish();
  void fail(const Failure& failure);
  void restoreVatPriceMode();

  const CommandTable& table_;
  Application& application_;
  CommandSurface& surface_;
  CommandEndHooks& hooks_;
  bool running_ = false;
  std::optional<std::uint8_t> savedVatPriceMode_;
  std::optional<Failure> abandoned_;
};

// The status text of a running command.
inline constexpr const char* kRunningStatus = "...";

} // namespace bilvano
