#pragma once
// The running program between start-up and shut-down: the desktop, the clock, the
// application state, the main window with its menus and toolbar, and every command's
// handler, wired as the program starts them. The program runs one session; the picture
// tool drives the same session offscreen, so its pictures show the real windows.
#include <memory>

#include "core/application.h"
#include "core/command_table.h"
#include "core/ui/main_commands.h"
#include "core/ui/main_window.h"
#include "core/ui/pictures.h"
#include "platform/clock.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_help_viewer.h"

namespace bilvano {

class ProgramSession {
public:
  // Builds the main window (covering the primary screen) and registers every command's
  // handler. Needs the QApplication.
  explicit ProgramSession(const Directories& directories);
  ~ProgramSession();

  // Opens the data files and shows the main window with the company logo.
  void start();
  // What start-up runs after the main window is shown: the first-start dialogs, the
  // automatic ordering, the dunning run.
  void runStartupActions();
  // Closes the data files and keeps the settings.
  void shutDown();

  Application& application() { return app_; }
  MainWindow& window() { return window_; }
  MainCommands& commands() { return *mainCommands_; }

private:
  QtDesktop desktop_;
  SystemClock clock_;
  // The help viewer outlives the application state: shut-down closes it last.
  QtHelpViewer helpViewer_;
  Application app_;
  MainWindow window_;
  // The pictures are loaded once here and released when the program ends.
  Pictures pictures_;
  CommandTable table_;
  std::unique_ptr<MainCommands> mainCommands_;
};

} // namespace bilvano
