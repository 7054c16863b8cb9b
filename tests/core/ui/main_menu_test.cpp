// The main menu, the toolbar and the command wrapper behind them, driven as the user
// drives them: Alt + access keys into the pull-downs, the mouse on the toolbar, the
// function keys, and the buttons of the boxes that come up.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/core_commands.h"
#include "core/help_file.h"
#include "core/menu_definitions.h"
#include "core/toolbar_buttons.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/main_commands.h"
#include "core/ui/main_window.h"
#include "core/ui/pictures.h"
#include "core/ui/settings_commands.h"
#include "core/ui/toolbar.h"
#include "platform/clock.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_text.h"
#include "store/single_user_lock.h"
#include "support/modal_driver.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"

namespace bilvano {
namespace {

using testing::screenshotPath;

using testing::clickButton;
using testing::ModalDriver;

// The expected colour of the bare window background, which the screenshot test compares with one
// pixel of the grabbed window.
const QColor kGrey(192, 192, 192);

// The program on a fresh program directory: main window, menu bar, toolbar, wrapper.
struct Program {
  // Declared first because the constructor takes its path through text(). Members are destroyed in
  // reverse order, so the commands, the window and the application are gone before the desktop,
  // the clock and the help viewer they were given, and the directory is removed last.
  QTemporaryDir dir;
  QtDesktop desktop{toQString(windowTitle())};
  FixedDateClock clock{{16, 12, 2026}};
  QtHelpViewer helpViewer;
  std::unique_ptr<Application> app;
  Pictures pictures;
  CommandTable table;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<MainCommands> commands;

  // `handlers` adds handlers besides those of the core before the menus are built.
  explicit Program(const std::function<void(CommandTable&)>& handlers = {}, bool settings = false) {
    // Both paths are the temporary directory, so the configuration, the lock and the help file of
    // one test never meet those of another.
    app = std::make_unique<Application>(Directories{text(), text(), "", false}, desktop, clock);
    app->help().setViewer(helpViewer);
    window = std::make_unique<MainWindow>(desktop, 1024);
    addCoreCommands(table, *app);
    if (settings) addSettingsCommands(table, *app, window.get());
    if (handlers) handlers(table);
    // What the table holds now decides which entries and buttons are enabled: with only the core
    // commands, all toolbar buttons come up greyed.
    commands = std::make_unique<MainCommands>(*window, *app, table, pictures);
    window->setStatusText(cp1252(kIdleStatusUtf8));
    window->show();
    // A client area of 1024 x 768 under the menu bar.
    window->resize(1024, 768 + window->menuBar()->height());
    // A failed QVERIFY returns from this constructor only. The failure is recorded, but the test
    // function that builds the Program carries on.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
  }

  std::string text() const { return dir.path().toStdString(); }
  std::filesystem::path path(const char* name) const { return dir.filePath(name).toStdString(); }
  CommandMenuBar& menuBar() const { return commands->menuBar(); }
  // Entries and toolbar buttons are numbered separately: entry 68 and button 14 both start the
  // command that enters an order.
  QAction* action(int number) const { return menuBar().action(number); }
  ToolbarButton* button(int number) const { return commands->toolbar().button(number); }

  // Alt + the title's access key opens its pull-down; the entry's access key chooses.
  void choose(Qt::Key title, Qt::Key entry) {
    // The command runs inside the last key click, so its effects can be checked as soon as this
    // returns. If the command opens a modal box, this returns only after the box is closed, so a
    // ModalDriver must exist before the call. The keys need an active window, hence the wait.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), title, Qt::AltModifier);
    // The pull-down may appear after a delay. Without this wait the entry's key could be sent to a
    // null widget.
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), entry);
  }

  // Probes the lock by trying to take it as a second user of the same directory. The probe gives
  // the lock back at once, so asking leaves it as it was. It has a desktop of its own, which keeps
  // a refusal away from the program's desktop and from any driver waiting there.
  bool lockIsFree() const {
    testing::ScriptedDesktop quiet;
    SingleUserLock other(text(), quiet);
    const bool free = other.acquire();
    other.release();
    return free;
  }
};

