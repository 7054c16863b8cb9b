// "Mahnwesen" driven as a user drives it: the boxes and their rule, "&Liste zeigen",
// "&Hilfe", "&Drucken" and "&Abbruch"; grabbed for a look.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

#include <fstream>
#include <memory>

#include "base/cp1252.h"
#include "core/application.h"
#include "core/ui/bilvano_app.h"
#include "forms/ui/print_preview_dialog.h"
#include "orders/order_status.h"
#include "printing/ui/document_print_commands.h"
#include "printing/ui/dunning_commands.h"
#include "support/modal_driver.h"
#include "support/order_files.h"
#include "support/screenshots.h"

namespace bilvano {
namespace {

using testing::ModalDriver;
using testing::screenshotPath;

QCheckBox* box(QWidget& dialog, const char* name) {
  auto* check = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
  // qFatal ends the test program, so callers can use the returned box without a check.
  if (!check) qFatal("no box %s", name);
  return check;
}

// Clicks eight pixels in from the left edge at half height, on the box itself; without a position
// the click would go to the middle of the widget.
void tick(QCheckBox* check) { QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2)); }

void press(QWidget& dialog, const QString& caption) {
  // Captions are compared with their "&", so callers must pass the mnemonic too. The function
  // returns right after the click, since pressing a button may already have closed the dialog
  // whose buttons are being walked.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == caption) return QTest::mouseClick(button, Qt::LeftButton);
  qFatal("no button %s", qPrintable(caption));
}

// One invoiced order, last processed on 01.10.2026 (today is 16.12.2026), and a letter
// form of level 1.
struct DunningCompany {
  // Declared first because the application is given the desktop and clock of files; members are
  // destroyed in reverse order, so files outlives it.
  testing::OrderFiles files;
  std::unique_ptr<Application> application;
  QString pdf;

  DunningCompany() {
    const std::int32_t customer = files.addCustomer("Huber");
    Record order(layout::order);
    order.fillWithBlanks();
    order.setInteger("KUNDE", customer);
    order.setText("NUMMER", "4711");
    order.setText("DATUM", "01.10.2026");
    order.setText("BEARDATUM", "01.10.2026");
    order.setNumber("POSITION", -1);
    order.setNumber("OFFEN", 45.30);
    order.setNumber("BEGLICHEN", 0);
    order.setInteger("STATUS", orderstatus::InvoicePrinted);
    files.putOrder(order);
    // The test's own store is closed before the application opens the same directory.
    files.store.closeAll();
    std::ofstream(files.dir.text() + "/Mahnung1.FOR", std::ios::binary)
        << cp1252("{SCHRIFT.HEIGHT:5}  Zahlungserinnerung zu Nr. {AUFTRAG.NUMMER}: {AUFTRAG.OFFEN+MAHNGE1}\r\n");
    application = std::make_unique<Application>(
        Directories{files.dir.text(), files.dir.text(), "", false}, files.desktop, files.clock);
    application->start();
    pdf = QString::fromStdString(files.dir.text() + "/mahnungen.pdf");
    // Saving as PDF would ask for a path; this answers with a fixed one, so no file dialog has to
    // be driven.
    setPreparePreview([this](PrintPreviewDialog& preview) {
      preview.setPdfPathChooser([this](QWidget*) { return pdf; });
    });
  }
  // The hook holds a pointer to this object and has to be removed before the object is gone.
  ~DunningCompany() { setPreparePreview({}); }

  // Reads through the application's own store, so it shows the order as the program left it.
  Record order() {
    Record record(layout::order);
    application->records().open(RecordFileId::OrderMain).read(0, record.bytes());
    return record;
  }
};

} // namespace

