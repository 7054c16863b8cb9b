// The dialogs around printing driven as a user drives them: radio buttons, copies typed,
// the buttons clicked; each dialog is grabbed for a look.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "config/configuration_file.h"
#include "forms/print_job.h"
#include "printing/print_range.h"
#include "printing/printer_roles.h"
#include "printing/ui/print_dialogs.h"
#include "printing/ui/print_progress_window.h"
#include "support/modal_driver.h"
#include "support/screenshots.h"

namespace bilvano {
namespace {

using testing::ModalDriver;
using testing::screenshotPath;

// Returns the first matching child at any depth, so captions must be unique among the buttons of
// the given type in one dialog. It never returns null: a missing caption ends the program.
template <typename Button>
Button* buttonIn(QWidget& dialog, const QString& caption) {
  // text() still holds the "&" of the shortcut key, so a caption has to be spelled "&Drucken";
  // plain "Drucken" would not be found.
  for (Button* button : dialog.findChildren<Button*>())
    if (button->text() == caption) return button;
  qFatal("no button %s", qPrintable(caption));
}

// Clicks a button near its left edge: on a check box or radio button, that is its box.
void click(QWidget& dialog, const QString& caption) {
  QAbstractButton* button = buttonIn<QAbstractButton>(dialog, caption);
  // Check boxes and radio buttons react only over their box and label, so the middle of one
  // stretched across the dialog could miss; 8 pixels from the left does not.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Real key events are sent rather than setText(), so whatever the field does with single
// keystrokes takes part in the test.
void typeCopies(QWidget& dialog, const QString& objectName, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(objectName);
  QVERIFY(edit);
  // With everything selected, the first key replaces the proposed number. Without this, typing
  // "150" into a field that shows "2" would leave the digits of both.
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// The date is fixed so that no result depends on the day of the run.
Settings defaultSettings() {
  Settings settings;
  applyDefaults(settings, "C:\\ZAV", CalendarDate{16, 12, 2026});
  return settings;
}

} // namespace

// In each dialog test the ModalDriver is constructed before the run...Dialog call, because that
// call returns only once the dialog is closed. The driver's function must therefore end with a
// click that closes the dialog.
class PrintDialogsTest : public QObject {
  Q_OBJECT

private slots:
  // Runs the same dialog three times: printed with the status changed, previewed with everything
  // switched off, and cancelled.
  void orderRangeProposesTheOrdersStatusAndReturnsFilterAndClampedCopies() {
    QStringList help;
    RangeDialogHooks hooks;
    hooks.showHelp = [&](const std::string& topic) { help << QString::fromStdString(topic); };
    // Carried out of the driver as a flag and verified after the run: a failing QVERIFY in the
    // lambda would leave it before the click that closes the dialog.
    bool proposedShown = false;
    ModalDriver driver([&](QWidget& dialog) {
      dialog.grab().save(screenshotPath(QStringLiteral("print-order-range.png")));
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Drucker-Dialog"));
      // An unprocessed order and an invoice: unprocessed ones, from this one on.
      proposedShown = buttonIn<QCheckBox>(dialog, QStringLiteral("&ab diesem Auftrag alle weiteren"))->isChecked() &&
                      buttonIn<QRadioButton>(dialog, QStringLiteral("&unbearbeitete Aufträge"))->isChecked();
      QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("copies"))->text(), QStringLiteral("2"));
      // Help must leave the dialog open, since the clicks that follow need it.
      click(dialog, QStringLiteral("&Hilfe"));
      // Only the status changes here; the check box proposed as set stays set, which is where the
      // "AB" of the expected filter comes from.
      click(dialog, QStringLiteral("s&äumige Aufträge"));
      typeCopies(dialog, QStringLiteral("copies"), QStringLiteral("150"));
      click(dialog, QStringLiteral("&Drucken"));
    });
    const auto answer = runOrderRangeDialog(proposedOrderRange(0, DocumentKind::Invoice), 2, hooks, nullptr);
    QVERIFY(proposedShown);
    QVERIFY(answer);
    // 150 is not refused but brought down to the upper limit.
    QCOMPARE(answer->copies, kMostCopies);
    // "AB" stands for the check box, the rest for the status chosen. \xC4 is "Ä" in code page
    // 1252, so the filter text is not UTF-8.
    QCOMPARE(filterText(answer->range), std::string("AB S\xC4"));
    QVERIFY(answer->destination == PrintDestination::Printer);
    QCOMPARE(help, QStringList{QStringLiteral("Druckerdialog")});

    // The proposal is the same as before, so the check box starts set and this click clears it.
    // With the status ignored as well, no filter is left.
    ModalDriver previewing([&](QWidget& dialog) {
      click(dialog, QStringLiteral("&ab diesem Auftrag alle weiteren"));
      click(dialog, QStringLiteral("Status wird nicht beachtet"));
      // The other end of the range: 0 is raised to kFewestCopies.
      typeCopies(dialog, QStringLiteral("copies"), QStringLiteral("0"));
      click(dialog, QStringLiteral("&Vorschau"));
    });
    const auto previewed = runOrderRangeDialog(proposedOrderRange(0, DocumentKind::Invoice), 2, hooks, nullptr);
    QVERIFY(previewed);
    QCOMPARE(previewed->copies, kFewestCopies);
    QCOMPARE(filterText(previewed->range), std::string()); // only the order shown
    QVERIFY(previewed->destination == PrintDestination::Preview);

    // Cancelling gives an empty answer, whatever range was passed in.
    ModalDriver cancelling(testing::clickButton(QStringLiteral("&Abbruch")));
    QVERIFY(!runOrderRangeDialog({}, 1, hooks, nullptr));
  }

