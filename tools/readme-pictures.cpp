// Grabs the README's pictures from the real program: the session the program runs,
// started offscreen on a sample installation, driven through its menu commands as a user
// would click them. Each picture is one window, cropped to its frame.
//
//   readme-pictures PROGRAM_DIR OUT_DIR
//
// tools/make-readme-pictures lays out the sample installation and runs this.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/qt/qt_text.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/program_session.h"

namespace {

using namespace bilvano;

QString outDir;

// The sample order the pictures show: a few lines for a firm, as a new user enters them.
constexpr int kSampleOrder = 2;

QElapsedTimer sinceStep;

void step(const char* what) {
  std::fprintf(stderr, "readme-pictures: %s\n", what);
  sinceStep.start();
}

// A window the tour did not expect (a question, a message) would wait for an answer for
// ever: after a minute on one step the tour stops and says what is open.
void watchForSurprises() {
  auto* watchdog = new QTimer;
  QObject::connect(watchdog, &QTimer::timeout, [] {
    if (!sinceStep.isValid() || sinceStep.elapsed() < 60000) return;
    QWidget* window = QApplication::activeModalWidget();
    std::fprintf(stderr, "readme-pictures: stuck; open: \"%s\"\n",
                 window ? qPrintable(window->windowTitle()) : "(kein Fenster)");
    if (window) window->grab().save(outDir + QStringLiteral("/fehler.png"));
    std::exit(1);
  });
  watchdog->start(1000);
}

// Lets the windows lay themselves out and paint.
void settle(int milliseconds = 150) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void save(QWidget* window, const QString& name) {
  settle();
  const QString file = outDir + QLatin1Char('/') + name;
  if (!window->grab().save(file)) {
    std::fprintf(stderr, "readme-pictures: %s not written\n", qPrintable(file));
    std::exit(1);
  }
  std::fprintf(stderr, "  %s\n", qPrintable(file));
}

// The button of `window` whose caption reads `caption` without its accelerator marks.
QAbstractButton* buttonOf(QWidget* window, const QString& caption) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->text().remove(QLatin1Char('&')).trimmed() == caption && button->isVisible()) return button;
  }
  std::fprintf(stderr, "readme-pictures: no button \"%s\" in \"%s\"\n", qPrintable(caption),
               qPrintable(window->windowTitle()));
  std::exit(1);
}

// Runs `act` on the next modal window whose title contains `title`, once it is shown.
// What opens a modal window blocks until it is closed, so this is set up before.
void whenShown(const QString& title, std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  auto* waited = new QElapsedTimer;
  waited->start();
  QObject::connect(timer, &QTimer::timeout, [timer, waited, title, act] {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible() || !window->windowTitle().contains(title)) {
      if (waited->elapsed() < 20000) return;
      const QString seen = window ? window->windowTitle() : QStringLiteral("(keins)");
      if (window) window->grab().save(outDir + QStringLiteral("/fehler.png"));
      std::fprintf(stderr, "readme-pictures: window \"%s\" did not open (open: \"%s\")\n", qPrintable(title),
                   qPrintable(seen));
      std::exit(1);
    }
    timer->stop();
    timer->deleteLater();
    delete waited;
    act(window);
  });
  timer->start(50);
}

void closeDialog(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
  else window->close();
}

void click(QWidget* window, const QString& caption) { buttonOf(window, caption)->click(); }

// Moves a record form from its fresh record to record `record` of its file.
void goToRecord(QWidget* form, int record) {
  click(form, QStringLiteral("|<<"));
  for (int step = 0; step < record; ++step) click(form, QStringLiteral(">"));
}

// The tour: what the README shows, in its order.
void takePictures(ProgramSession& session) {
  MainCommands& commands = session.commands();
  step("Hauptfenster");
  save(&session.window(), QStringLiteral("hauptfenster.png"));

  step("Kundenformular");
  whenShown(QStringLiteral("Kundenbearbeitung"), [](QWidget* form) {
    goToRecord(form, 1);
    save(form, QStringLiteral("kunde.png"));
    closeDialog(form);
  });
  commands.run(command::CustomerForm);

  step("Artikelformular und Kalkulation");
  whenShown(QStringLiteral("Artikel"), [](QWidget* form) {
    goToRecord(form, 0);
    save(form, QStringLiteral("artikel.png"));
    whenShown(QStringLiteral("Kalkulationsformular"), [](QWidget* calculation) {
      save(calculation, QStringLiteral("kalkulation.png"));
      closeDialog(calculation);
    });
    click(form, QStringLiteral("Kalkulation"));
    closeDialog(form);
  });
  commands.run(command::ArticleForm);

  step("Auftragsformular und Posteneingabe");
  whenShown(QStringLiteral("Auftrag"), [](QWidget* form) {
    goToRecord(form, kSampleOrder);
    save(form, QStringLiteral("auftrag.png"));
    // The form closes for the line-item entry and opens again after it.
    whenShown(QStringLiteral("Posten"), [](QWidget* entry) {
      save(entry, QStringLiteral("posteneingabe.png"));
      whenShown(QStringLiteral("Auftrag"), [](QWidget* again) { click(again, QStringLiteral("Abbruch")); });
      closeDialog(entry);
    });
    click(form, QStringLiteral("Posteneingabe"));
  });
  commands.run(command::OrderEdit);

  step("Rechnung in der Druckvorschau");
  whenShown(QStringLiteral("Rechnung"), [](QWidget* form) {
    goToRecord(form, kSampleOrder);
    whenShown(QStringLiteral("Drucker"), [](QWidget* dialog) {
      // Only this order: the dialog proposes all further unprinted ones as well.
      for (QAbstractButton* box : dialog->findChildren<QAbstractButton*>())
        if (box->isCheckable() && box->text().contains(QStringLiteral("alle weiteren"))) box->setChecked(false);
      save(dialog, QStringLiteral("drucker-dialog.png"));
      whenShown(QStringLiteral("vorschau"), [](QWidget* preview) {
        preview->resize(900, 780);
        save(preview, QStringLiteral("vorschau.png"));
        closeDialog(preview);
      });
      click(dialog, QStringLiteral("Vorschau"));
    });
    click(form, QStringLiteral("Rechnung drucken"));
    click(form, QStringLiteral("Abbruch"));
  });
  commands.run(command::PrintInvoice);

  step("Lagerliste");
  whenShown(QStringLiteral("liste"), [](QWidget* list) {
    list->resize(900, 480);
    save(list, QStringLiteral("lagerliste.png"));
    closeDialog(list);
  });
  commands.run(command::StockList);
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: readme-pictures PROGRAMMVERZEICHNIS ZIELVERZEICHNIS\n");
    return 2;
  }
  applyDesktopLook(application);
  application.setQuitOnLastWindowClosed(false);
  outDir = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(outDir);

  Directories directories;
  directories.program = toCp1252Lossy(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
  directories.temporary = directories.program;
  ProgramSession session(directories);
  session.start();
  watchForSurprises();
  QTimer::singleShot(0, [&session] {
    takePictures(session);
    // Not quit(): that would ask the main window, whose exit question waits for an answer.
    QCoreApplication::exit(0);
  });
  application.exec();
  session.shutDown();
  return 0;
}