// Tells a coloured picture from a greyed one. HSV saturation runs from 0 to 255: pure grey such as
// (192, 192, 192) has 0, a faintly tinted (200, 180, 180) has about 25, pure red has 255. The
// threshold of 100 therefore ignores slight tints, and one strong pixel is enough.
bool hasColourfulPixel(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QColor(image.pixel(x, y)).hsvSaturation() > 100) return true;
  return false;
}

// Every command of the toolbar, as if its subsystem were built.
void toolbarCommands(CommandTable& table, int& runs) {
  // All handlers raise the same counter, so it tells how often a command ran but not which one. It
  // is captured by reference and must outlive the table, which is why the tests declare it before
  // their Program.
  for (const auto& button : toolbarButtons()) table.add(button.command, [&runs] { ++runs; });
}

} // namespace

// Each private slot is one test and builds its own Program, so no state passes between tests. A
// slot ending in _data supplies the rows for the slot of the same name, which then runs once for
// each row.
class MainMenuTest : public QObject {
  Q_OBJECT

private slots:
  // Runs once before the other slots, so the look is set before the first window exists. The tests
  // that compare colours and sizes build on it.
  void initTestCase() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    applyDesktopLook(*app);
  }

  void menuBarShowsTheMainMenuWithLabelsAndAccessKeys() {
    Program program;
    QStringList titles;
    // The ampersands belong to the expected text because choose() depends on them: Key_E opens
    // "&Einstellungen" and Key_T opens "Auf&träge".
    for (QAction* action : program.window->menuBar()->actions()) titles << action->text();
    QCOMPARE(titles, (QStringList{"&Datei", "&Kunden", "&Artikel", "&Lager", "Auf&träge",
                                  "&Fakturierung", "&Werkzeuge", "&Einstellungen", "&?"}));

    QStringList settings;
    // Separators are written as "-" so that a single comparison covers both the entries and the
    // lines between them.
    for (QAction* action : program.menuBar().pullDown(126)->actions())
      settings << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(settings,
             (QStringList{"&Firma...", "-", "&Direktfakturierung...", "-", "&Mitarbeiter...", "-",
                          "&Währung...", "-", "&Umsatzsteuer...", "-", "&Lagerhaltung...", "-",
                          "&Mahnwesen...", "-", "F&ormulare...", "-", "&Bemerkungen...", "-",
                          "&Allgemein...", "-", "Ein&gabeformulare...", "-",
                          "Einstellungen &speichern"}));
    // Qt shows the part after the tab in the shortcut column. It is only text and binds no key, so
    // the function keys need tests of their own.
    QCOMPARE(program.action(command::Exit)->text(), QStringLiteral("&Ende\tALT+F4"));
    QCOMPARE(program.action(command::OrderEnter)->text(), QStringLiteral("&Eingeben...\tF4"));
    QCOMPARE(program.action(command::TurnoverStatistics)->text(), QStringLiteral("&Umsätze...\tF9"));
    QVERIFY(program.action(2)->isSeparator());
    QCOMPARE(program.action(12), nullptr); // end markers have no entry
  }

  // What is built can be chosen; everything else is visibly greyed.
  void entriesOfCommandsNotBuiltAreGreyed_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("enabled");
    // Titles stay enabled, otherwise their pull-downs could not be opened to show the greyed
    // entries.
    QTest::newRow("title Datei") << 0 << true;
    QTest::newRow("title Kunden") << 13 << true;
    QTest::newRow("Neu") << command::NewDataSet << false;
    QTest::newRow("Ende") << command::Exit << true;
    QTest::newRow("Kunden bearbeiten") << command::CustomerForm << false;
    QTest::newRow("Mitarbeiter") << command::Employees << false;
    QTest::newRow("Einstellungen speichern") << command::SaveSettings << true;
    QTest::newRow("Hilfe") << command::HelpContents << true;
    QTest::newRow("Hilfe zu Hilfe") << command::HelpOnHelp << true;
    QTest::newRow("Umsätze") << command::TurnoverStatistics << false;
    QTest::newRow("Info") << command::DataVolumes << false;
  }
  void entriesOfCommandsNotBuiltAreGreyed() {
    QFETCH(int, number);
    QFETCH(bool, enabled);
    Program program;
    QCOMPARE(program.action(number)->isEnabled(), enabled);
    // None of the toolbar's commands is built here: all nine buttons are greyed.
    for (const auto& definition : toolbarButtons()) QVERIFY(!program.button(definition.number)->isEnabled());
  }

  void saveSettingsEntryWritesTheConfigurationAtOnce() {
    Program program;
    // Changes the setting in memory only. The file must not exist until the entry is chosen.
    program.app->settings().forms[slot::Currency] = "EUR";
    QVERIFY(!std::filesystem::exists(program.path("BILVANO.CFG")));
    // Alt+E opens "&Einstellungen", then S chooses "Einstellungen &speichern".
    program.choose(Qt::Key_E, Qt::Key_S);
    QFile file(program.dir.filePath("BILVANO.CFG"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the comparison is byte for byte and includes the
    // line ends.
    QCOMPARE(file.readAll().toStdString(), serializeConfiguration(program.app->settings()));
    // While a command runs the status line reads "..."; a finished command must put the idle text
    // back.
    QCOMPARE(utf8FromCp1252(program.window->statusText()), std::string(kIdleStatusUtf8));
    QVERIFY(program.action(command::SaveSettings)->isEnabled());
    QVERIFY(program.lockIsFree());
  }

  void exitEntryAsksTheExitQuestion_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("quits");
    // The captions in these message boxes have a blank on either side, unlike the buttons of the
    // settings dialogs, where it is plain "&Abbruch".
    QTest::newRow("Nein") << " &Nein " << false;
    QTest::newRow("Ja") << " &Ja " << true;
  }
  void exitEntryAsksTheExitQuestion() {
    QFETCH(QString, answer);
    QFETCH(bool, quits);
    int runs = 0;
    Program program([&](CommandTable& table) { toolbarCommands(table, runs); });
    // "Ja" only emits this signal and does not end the process, so the test can go on and count
    // it.
    QSignalSpy quitSpy(program.window.get(), &MainWindow::quitRequested);
    // Must exist before choose(), which does not return until the question has been answered.
    ModalDriver driver(clickButton(answer));

    program.choose(Qt::Key_D, Qt::Key_E);

    QVERIFY(driver.seen().seen);
    QCOMPARE(driver.seen().text, QStringLiteral("          Wollen Sie wirklich\n"
                                                "    ZAV - Vizirov V2.0 für Windows\n"
                                                "                   verlassen ?"));
    QCOMPARE(quitSpy.count(), quits ? 1 : 0);
    // The menu and the toolbar stay usable after "Nein".
    QVERIFY(program.action(command::SaveSettings)->isEnabled());
    QVERIFY(program.action(0)->isEnabled());
    QVERIFY(program.button(14)->isEnabled());
    QCOMPARE(runs, 0);
  }

  // F4, a click on toolbar button 14 and the entry "&Eingeben..." of "Auf&träge" all start
  // command 68, with the main menu greyed while it runs.
  void functionKeyButtonAndMenuEntryStartTheSameCommand() {
    int runs = 0;
    // The flags start true and are combined with &&, so one bad run out of three is enough to
    // fail: if the second run finds the lock free, the third cannot turn the flag back. Since they
    // would also stay true if nothing ran, the run counts are checked separately.
    bool greyedWhileRunning = true;
    bool lockHeldWhileRunning = true;
    // The handler needs the Program, which does not exist yet when the lambda is made. The pointer
    // is filled right after construction, and the handler cannot run before the first key click.
    Program* running = nullptr;
    Program program([&](CommandTable& table) {
      table.add(command::OrderEnter, [&] {
        ++runs;
        greyedWhileRunning = greyedWhileRunning && !running->action(command::SaveSettings)->isEnabled() &&
                             !running->action(67)->isEnabled() && !running->action(0)->isEnabled();
        // The lock is probed from inside the running command, where a second user must be refused.
        lockHeldWhileRunning = lockHeldWhileRunning && !running->lockIsFree();
        // A failed QCOMPARE leaves only the lambda. It stands last so that the counter and both
        // flags are already updated.
        QCOMPARE(running->window->statusText(), std::string("..."));
      });
    });
    running = &program;
    // Only one handler was added, so button 14 works while its neighbour stays greyed.
    QVERIFY(program.button(14)->isEnabled());
    QVERIFY(!program.button(15)->isEnabled());

    QTest::keyClick(program.window.get(), Qt::Key_F4);
    QCOMPARE(runs, 1);
    QTest::mouseClick(program.button(14), Qt::LeftButton);
    QCOMPARE(runs, 2);
    program.choose(Qt::Key_T, Qt::Key_E);
    QCOMPARE(runs, 3);

    QVERIFY(greyedWhileRunning);
    QVERIFY(lockHeldWhileRunning);
    QVERIFY(program.action(command::SaveSettings)->isEnabled());
    QVERIFY(program.action(command::OrderEnter)->isEnabled());
    QVERIFY(program.lockIsFree());
    QCOMPARE(utf8FromCp1252(program.window->statusText()), std::string(kIdleStatusUtf8));
  }

  // A greyed button's function key does nothing: no command, no lock, no status text.
  void functionKeysOfGreyedButtonsDoNothing() {
    Program program;
    testing::ScriptedDesktop quiet;
    SingleUserLock other(program.text(), quiet);
    QVERIFY(other.acquire()); // a command would show message 62 now
    for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F5, Qt::Key_F9, Qt::Key_F10, Qt::Key_F12}) {
      QTest::keyClick(program.window.get(), key);
      // A command refused for the lock leaves "..." in the status line, so the idle text shows
      // that the key started nothing.
      QCOMPARE(utf8FromCp1252(program.window->statusText()), std::string(kIdleStatusUtf8));
    }
    QVERIFY(!QApplication::activeModalWidget());
  }

  void anotherWorkstationHoldingTheLockGetsMessage62() {
    Program program;
    testing::ScriptedDesktop quiet;
    SingleUserLock other(program.text(), quiet); // the other workstation's running command
    QVERIFY(other.acquire());
    {
      // The driver lives only for the refused attempt, because the second choice further down
      // brings up no box.
      ModalDriver driver(clickButton(" &Abbruch "));
      program.choose(Qt::Key_E, Qt::Key_S);
      QVERIFY(driver.seen().seen);
      QCOMPARE(driver.seen().text, QStringLiteral("Netzwerkkontrolle: ZAV-Vizirov wird von einem\n"
                                                  "   Benutzer genutzt. Warten Sie bitte bis dieser\n"
                                                  "                die Kontrolle wieder abgibt!"));
      QCOMPARE(driver.seen().buttons, QStringList{" &Abbruch "});
    }
    // A refused command must not have run even in part, so no file may have been written.
    QVERIFY(!std::filesystem::exists(program.path("BILVANO.CFG")));
    QVERIFY(program.action(command::SaveSettings)->isEnabled()); // the menu stays enabled
    QVERIFY(program.action(126)->isEnabled());
    // A refusal leaves "..." standing, whereas a completed command restores the idle text.
    QCOMPARE(program.window->statusText(), std::string("..."));

    // The other command ends; the user chooses again and it runs.
    other.release();
    program.choose(Qt::Key_E, Qt::Key_S);
    QVERIFY(std::filesystem::exists(program.path("BILVANO.CFG")));
  }

  void failureShowsMessage0AndLeavesTheMenuEnabled() {
    Program program([](CommandTable& table) {
      table.add(command::OrderEnter, [] {
        // Thrown straight out of the handler and caught by the command wrapper. The number and the
        // text both reappear in message 0: FileNotFound becomes "Nr.: 53" and the text follows the
        // arrow.
        throw Failure(FailureNumber::FileNotFound, cp1252("Die Datei Auftrag.ARD fehlt."));
      });
    });
    ModalDriver driver(clickButton(" &Abbruch "));
    QTest::keyClick(program.window.get(), Qt::Key_F4);
    QVERIFY(driver.seen().seen);
    QCOMPARE(driver.seen().text, QStringLiteral("ACHTUNG: Es ist ein schwerer\n"
                                                "System- oder Bedienungsfehler\n"
                                                "aufgetreten!!\n"
                                                "Nr.: 53 ->Die Datei Auftrag.ARD fehlt."));
    // The failure path has to undo the same things as a normal end: the greyed menu and the held
    // lock.
    QVERIFY(program.action(command::SaveSettings)->isEnabled());
    QVERIFY(program.action(67)->isEnabled());
    QVERIFY(program.lockIsFree());
  }

  // A failure inside a command's dialog closes the dialog; message 0 follows.
  void failureInsideACommandWindowClosesIt() {
    bool returnedFromDialog = false;
    Program* running = nullptr;
    Program program([&](CommandTable& table) {
      table.add(command::OrderEnter, [&] {
        QDialog dialog(running->window.get());
        dialog.setWindowTitle(QStringLiteral("Auftrag buchen"));
        auto* book = new QPushButton(QStringLiteral("&Buchen"), &dialog);
        QObject::connect(book, &QPushButton::clicked, [&] {
          // Qt does not support exceptions thrown through its signals and event loop, so a slot
          // inside a dialog cannot simply throw as the handler in the previous test does. It hands
          // the failure to the wrapper, which closes the dialog so that exec() returns.
          running->commands->wrapper().abandon(Failure(FailureNumber::DiskFull, "voll"));
        });
        dialog.exec();
        // Reached even after the failure: code following exec() in a command still runs, before
        // message 0 appears.
        returnedFromDialog = true;
      });
    });
    running = &program;
    // Two modal windows follow each other and each needs its own driver. The second is made only
    // when the dialog is already up, so that it answers message 0 and not the dialog. It is held
    // out here so that what it saw can be read after the callback has ended.
    std::unique_ptr<ModalDriver> messageDriver;
    ModalDriver dialogDriver([&](QWidget& dialog) {
      messageDriver = std::make_unique<ModalDriver>(clickButton(" &Abbruch "));
      clickButton(QStringLiteral("&Buchen"))(dialog);
    });

    QTest::keyClick(program.window.get(), Qt::Key_F4);

    QCOMPARE(dialogDriver.seen().caption, QStringLiteral("Auftrag buchen"));
    QVERIFY(returnedFromDialog);
    QVERIFY(messageDriver && messageDriver->seen().seen);
    // DiskFull appears as number 61. Only the end is compared, since the full wording is checked
    // in the test for message 0.
    QVERIFY(messageDriver->seen().text.endsWith(QStringLiteral("Nr.: 61 ->voll")));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(program.action(command::OrderEnter)->isEnabled());
    QVERIFY(program.lockIsFree());
  }

  void toolbarButtonsSitInOneRowAtTheTop() {
    int runs = 0;
    Program program([&](CommandTable& table) { toolbarCommands(table, runs); });
    int index = 0;
    for (const auto& definition : toolbarButtons()) {
      ToolbarButton* button = program.button(definition.number);
      QCOMPARE(button->parentWidget(), program.window->background());
      // Buttons are 64 pixels wide with gaps of 3. The ninth has index 8 and starts at 4 + 67 * 8
      // = 540, so it covers x 540 to 603. The row covers y 4 to 67 and so stays above the logo's
      // limit of 70.
      QCOMPARE(button->geometry(), QRect(4 + 67 * index, 4, 64, 64));
      QVERIFY(button->isEnabled());
      // Without keyboard focus a clicked button cannot draw the function keys and access keys away
      // from the window.
      QCOMPARE(button->focusPolicy(), Qt::NoFocus);
      ++index;
    }
    // The client area keeps its size under the menu bar; the logo rule stays y >= 70.
    QCOMPARE(program.window->background()->size(), QSize(1024, 768));
    QCOMPARE(program.window->background()->mapTo(program.window.get(), QPoint()).y(),
             program.window->menuBar()->height());
  }

  void greyedButtonsLookGreyed() {
    int runs = 0;
    // Two programs are open at once. They do not disturb each other because each has its own
    // directory and therefore its own lock.
    Program enabled([&](CommandTable& table) { toolbarCommands(table, runs); });
    Program greyed;
    for (const auto& definition : toolbarButtons()) {
      const QImage on = enabled.button(definition.number)->grab().toImage();
      const QImage off = greyed.button(definition.number)->grab().toImage();
      QVERIFY2(hasColourfulPixel(on), definition.picture); // the picture is there
      QVERIFY2(!hasColourfulPixel(off), definition.picture);
    }
  }

  void pressedButtonLooksPressed() {
    int runs = 0;
    Program program([&](CommandTable& table) { toolbarCommands(table, runs); });
    ToolbarButton* button = program.button(16);
    const QImage up = button->grab().toImage();
    // setDown() changes only the look and emits no click, so the run counter must still be 0 at
    // the end.
    button->setDown(true);
    const QImage down = button->grab().toImage();
    button->setDown(false);
    QVERIFY(up != down);
    QCOMPARE(runs, 0);
  }

  // Over a button the status line shows its help text, greyed or not; it is redrawn only
  // when the text changes.
  void statusLineShowsTheButtonHelpText_data() {
    QTest::addColumn<bool>("built");
    QTest::newRow("greyed buttons") << false;
    QTest::newRow("buttons that work") << true;
  }
  void statusLineShowsTheButtonHelpText() {
    QFETCH(bool, built);
    int runs = 0;
    Program program([&](CommandTable& table) {
      if (built) toolbarCommands(table, runs);
    });
    QWidget* background = program.window->background();
    // Puts the mouse in a known place first. The pause lets outstanding repaints finish, so that
    // the count taken next is a steady starting point.
    QTest::mouseMove(background, QPoint(700, 400));
    QTRY_VERIFY(program.window->statusLinePaintCount() >= 1);
    QTest::qWait(30);
    const int before = program.window->statusLinePaintCount();

    ToolbarButton* button = program.button(14);
    // Eight moves from (10, 20) to (45, 41), all inside the 64 x 64 button. Each asks for the same
    // help text, yet together they may cause only one repaint.
    for (int i = 0; i < 8; ++i) QTest::mouseMove(button, QPoint(10 + 5 * i, 20 + 3 * i));
    QCOMPARE(utf8FromCp1252(program.window->statusText()),
             std::string("Aufträge eingeben: wählen Sie einen Kunden und geben für ihn einen Auftrag ein."));
    // The text changes at once but the painting comes later, hence the retrying comparison.
    QTRY_COMPARE(program.window->statusLinePaintCount(), before + 1);
    // The retry stops as soon as the count reaches its target, so a surplus repaint could still be
    // on its way. The pause gives it time to show up in the second comparison.
    QTest::qWait(30);
    QCOMPARE(program.window->statusLinePaintCount(), before + 1);

    QTest::mouseMove(program.button(19), QPoint(32, 32));
    QCOMPARE(utf8FromCp1252(program.window->statusText()),
             std::string("Umsatzstatistik: grafische Auswertung der Umsätze."));
    QTest::mouseMove(background, QPoint(700, 400));
    QCOMPARE(utf8FromCp1252(program.window->statusText()), std::string(kIdleStatusUtf8));
    // Three text changes since the starting count, and so three repaints: the help of button 14,
    // the help of button 19 and the idle text.
    QTRY_COMPARE(program.window->statusLinePaintCount(), before + 3);
  }

  void pictureThatCannotBeLoadedLeavesAPlainButton() {
    // A missing resource gives a null pixmap and no failure, which is the case the button below
    // has to cope with.
    QVERIFY(Pictures::render(QStringLiteral(":/pictures/Fehlt.svg"), 1.0).isNull());
    const QPixmap faktum = Pictures::render(Pictures::resourcePath("Faktum"), 1.0);
    QCOMPARE(faktum.size(), QSize(64, 64));
    const Pictures pictures;
    for (const std::string& name : allPictureNames()) QVERIFY2(!pictures.picture(name).isNull(), name.c_str());
    QCOMPARE(pictures.picture("SuchSel").size(), QSize(32, 32));
    QCOMPARE(pictures.picture("Kreis").size(), QSize(48, 48));

    static const ToolbarButtonDefinition definition{11, "Fehlt", 1, command::CustomerForm, "Hilfe"};
    // Declared before the button so that the button is destroyed first. Otherwise the parent would
    // try to delete a child that lives on the stack.
    QWidget parent;
    ToolbarButton button(definition, QPixmap(), &parent);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    parent.resize(100, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QTest::mouseClick(&button, Qt::LeftButton);
    // Without a picture the button must still take clicks and draw itself.
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!button.grab().toImage().isNull());
  }

  // The settings entries open the configuration's dialogs through the wrapper; their help
  // button opens the help at the dialog's keyword.
  void settingsEntriesOpenTheirDialogs() {
    Program program({}, true);
    for (const int number : {command::CompanySettings, command::DirectInvoicingSettings,
                             command::CurrencySettings, command::VatSettings, command::RemarksSettings,
                             command::GeneralSettings, command::InputFormsSettings})
      QVERIFY(program.action(number)->isEnabled());
    QVERIFY(!program.action(command::Employees)->isEnabled());
    // The temporary directory starts empty. Without this copy the help button would bring up the
    // error box for a missing help file.
    QVERIFY(QFile::copy(QStringLiteral(BILVANO_DATA "/shipped/BILVANO.HLP"),
                        program.dir.filePath("BILVANO.HLP")));

    // The starting values are the failing ones, so the checks after choose() fail if the callback
    // never ran; -1 is no page number.
    bool lockHeld = false;
    bool menuGreyed = false;
    int helpPage = -1;
    // These states exist only while the dialog is open, so they are recorded here and checked
    // afterwards. The help is asked for first because "&Abbruch" ends the dialog, and without that
    // click choose() would not return.
    ModalDriver driver([&](QWidget& dialog) {
      lockHeld = !program.lockIsFree();
      menuGreyed = !program.action(command::SaveSettings)->isEnabled();
      clickButton(QStringLiteral("&Hilfe"))(dialog);
      helpPage = program.helpViewer.currentPage();
      clickButton(QStringLiteral("&Abbruch"))(dialog);
    });
    program.choose(Qt::Key_E, Qt::Key_W);

    QCOMPARE(driver.seen().caption, QStringLiteral("Währung eingeben"));
    QVERIFY(lockHeld);
    QVERIFY(menuGreyed);
    // The expected page is looked up in the same help file by the dialog's keyword, so the test
    // does not depend on the order of the topics.
    const HelpFile help = *readHelpFile(program.path("BILVANO.HLP"));
    QCOMPARE(helpPage, static_cast<int>(*help.find(cp1252("Währung"))));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(program.action(command::SaveSettings)->isEnabled());
    QVERIFY(program.lockIsFree());
  }

  void helpEntriesOpenTheHelpWindow() {
    Program program;
    QVERIFY(QFile::copy(QStringLiteral(BILVANO_DATA "/shipped/BILVANO.HLP"),
                        program.dir.filePath("BILVANO.HLP")));
    // The title "&?" has the question mark itself as its access key.
    program.choose(Qt::Key_Question, Qt::Key_H);
    QWidget* help = program.helpViewer.window();
    QVERIFY(help && help->isVisible());
    QCOMPARE(program.helpViewer.currentPage(), 0);
    QVERIFY(help->windowTitle().startsWith(QStringLiteral("ZAV-Vizirov Hilfe - ")));

    program.choose(Qt::Key_Question, Qt::Key_Z);
    QVERIFY(program.helpViewer.currentPage() > 0);
    // The title is read through the pointer taken after the first entry, so the second entry must
    // reuse the open window.
    QCOMPARE(help->windowTitle(), QStringLiteral("ZAV-Vizirov Hilfe - Hilfe zu Hilfe"));
    QVERIFY(program.lockIsFree());

    // Shut-down writes the configuration and then closes the help window.
    program.app->shutDown();
    QVERIFY(std::filesystem::exists(program.path("BILVANO.CFG")));
    QVERIFY(!program.helpViewer.window());
  }

  void missingHelpFileGivesItsOwnBox() {
    // No help file is copied into the directory this time, which is what makes the start fail.
    Program program;
    ModalDriver driver(clickButton(QStringLiteral("&Weiter")));
    program.choose(Qt::Key_Question, Qt::Key_H);
    QVERIFY(driver.seen().seen);
    QCOMPARE(driver.seen().text, QStringLiteral("Ich kann die Hilfe nicht starten!\n"
                                                " Zu wenig Systemressourcen!!"));
    QCOMPARE(driver.seen().icon, QMessageBox::Critical);
    QCOMPARE(driver.seen().buttons, QStringList{"&Weiter"});
    // The failed start must not leave an empty help window behind, and the entry stays enabled for
    // another try.
    QVERIFY(!program.helpViewer.window());
    QVERIFY(program.action(command::HelpContents)->isEnabled());
  }

  // What the user sees: the main window with menu bar, toolbar and logo, an open
  // pull-down, and the same window while every toolbar command is built.
  void screenshots() {
    int runs = 0;
    for (const bool built : {false, true}) {
      Program program(
          [&](CommandTable& table) {
            if (built) toolbarCommands(table, runs);
          },
          true);
      program.window->setLogo(
          loadCompanyLogo(std::filesystem::path(BILVANO_DATA "/sample/Firmenlogo.bmp")));
      QTest::mouseMove(program.button(14), QPoint(30, 30));
      QApplication::processEvents();
      const QImage image = program.window->grab().toImage();
      QVERIFY(image.save(screenshotPath(built ? "main-window-toolbar-built.png" : "main-window-menu.png")));
      const int menuHeight = program.window->menuBar()->height();
      // This point lies to the right of the last button, which ends at x = 603, and below the
      // toolbar row, so plain background must show there.
      QCOMPARE(QColor(image.pixel(1000, menuHeight + 100)), kGrey);

      // The pull-downs are pictured only in the first pass, with the toolbar commands not built.
      if (built) continue;
      const std::pair<Qt::Key, const char*> menus[] = {{Qt::Key_D, "main-menu-datei.png"},
                                                       {Qt::Key_T, "main-menu-auftraege.png"},
                                                       {Qt::Key_E, "main-menu-einstellungen.png"}};
      for (const auto& [key, name] : menus) {
        program.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
        QTest::keyClick(program.window.get(), key, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QWidget* popup = QApplication::activePopupWidget();
        // Moves the mouse to 10 pixels above the lower edge so that the picture shows the
        // pull-down with the pointer over its last part.
        QTest::mouseMove(popup, QPoint(40, popup->height() - 10));
        QTest::qWait(50);
        // A pull-down is a window of its own and is missing from the main window's grab, so it is
        // painted on at its offset. With the main window at (100, 50) and the pull-down at (140,
        // 95) on the screen, it is drawn at (40, 45).
        QImage composite = program.window->grab().toImage();
        {
          // The inner block ends the painter before the image is saved.
          QPainter painter(&composite);
          painter.drawPixmap(popup->mapToGlobal(QPoint()) - program.window->mapToGlobal(QPoint()),
                             popup->grab());
        }
        QVERIFY(composite.save(screenshotPath(QString::fromLatin1(name))));
        // Wait until it is gone, or the next round would find this pull-down still active and
        // picture it again.
        popup->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
      }
    }
  }
};

} // namespace bilvano

// Supplies main() with a QApplication, which initTestCase() relies on. The moc output is included
// afterwards because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(bilvano::MainMenuTest)
#include "main_menu_test.moc"
