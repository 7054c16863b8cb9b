#include "core/ui/bilvano_app.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>

#include <optional>
#include <string>

#include "backup/ui/backup_commands.h"
#include "base/cp1252.h"
#include "base/failure.h"
#include "base/failure_report.h"
#include "base/message_catalogue.h"
#include "config/ui/settings_dialogs.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/core_commands.h"
#include "core/help.h"
#include "core/menu_definitions.h"
#include "core/ui/main_commands.h"
#include "core/ui/main_window.h"
#include "core/ui/pictures.h"
#include "core/ui/settings_commands.h"
#include "masterdata/ui/article_commands.h"
#include "masterdata/ui/customer_commands.h"
#include "masterdata/ui/stock_commands.h"
#include "orders/ui/order_commands.h"
#include "orders/ui/order_list_commands.h"
#include "platform/clock.h"
#include "printing/ui/document_print_commands.h"
#include "printing/ui/dunning_commands.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/termination_watcher.h"
#include "stats/ui/statistics_commands.h"
#include "store/ui/sort_commands.h"

namespace bilvano {

void applyDesktopLook(QApplication& application) {
  // Arial is the face the program's windows are laid out for; Liberation Sans stands in
  // for it where it is missing, with the same widths.
  QFont font(QStringLiteral("Arial"), 10);
  font.setStyleHint(QFont::SansSerif);
  application.setFont(font);
}

bool runReportingFailure(Desktop& desktop, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const Failure& failure) {
    reportFailure(desktop, failure);
    return false;
  }
}

namespace {

// The directories from the running program file, TEMP and the arguments.
Directories directoriesOfThisRun() {
  std::optional<std::string> temp;
  if (qEnvironmentVariableIsSet("TEMP"))
    temp = toCp1252Lossy(qEnvironmentVariable("TEMP"));
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  return resolveDirectories(toCp1252Lossy(QCoreApplication::applicationFilePath()),
                            temp ? std::optional<std::string_view>(*temp) : std::nullopt,
                            toCp1252Lossy(arguments.join(QLatin1Char(' '))));
}

void runStartupActions(Application& app, MainWindow& window, MainCommands& commands) {
  const StartupActions actions = app.startupActions();
  if (actions.firstStartDialogs) {
    // No configuration yet: the company dialog, then the remarks dialog.
    SettingsDialogHooks hooks;
    hooks.showHelp = [&app](const std::string& keyword) { app.help().topic(keyword); };
    runCompanyDialog(app, &window, hooks);
    runRemarksDialog(app, &window, hooks);
    window.repaintMainWindow();
    return;
  }
  if (actions.automaticOrdering) {
    // "bei Systemstart bestellen": "Bestellwesen" opens once, as its command (F8) opens it.
    commands.run(command::AutomaticOrdering);
    window.repaintMainWindow();
  }
  if (actions.dunningRun) {
    // "bei Systemstart mahnen": "Mahnwesen" opens once, as its command (F7) opens it.
    commands.run(command::DunningRun);
    window.repaintMainWindow();
  }
}

// "bilvano --hilfe FILE" (the help item of the program group): the help window alone,
// until it is closed.
int showHelpOnly(QApplication& application, const QString& file) {
  QtDesktop desktop(toQString(windowTitle()));
  QtHelpViewer viewer;
  const std::filesystem::path helpFile(file.toStdString());
  Help help(helpFile.parent_path().string(), desktop, viewer);
  if (!help.contentsOf(helpFile)) return 1;
  application.setQuitOnLastWindowClosed(true);
  return application.exec();
}

} // namespace

int runBilvano(int argc, char** argv) {
  QApplication application(argc, argv);
  applyDesktopLook(application);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 3 && arguments[1] == QLatin1String("--hilfe"))
    return showHelpOnly(application, arguments[2]);
  // The main loop ends on a confirmed exit question, not when a window closes.
  application.setQuitOnLastWindowClosed(false);
  // When the system ends the program (shut-down, a log-out without session manager),
  // there is no one left to ask: it shuts down in order and keeps its settings.
  TerminationWatcher termination;
  QObject::connect(&termination, &TerminationWatcher::terminationRequested, &application,
                   [] { QCoreApplication::exit(0); });

  QtDesktop desktop(toQString(windowTitle()));
  SystemClock clock;
  // The help viewer outlives the application state: shut-down closes it last.
  QtHelpViewer helpViewer;
  Application app(directoriesOfThisRun(), desktop, clock);
  app.help().setViewer(helpViewer);

  // The main window covers the screen; the main font follows the screen's width.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->availableGeometry().width() : 640;
  MainWindow window(desktop, screenWidth);
  QObject::connect(&window, &MainWindow::quitRequested, &application,
                   [] { QCoreApplication::exit(0); });

  // Menus and toolbar: the pictures are loaded once here and released when the program
  // ends; every menu entry, button and function key runs through the command wrapper.
  const Pictures pictures(screen ? screen->devicePixelRatio() : 1.0);
  CommandTable commands;
  addCoreCommands(commands, app);
  addSettingsCommands(commands, app, &window);
  addCustomerCommands(commands, app, pictures, &window);
  addArticleCommands(commands, app, pictures, &window);
  addOrderCommands(commands, app, pictures, &window);
  addDocumentPrintCommands(commands, app, pictures, &window);
  addDunningCommands(commands, app, &window);
  addBackupCommands(commands, app, &window);
  addStockCommands(commands, app, pictures, &window);
  addEmployeeCommands(commands, app, pictures, &window);
  addStatisticsCommands(commands, app, pictures, &window);
  addSortCommands(commands, app, &window, [&window](const std::string& text) {
    window.setStatusText(text);
    window.drawStatusLine();
  });
  addOrderListCommands(commands, app, pictures, &window, {}, [&window](const std::string& text) {
    window.setStatusText(text);
    window.drawStatusLine();
  });
  MainCommands mainCommands(window, app, commands, pictures);

  runReportingFailure(desktop, [&] { app.start(); });

  window.setLogo(loadCompanyLogo(app.companyLogo()));
  window.setStatusText(cp1252(kIdleStatusUtf8));
  window.showCoveringTheScreen();
  window.repaintMainWindow();

  runReportingFailure(desktop, [&] { runStartupActions(app, window, mainCommands); });

  application.exec();

  window.hide();
  app.shutDown();
  window.setLogo(QImage());
  return 0;
}

} // namespace bilvano
