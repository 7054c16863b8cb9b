// The windows of setzling and kopplung: the title screens, the dialog "ZAV-Vizirov
// Installierung" with its controls in place, an installation run from it, and the dialog
// "Netzwerkinstallierung".
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "base/cp1252.h"
#include "core/ui/bilvano_app.h"
#include "setup/setup_texts.h"
#include "setup/title_picture.h"
#include "setup/ui/install_dialog.h"
#include "setup/ui/title_screen.h"
#include "setup/ui/workstation_dialog.h"
#include "store/szdd_writer.h"
#include "support/recording_program_groups.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::RecordingProgramGroups;
using testing::screenshotPath;
using testing::ScriptedDesktop;
using testing::TempDir;
using testing::writeFile;

// A medium with stand-ins for the programs and the real title picture.
void writeMedium(const std::filesystem::path& medium) {
  // The letters passed to compress restore the names: kopplun_ with 'g' is installed as kopplung.
  writeFile(medium / "bilvan_", szdd::compress("#!/bin/sh\n", 'o'));
  writeFile(medium / "BILVANO.HL_", szdd::compress("@Thema Inhalt\r\n", 'P'));
  writeFile(medium / "kopplun_", szdd::compress("#!/bin/sh\n", 'g'));
  writeFile(medium / "bilvano-cl_", szdd::compress("#!/bin/sh\n", 'i'));
  // BILVANO_DATA must be a string literal, since it is joined to the path at compile time.
  writeFile(medium / "VIZIROV.BM_", szdd::compress(readFile(BILVANO_DATA "/setup/VIZIROV.BMP"), 'P'));
}

QImage pictureOf(const std::filesystem::path& medium) {
  const auto bytes = titlePicture(medium);
  // A null image is returned when there is no picture, so the size check in the caller fails
  // instead of reading through an empty optional.
  if (!bytes) return {};
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), "BMP");
}

// Widgets in the install dialog carry object names such as control100, so a test finds them by
// number, independent of their captions.
QString control(int id) { return QStringLiteral("control%1").arg(id); }

} // namespace

// Qt Test runs the private slots as tests in the order of declaration, with initTestCase before
// them; each test builds its own medium or shared directory, so they do not depend on one
// another's files.
class SetupWindowsTest : public QObject {
  Q_OBJECT

private slots:
  // Runs once, so that the screenshots and geometry checks share the same look.
  void initTestCase() { applyDesktopLook(*qApp); }

  void titleScreensShowThePictureAndTheTexts() {
    TempDir medium;
    writeMedium(medium.path());
    const QImage picture = pictureOf(medium.path());
    // At this size the title screen shows the picture pixel for pixel, so its point (110, 290) is
    // found at (130, 450) on the screen.
    QCOMPARE(picture.size(), QSize(220, 300));

    TitleScreen installer(QString::fromUtf8(setup_texts::kInstallerSubtitle), picture);
    installer.resize(1024, 768);
    const QImage shown = installer.grab().toImage();
    QVERIFY(shown.save(screenshotPath(QStringLiteral("setzling-title.png"))));
    // The picture stands stretched at (20, 160), 220 x 300; the gradient is blue.
    QCOMPARE(shown.pixelColor(20 + 110, 160 + 290), picture.pixelColor(110, 290));
    // The picture ends at x = 240 and y = 460, so this point lies in the background.
    QVERIFY(shown.pixelColor(600, 700).blue() > shown.pixelColor(600, 700).red());

    TitleScreen workstation(QString::fromUtf8(setup_texts::kWorkstationSubtitle));
    workstation.resize(1024, 768);
    QVERIFY(workstation.grab().save(screenshotPath(QStringLiteral("kopplung-title.png"))));
  }

