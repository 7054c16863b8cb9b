/*
 * Owns the objects of one program run and sets the order in which they come to life. The
 * constructor fills the command table and then builds the menu and toolbar on top of it. After
 * that start, runStartupActions and shutDown are meant to run in this order, since the start-up
 * dialogs and commands work on the opened application and the visible window.
 */
#include "core/ui/program_session.h"

#include <QGuiApplication>
#include <QScreen>

#include "backup/ui/backup_commands.h"
#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/ui/settings_dialogs.h"
#include "core/core_commands.h"
#include "core/help.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/settings_commands.h"
#include "masterdata/ui/article_commands.h"
#include "masterdata/ui/customer_commands.h"
#include "masterdata/ui/stock_commands.h"
#include "orders/ui/order_commands.h"
#include "orders/ui/order_list_commands.h"
#include "platform/qt/qt_text.h"
#include "printing/ui/document_print_commands.h"
#include "printing/ui/dunning_commands.h"
#include "stats/ui/statistics_commands.h"
#include "store/ui/sort_commands.h"

namespace bilvano {

namespace {

int primaryScreenWidth() {
  // Without a screen the width falls back to 640, which gives the main font a character width of
  // 640 / 80 = 8 pixels.
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().width() : 640;
}

qreal primaryScreenPixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

// The main window covers the screen; the main font follows the screen's width. Every menu
// entry, button and function key runs through the command wrapper.
ProgramSession::ProgramSession(const Directories& directories)
    : desktop_(toQString(windowTitle())), app_(directories, desktop_, clock_),
      window_(desktop_, primaryScreenWidth()), pictures_(primaryScreenPixelRatio()) {
  app_.help().setViewer(helpViewer_);
  // Setting the text alone only schedules a repaint; drawStatusLine paints at once, so progress
  // shows while a command is still busy and no events are handled.
  const auto showStatus = [this](const std::string& text) {
    window_.setStatusText(text);
    window_.drawStatusLine();
  };
  addCoreCommands(table_, app_);
  addSettingsCommands(table_, app_, &window_);
  addCustomerCommands(table_, app_, pictures_, &window_);
  addArticleCommands(table_, app_, pictures_, &window_);
  addOrderCommands(table_, app_, pictures_, &window_);
  addDocumentPrintCommands(table_, app_, pictures_, &window_);
  addDunningCommands(table_, app_, &window_);
  addBackupCommands(table_, app_, &window_);
  addStockCommands(table_, app_, pictures_, &window_);
  addEmployeeCommands(table_, app_, pictures_, &window_);
  addStatisticsCommands(table_, app_, pictures_, &window_);
  addSortCommands(table_, app_, &window_, showStatus);
  const PeriodChooser periodChooser = [this](QWidget* parent) { return choosePeriod(app_, parent); };
  addOrderListCommands(table_, app_, pictures_, &window_, periodChooser, showStatus);
  // Built after all handlers are registered: its constructor works out which entries and buttons
  // are available. A handler added later needs a call to updateAvailability before its entry can
  // be chosen.
  mainCommands_ = std::make_unique<MainCommands>(window_, app_, table_, pictures_);
}

// Members go in reverse order of declaration, so the commands are destroyed before the table,
// window and application they refer to.
ProgramSession::~ProgramSession() = default;

void ProgramSession::start() {
  runReportingFailure(desktop_, [this] { app_.start(); });
  // The logo's path is asked from the application, so this comes after its start.
  window_.setLogo(loadCompanyLogo(app_.companyLogo()));
  window_.setStatusText(cp1252(kIdleStatusUtf8));
  window_.showCoveringTheScreen();
  window_.repaintMainWindow();
}

void ProgramSession::runStartupActions() {
  runReportingFailure(desktop_, [this] {
    const StartupActions actions = app_.startupActions();
    // The return below leaves only the lambda, but nothing follows it: on a first start neither
    // ordering nor dunning runs, whatever their flags say.
    if (actions.firstStartDialogs) {
      // No configuration yet: the company dialog, then the remarks dialog.
      SettingsDialogHooks hooks;
      hooks.showHelp = [this](const std::string& keyword) { app_.help().topic(keyword); };
      runCompanyDialog(app_, &window_, hooks);
      runRemarksDialog(app_, &window_, hooks);
      window_.repaintMainWindow();
      return;
    }
    // Ordering and dunning are independent flags. With both set, ordering runs first and dunning
    // follows once run has returned.
    if (actions.automaticOrdering) {
      // "bei Systemstart bestellen": "Bestellwesen" opens once, as its command (F8) opens it.
      mainCommands_->run(command::AutomaticOrdering);
      window_.repaintMainWindow();
    }
    if (actions.dunningRun) {
      // "bei Systemstart mahnen": "Mahnwesen" opens once, as its command (F7) opens it.
      mainCommands_->run(command::DunningRun);
      window_.repaintMainWindow();
    }
  });
}

void ProgramSession::shutDown() {
  // The window disappears before the application shuts down, so the user can't start anything in
  // it meanwhile.
  window_.hide();
  app_.shutDown();
  // A null image also clears the scaled copy the window keeps for drawing.
  window_.setLogo(QImage());
}

} // namespace bilvano
