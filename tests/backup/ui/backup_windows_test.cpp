// The backup and data-maintenance commands as the main menu runs them, driving the real
// windows: the settings dialog, the data deletion dialog, the data volumes window and
// "&Sichern...".
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "backup/ui/backup_commands.h"
#include "support/modal_driver.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"
#include "support/typing.h"

namespace bilvano {

using testing::ModalDriver;
using testing::screenshotPath;
using testing::TempDir;

// Each test gets a fresh program directory, backup target, scripted desktop and fixed date from
// init, runs one command through the table as the menu would, and then looks at the settings, the
// files and the boxes shown. Qt Test calls initTestCase once, and init and cleanup around every
// test slot.
class BackupWindowsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<TempDir> target_;
  std::unique_ptr<testing::ScriptedDesktop> desktop_;
  std::unique_ptr<FixedDateClock> clock_;
  std::unique_ptr<Application> app_;
  CommandTable table_;
  std::vector<std::string> helpAsked_;

  // The command must be one that addBackupCommands has entered, because the result of find is
  // dereferenced at once.
  void run(int command) { (*table_.find(command))(); }

  // Looks a widget up by its object name, at any depth below the window. A wrong name or type ends
  // the whole program through qFatal, so callers can use the result without a null check.
  template <typename T> T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no %s", name);
    return found;
  }

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  void init() {
    dir_ = std::make_unique<TempDir>();
    target_ = std::make_unique<TempDir>();
    desktop_ = std::make_unique<testing::ScriptedDesktop>();
    clock_ = std::make_unique<FixedDateClock>(CalendarDate{16, 12, 2026});
    app_ = std::make_unique<Application>(Directories{dir_->text(), dir_->text(), "", false}, *desktop_, *clock_);
    app_->start();
    // The entries of the test before were made for an Application that is gone by now, so the
    // table is emptied before new ones are added.
    table_ = CommandTable();
    addBackupCommands(table_, *app_, nullptr);
  }
  void cleanup() {
    // The application goes before the directory it was started in is removed. The desktop and the
    // clock outlive it and are replaced in the next init.
    app_.reset();
    dir_.reset();
    target_.reset();
  }

  void theSettingsDialogStoresWhatWasTyped() {
    // The driver has to stand ready before run, because the command returns only when its modal
    // dialog is closed; the typing and clicking happen inside that call.
    ModalDriver driver([&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Sicherungseinstellungen"));
      QCOMPARE(child<QLineEdit>(dialog, "backup.interval.0")->text(), QStringLiteral("100"));
      QCOMPARE(child<QLineEdit>(dialog, "backup.dir")->text(), QStringLiteral("A:\\"));
      QVERIFY(!child<QCheckBox>(dialog, "backup.auto")->isChecked());
      testing::typeInto(child<QLineEdit>(dialog, "backup.interval.2"), QStringLiteral("25"));
      testing::typeInto(child<QLineEdit>(dialog, "backup.dir"), QStringLiteral("/mnt/Sicherung"));
      // The click is aimed at the box at the left edge; without a position it would go to the
      // middle of the widget, which may lie beside the label.
      QTest::mouseClick(child<QCheckBox>(dialog, "backup.auto"), Qt::LeftButton, {}, QPoint(5, 5));
      dialog.grab().save(screenshotPath(QStringLiteral("backup_settings.png")));
      QTest::mouseClick(child<QPushButton>(dialog, "takeOver"), Qt::LeftButton);
    });
    run(command::BackupSettings);
    // Without this check a dialog that never opened would let the test pass over everything in the
    // lambda.
    QVERIFY(driver.seen().seen);
    QCOMPARE(app_->settings().backupIntervals[2], 25.0);
    QCOMPARE(app_->settings().backupDirectory, std::string("/mnt/Sicherung"));
    QVERIFY(app_->settings().autoBackup);
    // Reading into a second Settings object shows that the values reached the file and not only
    // the settings in memory.
    Settings written;
    app_->configurationFile().read(written, clock_->today(), *desktop_);
    QVERIFY(written.autoBackup);
  }

  void abbruchInTheSettingsDialogKeepsTheFile() {
    ModalDriver driver([&](QWidget& dialog) {
      testing::typeInto(child<QLineEdit>(dialog, "backup.dir"), QStringLiteral("/anders"));
      // Escape leaves the dialog after the directory was typed, and the settings in memory must
      // still hold A:\.
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    run(command::BackupSettings);
    QCOMPARE(app_->settings().backupDirectory, std::string("A:\\"));
  }

  void dataDeletionRemovesTheCheckedGroups() {
    // Two files belong to the groups that get checked and two do not, so the test sees both what
    // is deleted and what stays.
    for (const char* name : {"Auftrag.ARD", "Kunden.ARD", "Artikel.ARD", "Mitarbei.ARD"})
      testing::writeFile(*dir_ / name, "x");
    ModalDriver driver([&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Datenlöschen"));
      // A widget has the focus only while its window is active, which a test run cannot count on;
      // the check therefore applies to an active window alone.
      QVERIFY(child<QPushButton>(dialog, "cancel")->hasFocus() || !dialog.isActiveWindow());
      QCOMPARE(child<QCheckBox>(dialog, "customers")->geometry(), QRect(70, 40, 130, 25));
      QCOMPARE(child<QPushButton>(dialog, "delete")->geometry(), QRect(10, 205, 100, 40));
      QTest::mouseClick(child<QCheckBox>(dialog, "customers"), Qt::LeftButton, {}, QPoint(5, 12));
      QTest::mouseClick(child<QCheckBox>(dialog, "orders"), Qt::LeftButton, {}, QPoint(5, 12));
      dialog.grab().save(screenshotPath(QStringLiteral("data_deletion.png")));
      QTest::mouseClick(child<QPushButton>(dialog, "delete"), Qt::LeftButton);
    });
    // Both boxes come up while the command runs, so their answers are queued beforehand and used
    // in this order.
    desktop_->answers = {1, 1};
    run(command::NewDataSet);
    QVERIFY(driver.seen().seen);
    QCOMPARE(desktop_->shown.size(), std::size_t{2}); // messages 24 and 22
    QVERIFY(!std::filesystem::exists(*dir_ / "Auftrag.ARD"));
    QVERIFY(!std::filesystem::exists(*dir_ / "Kunden.ARD"));
    QVERIFY(std::filesystem::exists(*dir_ / "Artikel.ARD"));
    QVERIFY(std::filesystem::exists(*dir_ / "Mitarbei.ARD"));
  }

  void dataDeletionWithoutOrdersShowsTheStopBox() {
    testing::writeFile(*dir_ / "Kunden.ARD", "x");
    ModalDriver driver([&](QWidget& dialog) {
      QTest::mouseClick(child<QCheckBox>(dialog, "customers"), Qt::LeftButton, {}, QPoint(5, 12));
      QTest::mouseClick(child<QPushButton>(dialog, "delete"), Qt::LeftButton);
    });
    // With customers checked but not orders, the command shows a single box with an "&Abbruch"
    // button and deletes nothing.
    run(command::NewDataSet);
    QCOMPARE(desktop_->shown.size(), std::size_t{1});
    QCOMPARE(desktop_->shown[0].noticeButton, std::string("&Abbruch"));
    QVERIFY(std::filesystem::exists(*dir_ / "Kunden.ARD"));
  }

  void theDataVolumesWindowShowsTheCounts() {
    testing::writeFile(*dir_ / "Kunden.ARD", std::string(20 * 542, ' '));
    testing::writeFile(*dir_ / "StListe.ARD", std::string(73, ' '));
    ModalDriver driver([&](QWidget& window) {
      QCOMPARE(window.windowTitle(), QStringLiteral("Folgende Datenmengen existieren"));
      const QImage picture = window.grab().toImage();
      picture.save(screenshotPath(QStringLiteral("data_volumes.png")));
      // The picture is saved for looking at, and only its width is checked here; the figures are
      // compared in the test of dataVolumes.
      QVERIFY(picture.width() > 200);
      QTest::mouseClick(child<QPushButton>(window, "ok"), Qt::LeftButton);
    });
    run(command::DataVolumes);
    QVERIFY(driver.seen().seen);
  }

  void sichernCopiesIntoTheDirectoryOfTheSettings() {
    // Set directly in memory, without the dialog: the command takes the target from the current
    // settings.
    app_->settings().backupDirectory = target_->text();
    testing::writeFile(*dir_ / "Kunden.ARD", std::string(542, 'k'));
    run(command::Backup);
    QCOMPARE(desktop_->shown.size(), std::size_t{1}); // message 48 alone
    QCOMPARE(testing::readFile(*target_ / "Kunden.ARD"), std::string(542, 'k'));
    QCOMPARE(app_->settings().backupCounts[0], 1.0);
  }
};

} // namespace bilvano

// QTEST_MAIN creates the QApplication the widgets need. The moc include after it is necessary
// because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(bilvano::BackupWindowsTest)
#include "backup_windows_test.moc"