// Two of the tests drive the bare dialog through runDunningDialog, which needs no company; the
// other two go through runDunning with a real order behind it.
class DunningCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void aSingleLevelUnchecksAllAndAllUnchecksTheSingleLevels() {
    std::vector<DunningChoice> listed;
    QStringList help;
    DunningDialogHooks hooks;
    hooks.showList = [&](const DunningChoice& choice) { listed.push_back(choice); };
    hooks.showHelp = [&](const std::string& topic) { help << QString::fromStdString(topic); };
    // The driver has to exist before runDunningDialog is called, because that call returns only
    // once the dialog is closed.
    ModalDriver driver([&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Mahnwesen"));
      QVERIFY(box(dialog, "all")->isChecked());
      QCOMPARE(box(dialog, "level1")->text(), QStringLiteral("&1. Mahnung (Zahlungserinnerung)"));
      QCOMPARE(box(dialog, "lawyer")->text(), QStringLiteral("&Anwaltsbriefe"));
      dialog.grab().save(screenshotPath(QStringLiteral("dunning-run.png")));
      press(dialog, QStringLiteral("&Liste zeigen"));
      tick(box(dialog, "level2"));
      QVERIFY(!box(dialog, "all")->isChecked());
      tick(box(dialog, "level4"));
      tick(box(dialog, "lawyer"));
      press(dialog, QStringLiteral("&Hilfe"));
      press(dialog, QStringLiteral("&Liste zeigen"));
      // Ticking "all" clears the levels but leaves the lawyer's box alone, which is why that box
      // is still set in the final choice.
      tick(box(dialog, "all"));
      QVERIFY(!box(dialog, "level2")->isChecked());
      QVERIFY(!box(dialog, "level4")->isChecked());
      tick(box(dialog, "all")); // nothing checked but the lawyer's letters
      press(dialog, QStringLiteral("&Drucken"));
    });
    const auto choice = runDunningDialog(hooks, nullptr);
    QVERIFY(choice);
    QCOMPARE(help, QStringList{QStringLiteral("Mahnwesen")});
    QCOMPARE(listed.size(), std::size_t{2});
    // A chosen letter clears its bit. "All" clears the five bits of 0x003E; level 2 and level 4
    // clear 0x0004 and 0x0010, and the lawyer's letters clear 0x0040, which "all" does not
    // include.
    QCOMPARE(dunningFlags(listed[0]), 0xFFFF & ~0x003E);
    QCOMPARE(dunningFlags(listed[1]), 0xFFFF & ~(0x0004 | 0x0010 | 0x0040));
    QCOMPARE(dunningFlags(*choice), 0xFFFF & ~0x0040);
  }

  void drucken_savedAsPdfFromThePreview_recordsTheLetter() {
    DunningCompany company;
    // The drivers are held out here so that they outlive the callback creating them. Each one is
    // made just before the click that opens its dialog: range dialog first, then preview.
    std::unique_ptr<ModalDriver> copiesDriver;
    std::unique_ptr<ModalDriver> previewDriver;
    ModalDriver dialogDriver([&](QWidget& dialog) {
      copiesDriver = std::make_unique<ModalDriver>([&](QWidget& copies) {
        QCOMPARE(copies.windowTitle(), QStringLiteral("Drucker-Dialog"));
        previewDriver = std::make_unique<ModalDriver>([&](QWidget& preview) {
          QCOMPARE(dynamic_cast<PrintPreviewDialog&>(preview).pageCount(), 2); // 2 copies
          press(preview, QStringLiteral("Als &PDF speichern…"));
        });
        press(copies, QStringLiteral("&Vorschau"));
      });
      press(dialog, QStringLiteral("&Drucken"));
    });
    runDunning(*company.application, nullptr);
    QVERIFY(QFileInfo(company.pdf).size() > 0);
    const Record order = company.order();
    // Saving the PDF counts as printing: the first dunning flag joins the invoice flag, and the
    // processing date moves from 01.10.2026 to the clock's day.
    QCOMPARE(order.integer("STATUS"), orderstatus::InvoicePrinted | orderstatus::FirstDunning);
    QCOMPARE(order.text("BEARDATUM"), std::string("16.12.2026"));
  }

  void listeZeigenWithNothingDueShowsMessage52() {
    DunningCompany company;
    ModalDriver dialogDriver([&](QWidget& dialog) {
      // "All" is checked when the dialog opens, so one click leaves no level selected and the list
      // stays empty despite the order that is due.
      tick(box(dialog, "all")); // nothing checked
      press(dialog, QStringLiteral("&Liste zeigen"));
      // Showing the list leaves the dialog open, so it still has to be closed for runDunning to
      // return.
      press(dialog, QStringLiteral("&Abbruch"));
    });
    runDunning(*company.application, nullptr);
    const auto shown = company.files.desktop.shownUtf8();
    QVERIFY(!shown.empty());
    QVERIFY(QString::fromStdString(shown.back()).startsWith(QStringLiteral("Keine Daten für die Liste")));
    QCOMPARE(company.order().integer("STATUS"), std::int32_t{orderstatus::InvoicePrinted});
  }

  void abbruchPrintsNothing() {
    ModalDriver driver([](QWidget& dialog) { press(dialog, QStringLiteral("&Abbruch")); });
    // Cancelling gives an empty result, which a caller can tell from a choice with nothing
    // checked.
    QVERIFY(!runDunningDialog({}, nullptr));
  }
};

} // namespace bilvano

QTEST_MAIN(bilvano::DunningCommandsTest)
#include "dunning_commands_test.moc"