  void installDialogHasItsControlsAndInstallsIntoTheEnteredDirectory() {
    TempDir medium;
    writeMedium(medium.path());
    TempDir root;
    RecordingProgramGroups groups;
    ScriptedDesktop desktop;
    InstallDialog dialog(medium.path(), root.path(), "/home/anna/BILVANO", groups, desktop);
    dialog.show();
    // Focus and geometry are checked below and need a window that is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.windowTitle(), QStringLiteral("ZAV-Vizirov Installierung"));
    auto* install = dialog.findChild<QPushButton*>(control(100));
    auto* cancel = dialog.findChild<QPushButton*>(control(101));
    QCOMPARE(install->text(), QStringLiteral("&Installieren"));
    QVERIFY(install->isDefault());
    QCOMPARE(QApplication::focusWidget(), install);
    QCOMPARE(cancel->text(), QStringLiteral("&Abbruch"));
    QCOMPARE(dialog.findChild<QLabel*>(control(107))->text(), QStringLiteral("File:"));
    QCOMPARE(dialog.findChild<QLabel*>(control(109))->text(), QStringLiteral("Installiert nach: "));
    QCOMPARE(dialog.targetField()->text(), QStringLiteral("/home/anna/BILVANO"));
    // Placed as the dialog units say: the buttons side by side below the file line.
    QVERIFY(install->geometry().top() > dialog.fileLine()->geometry().bottom());
    QCOMPARE(install->geometry().top(), cancel->geometry().top());
    QVERIFY(dialog.rect().contains(cancel->geometry()));
    QVERIFY(dialog.grab().save(screenshotPath(QStringLiteral("setzling-dialog.png"))));

    // Replaces the proposed /home/anna/BILVANO, so the installation stays inside the temporary
    // directory.
    dialog.targetField()->setText(QString::fromStdString((root / "Büro Ziel").string()));
    QTest::mouseClick(install, Qt::LeftButton);

    // No waiting is needed: the installation runs within the click, and the dialog is already
    // accepted when mouseClick returns.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.fileLine()->text(), QStringLiteral("alle Dateien kopiert!"));
    QCOMPARE(readFile(root / "Büro Ziel" / "bilvano"), std::string("#!/bin/sh\n"));
    // The title picture is also installed like an ordinary picture, expanded from VIZIROV.BM_.
    QVERIFY(std::filesystem::exists(root / "Büro Ziel" / "VIZIROV.BMP"));
    QCOMPARE(groups.created.size(), std::size_t(1));
    QCOMPARE(desktop.shown.size(), std::size_t(1));
    QCOMPARE(desktop.shown[0].text, cp1252(setup_texts::kSuccessMessage));
    QCOMPARE(desktop.shown[0].noticeButton, std::string("&Weiter"));
    // The busy state must be off again after the work.
    QVERIFY(!desktop.busy);
  }

  void aFailedInstallationKeepsTheDialogOpenForAnotherAttempt() {
    TempDir medium;
    writeMedium(medium.path());
    std::filesystem::remove(medium / "kopplun_");
    TempDir root;
    RecordingProgramGroups groups;
    ScriptedDesktop desktop;
    InstallDialog dialog(medium.path(), root.path(), root / "BILVANO", groups, desktop);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.defaultButton(), Qt::LeftButton);

    QVERIFY(dialog.isVisible());
    QCOMPARE(desktop.shown.size(), std::size_t(1));
    QVERIFY(desktop.shown[0].text.rfind(cp1252(setup_texts::kFailureMessage), 0) == 0);
    // The message names the file at its destination, so the user can see which one failed.
    QVERIFY(desktop.shown[0].text.find((root / "BILVANO" / "kopplung").string()) != std::string::npos);
    QVERIFY(groups.created.empty());

    // The medium is mended; the second attempt succeeds.
    writeFile(medium / "kopplun_", szdd::compress("#!/bin/sh\n", 'g'));
    // The same dialog is used again, so a failed run must leave its button working.
    QTest::mouseClick(dialog.defaultButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(groups.created.size(), std::size_t(1));
  }

  void workstationDialogSetsUpThisWorkstationOrNothing() {
    TempDir shared;
    RecordingProgramGroups groups;
    ScriptedDesktop desktop;
    {
      // The block destroys the first dialog before the next one opens; cancelling it must leave
      // the shared directory empty, which later lets PULTAR0.CFG be the first free name.
      WorkstationDialog dialog(shared.path(), groups, desktop);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Netzwerkinstallierung"));
      QCOMPARE(dialog.defaultButton()->text(), QStringLiteral("&Einrichten"));
      QCOMPARE(QApplication::focusWidget(), dialog.defaultButton());
      QVERIFY(dialog.grab().save(screenshotPath(QStringLiteral("kopplung-dialog.png"))));
      QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      QVERIFY(std::filesystem::is_empty(shared.path()));
    }
    WorkstationDialog dialog(shared.path(), groups, desktop);
    dialog.show();
    QTest::mouseClick(dialog.defaultButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(std::filesystem::exists(shared / "PULTAR0.CFG"));
    QCOMPARE(groups.created.size(), std::size_t(1));
    // Success is silent here, whereas the install dialog reports it with a message.
    QVERIFY(desktop.shown.empty());

    groups.refusal = "Der Men\xFC" "eintrag kann nicht geschrieben werden: /x";
    // Works in the same shared directory, where PULTAR0.CFG is taken, so this attempt would use
    // PULTAR1.CFG.
    WorkstationDialog failing(shared.path(), groups, desktop);
    failing.show();
    QTest::mouseClick(failing.defaultButton(), Qt::LeftButton);
    QCOMPARE(desktop.shown.size(), std::size_t(1));
    QVERIFY(desktop.shown[0].text.find(groups.refusal) != std::string::npos);
    // The configuration file must not remain when the group is refused.
    QVERIFY(!std::filesystem::exists(shared / "PULTAR1.CFG"));
  }
};

} // namespace bilvano

// A class with Q_OBJECT in a .cpp file needs its moc output included in the same file, which the
// line below does; QTEST_MAIN supplies main with the application object.
QTEST_MAIN(bilvano::SetupWindowsTest)
#include "setup_windows_test.moc"
