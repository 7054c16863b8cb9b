#include "core/ui/bilvano_app.h"

#include <QApplication>
#include <QStringList>

#include <optional>
#include <string>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/failure_report.h"
#include "base/message_catalogue.h"
#include "core/application.h"
#include "core/help.h"
#include "core/ui/program_session.h"
#include "platform/qt/qt_desktop.h"
#include "platform/memory_reuse.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/termination_watcher.h"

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
  keepFreedMemoryForReuse();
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

  ProgramSession session(directoriesOfThisRun());
  QObject::connect(&session.window(), &MainWindow::quitRequested, &application,
                   [] { QCoreApplication::exit(0); });
  session.start();
  session.runStartupActions();
  application.exec();
  session.shutDown();
  return 0;
}

} // namespace bilvano