  void addressRangeStartsOnSearchingAllAndReturnsTheRangeCode() {
    ModalDriver driver([&](QWidget& dialog) {
      dialog.grab().save(screenshotPath(QStringLiteral("print-address-range.png")));
      QVERIFY(buttonIn<QRadioButton>(dialog, QStringLiteral("alle du&rchsuchen"))->isChecked());
      click(dialog, QStringLiteral("a&lle Adressen"));
      // Text that is no number gives 1 copy, not the 3 passed to the dialog.
      typeCopies(dialog, QStringLiteral("copies"), QStringLiteral("abc"));
      click(dialog, QStringLiteral("&Drucken"));
    });
    const auto answer = runAddressRangeDialog(3, {}, nullptr);
    QVERIFY(answer);
    QCOMPARE(std::string(addressRangeCode(answer->range)), std::string("ALLE"));
    QCOMPARE(answer->copies, 1);
  }

  // Both runs work on the same settings, so the second also shows that a cancelled dialog leaves
  // the values taken by the first one alone.
  void printerRolesTakeClampedCopiesAndAbbruchPutsThePrintersBack() {
    Settings settings = defaultSettings();
    int saved = 0;
    QStringList help;
    PrinterRolesHooks hooks;
    // Takes the place of the printer set-up and writes into the settings at once, while the dialog
    // is still open. Abbruch therefore has something to undo.
    hooks.setUp = [&](PrinterRole role) { setRolePrinterName(settings, role, "Etiketten"); };
    hooks.save = [&] { ++saved; };
    hooks.showHelp = [&](const std::string& topic) { help << QString::fromStdString(topic); };

    ModalDriver taking([&](QWidget& dialog) {
      dialog.grab().save(screenshotPath(QStringLiteral("print-printer-roles.png")));
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Druckereinrichtung"));
      QVERIFY(buttonIn<QRadioButton>(dialog, QStringLiteral("&Standarddrucker"))->isChecked());
      click(dialog, QStringLiteral("&Hilfe"));
      // One case for each outcome: 150 becomes 99, 0 and "x" become 1, and 7 is kept. The digit in
      // the object name does not follow the order on these lines, so the role is noted beside
      // each.
      typeCopies(dialog, QStringLiteral("copies3"), QStringLiteral("150")); // standard
      typeCopies(dialog, QStringLiteral("copies0"), QStringLiteral("0"));   // label
      typeCopies(dialog, QStringLiteral("copies1"), QStringLiteral("x"));   // envelope
      typeCopies(dialog, QStringLiteral("copies2"), QStringLiteral("7"));   // form
      click(dialog, QStringLiteral("&Übernehmen"));
    });
    QVERIFY(runPrinterRolesDialog(settings, hooks, nullptr));
    QCOMPARE(roleCopies(settings, PrinterRole::Standard), 99);
    QCOMPARE(roleCopies(settings, PrinterRole::Label), 1);
    QCOMPARE(roleCopies(settings, PrinterRole::Envelope), 1);
    QCOMPARE(roleCopies(settings, PrinterRole::Form), 7);
    QCOMPARE(saved, 1);
    QCOMPARE(help, QStringList{QStringLiteral("Drucker einrichten")});

    // The role is selected first because "&Einrichtung" calls setUp for the selected one. By the
    // time of Abbruch the label printer is named "Etiketten" and a 5 has been typed.
    ModalDriver cancelling([&](QWidget& dialog) {
      click(dialog, QStringLiteral("Auf&kleberdrucker"));
      click(dialog, QStringLiteral("&Einrichtung"));
      typeCopies(dialog, QStringLiteral("copies3"), QStringLiteral("5"));
      click(dialog, QStringLiteral("&Abbruch"));
    });
    QVERIFY(!runPrinterRolesDialog(settings, hooks, nullptr));
    // Labels had no printer of their own before, so putting it back means no name at all.
    QVERIFY(!rolePrinterName(settings, PrinterRole::Label));
    QCOMPARE(roleCopies(settings, PrinterRole::Standard), 99);
    // Still 1 from the first run: cancelling must not save.
    QCOMPARE(saved, 1);
  }

