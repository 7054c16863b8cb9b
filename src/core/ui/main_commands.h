#pragma once
// The main window's menu bar and toolbar and the command wrapper behind them: every menu
// choice, toolbar click and function key F1 ... F9 becomes a command number that runs
// through the wrapper.
#include <QObject>

#include <memory>

#include "core/command_end_hooks.h"
#include "core/command_wrapper.h"

namespace bilvano {

class Application;
class CommandMenuBar;
class MainWindow;
class Pictures;
class Toolbar;

class MainCommands : public QObject {
  Q_OBJECT

public:
  // Builds the main menu and the toolbar, installs them on `window` and connects them.
  // `table` holds the handlers that are built; it must outlive this object.
  MainCommands(MainWindow& window, Application& application, const CommandTable& table,
               const Pictures& pictures);
  ~MainCommands() override;

  CommandMenuBar& menuBar() const { return *menuBar_; }
  Toolbar& toolbar() const { return *toolbar_; }
  CommandWrapper& wrapper() { return wrapper_; }

  // Runs command `number` through the wrapper, as the main loop does for a menu choice.
  CommandOutcome run(int number);

  // Greys the entries and buttons whose commands are not built (again, after handlers
  // were added to the table).
  void updateAvailability();

private:
  class Surface;

  MainWindow& window_;
  CommandMenuBar* menuBar_;
  Toolbar* toolbar_;
  std::unique_ptr<Surface> surface_;
  ApplicationCommandEndHooks hooks_;
  CommandWrapper wrapper_;
};

} // namespace bilvano