  void formsDialogReplacesASlotAndAbbruchRestoresEverySlot() {
    Settings settings = defaultSettings();
    // A copy of all slots, since the dialog changes the settings it is given.
    const auto before = settings.forms;
    QStringList initials;
    FormsDialogHooks hooks;
    int saved = 0;
    hooks.chooseForm = [&](const std::string& initial) -> std::string {
      initials << QString::fromLatin1(initial.c_str());
      // The count includes the call in progress, as the form was appended just above. An empty
      // string means that the user cancelled the choice.
      return initials.size() == 2 ? "" : "C:\\ZAV\\Neu.FOR"; // the second choice is cancelled
    };
    hooks.save = [&] { ++saved; };

    // The first and third choices return a new form and the second none, so Abbruch has changed
    // and unchanged slots to deal with.
    ModalDriver cancelling([&](QWidget& dialog) {
      dialog.grab().save(screenshotPath(QStringLiteral("print-forms.png")));
      click(dialog, QStringLiteral("&Lieferschein"));
      click(dialog, QStringLiteral("Angebot"));
      click(dialog, QStringLiteral("Kundenliste"));
      click(dialog, QStringLiteral("&Abbruch"));
    });
    QVERIFY(!runFormsDialog(settings, hooks, nullptr));
    QVERIFY(settings.forms == before);
    // The chooser is offered the form the slot holds now; "&Lieferschein" belongs to slot 3.
    QCOMPARE(initials.front(), QString::fromLatin1(before[3].c_str()));
    QCOMPARE(saved, 0);

    // Restarts the count in chooseForm. Without it the next two choices would be the fourth and
    // fifth, and "&Rechnung" would get the new form instead of being cancelled.
    initials.clear();
    ModalDriver taking([&](QWidget& dialog) {
      click(dialog, QStringLiteral("eigenes Formular"));
      click(dialog, QStringLiteral("&Rechnung")); // cancelled: the invoice keeps its form
      click(dialog, QStringLiteral("&OK"));
    });
    QVERIFY(runFormsDialog(settings, hooks, nullptr));
    QCOMPARE(settings.forms[37], std::string("C:\\ZAV\\Neu.FOR")); // the quotation's too
    // Slot 2 is the invoice's: an empty choice must not blank it.
    QCOMPARE(settings.forms[2], before[2]);
    QCOMPARE(saved, 1);
  }

  void printSelectionReturnsTheChoice() {
    QStringList help;
    const ShowHelp showHelp = [&](const std::string& topic) { help << QString::fromStdString(topic); };
    ModalDriver driver([&](QWidget& dialog) {
      dialog.grab().save(screenshotPath(QStringLiteral("print-selection.png")));
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Was möchten Sie Ausdrucken"));
      QVERIFY(buttonIn<QRadioButton>(dialog, QStringLiteral("&Aufkleber"))->isChecked());
      click(dialog, QStringLiteral("&Hilfe"));
      click(dialog, QStringLiteral("&Serienbriefe"));
      click(dialog, QStringLiteral("&Drucken"));
    });
    QVERIFY(runPrintSelectionDialog(showHelp, nullptr) == PrintSelection::SerialLetters);
    QCOMPARE(help, QStringList{QStringLiteral("Druckauswahlfenster")});
    ModalDriver cancelling(testing::clickButton(QStringLiteral("A&bbruch")));
    // Cancelling is reported as a value of its own, not as the button that was preselected.
    QVERIFY(runPrintSelectionDialog(showHelp, nullptr) == PrintSelection::None);
  }

  void progressWindowShowsThePageCounterAndAbbruchCancelsTheJob() {
    // Declared before the window and so destroyed after it: the window never follows a job that is
    // gone.
    PrintJob job;
    job.pageCounter = 1;
    PrintProgressWindow window;
    window.follow(job);
    QVERIFY(window.isVisible());
    // Where the platform activates no window, nothing has the focus; that is accepted too.
    QVERIFY(window.cancelButton()->hasFocus() || !QApplication::focusWidget());
    job.pageCounter = 3;
    job.pageDone(3);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("page"))->text(), QStringLiteral("3"));
    window.grab().save(screenshotPath(QStringLiteral("print-progress.png")));
    // Polling alone must not cancel. Only the poll after the click does, so the job learns of
    // Abbruch the next time it polls.
    job.poll();
    QVERIFY(!job.cancelled);
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    job.poll();
    QVERIFY(job.cancelled);
    window.finish();
    QVERIFY(!job.cancelRequested);
    QVERIFY(!window.isVisible());
  }
};

} // namespace bilvano

// QTEST_MAIN sets up the QApplication that widgets need. The .moc is included because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(bilvano::PrintDialogsTest)
#include "print_dialogs_test.moc"
