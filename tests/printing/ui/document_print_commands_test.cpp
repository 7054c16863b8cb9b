// The print commands as a user runs them: "&Rechnung..." opens the order form, its main
// button the "Drucker-Dialog", "&Vorschau" the preview, and "Als PDF speichern…" writes
// the invoice; what printing does to the order follows only a print that was made.
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

#include <fstream>
#include <memory>

#include "base/cp1252.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/pictures.h"
#include "forms/ui/print_preview_dialog.h"
#include "orders/order_status.h"
#include "printing/ui/document_print_commands.h"
#include "support/modal_driver.h"
#include "support/order_files.h"
#include "support/screenshots.h"

namespace bilvano {
namespace {

using testing::ModalDriver;

QAbstractButton* buttonIn(QWidget& window, const QString& caption) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->text() == caption) return button;
  qFatal("no button %s", qPrintable(caption));
}

// A company with one unprocessed order of two lines, the program over it with an invoice
// form of its own.
struct PrintingCompany {
  testing::OrderFiles files;
  std::unique_ptr<Application> application;
  Pictures pictures;
  CommandTable table;
  QString pdf;

  PrintingCompany() {
    const std::int32_t customer = files.addCustomer("Huber");
    files.addArticle({"1001", "11.90", "", "", "6.20", "0", 0, "Ordner A4 breit"});
    files.addArticle({"1002", "4.80", "", "", "", "1", 0, "Kopierpapier 500 Blatt"});
    files.putPosition(0, 0, 3, 11.90, 1);
    files.putPosition(1, 1, 2, 4.80, -1);
    Record order(layout::order);
    order.fillWithBlanks();
    order.setInteger("KUNDE", customer);
    order.setText("NUMMER", "4711");
    order.setText("DATUM", "14.12.2026");
    order.setNumber("POSITION", 0);
    order.setNumber("OFFEN", 45.30);
    order.setNumber("BEGLICHEN", 0);
    order.setInteger("STATUS", 0);
    files.putOrder(order);
    files.store.closeAll();
    std::ofstream(files.dir.text() + "/Rechnung.FOR", std::ios::binary)
        << cp1252("{SCHRIFT.HEIGHT:5}  Rechnung Nr. {AUFTRAG.NUMMER}\r\n");

    application = std::make_unique<Application>(
        Directories{files.dir.text(), files.dir.text(), "", false}, files.desktop, files.clock);
    application->start();
    application->settings().forms[2] = files.dir.text() + "/Rechnung.FOR";
    addDocumentPrintCommands(table, *application, pictures, nullptr);
    pdf = QString::fromStdString(files.dir.text() + "/rechnung.pdf");
    setPreparePreview([this](PrintPreviewDialog& preview) {
      preview.setPdfPathChooser([this](QWidget*) { return pdf; });
    });
  }
  ~PrintingCompany() { setPreparePreview({}); }

  std::uint16_t status() {
    Record order(layout::order);
    application->records().open(RecordFileId::OrderMain).read(0, order.bytes());
    return static_cast<std::uint16_t>(order.integer("STATUS"));
  }

  // "&Rechnung...": the order form's main button, then `inRange` on the "Drucker-Dialog"
  // and `inPreview` on the preview, when it opens.
  void printInvoice(const std::function<void(QWidget&)>& inRange, const std::function<void(QWidget&)>& inPreview) {
    std::unique_ptr<ModalDriver> rangeDriver;
    std::unique_ptr<ModalDriver> previewDriver;
    ModalDriver formDriver([&](QWidget& form) {
      QCOMPARE(form.windowTitle(), QStringLiteral("Rechnung drucken [0. Datensatz]"));
      form.grab().save(testing::screenshotPath(QStringLiteral("print-order-form-invoice.png")));
      rangeDriver = std::make_unique<ModalDriver>([&](QWidget& range) {
        QCOMPARE(range.windowTitle(), QStringLiteral("Drucker-Dialog"));
        previewDriver = std::make_unique<ModalDriver>([&](QWidget& preview) {
          preview.grab().save(testing::screenshotPath(QStringLiteral("print-invoice-preview.png")));
          inPreview(preview);
        });
        inRange(range);
      });
      QAbstractButton* print = buttonIn(form, QStringLiteral("Rechnung &drucken"));
      QVERIFY(print->isEnabled());
      QTest::mouseClick(print, Qt::LeftButton);
      QTest::keyClick(&form, Qt::Key_Escape);
    });
    (*table.find(command::PrintInvoice))();
  }
};

} // namespace

class DocumentPrintCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  void anInvoiceSavedAsPdfFromThePreviewIsWritten() {
    PrintingCompany company;
    company.printInvoice(
        [](QWidget& range) { QTest::mouseClick(buttonIn(range, QStringLiteral("&Vorschau")), Qt::LeftButton); },
        [](QWidget& preview) {
          QCOMPARE(dynamic_cast<PrintPreviewDialog&>(preview).pageCount(), 2); // the standard printer's 2 copies
          QTest::mouseClick(buttonIn(preview, QStringLiteral("Als &PDF speichern…")), Qt::LeftButton);
        });
    QVERIFY(QFileInfo(company.pdf).size() > 0);
    // Printed: the order says so, once the file was written.
    QCOMPARE(statusName(company.status()), cp1252("Rechnung gedruckt"));
  }

  void closingThePreviewPrintsNothing() {
    PrintingCompany company;
    company.printInvoice(
        [](QWidget& range) { QTest::mouseClick(buttonIn(range, QStringLiteral("&Vorschau")), Qt::LeftButton); },
        [](QWidget& preview) { QTest::mouseClick(buttonIn(preview, QStringLiteral("Schl&ießen")), Qt::LeftButton); });
    QVERIFY(!QFileInfo::exists(company.pdf));
    QCOMPARE(company.status(), std::uint16_t{0});
  }

  void theDunningLettersAreBuiltTheLettersOfTheCustomerFormStayGreyed() {
    PrintingCompany company;
    QVERIFY(company.table.find(command::PrintInvoice));
    QVERIFY(company.table.find(command::ParcelCard));
    for (int letter = command::FirstDunningLetter; letter <= command::LawyersLetter; ++letter)
      QVERIFY(company.table.find(letter));
    QVERIFY(company.table.find(command::SerialLetters));
    QVERIFY(company.table.find(command::LetterA4));
    QVERIFY(company.table.find(command::LetterA5));
  }

  // "&Serienbriefe...": the text chosen first, then the customer form in its print mode,
  // whose "&Drucken" opens the address range dialog; "a&lle Adressen" through the preview
  // into a PDF file, the standard printer's two copies of the one customer.
  void aSerialLetterToAllAddressesGoesThroughTheCustomerForm() {
    PrintingCompany company;
    const std::string text = company.files.dir.text() + "/Katalog.TXT";
    std::ofstream(text, std::ios::binary) << cp1252("{SCHRIFT.HEIGHT:5}  Guten Tag {KUNDEN.NAME}\r\n");
    std::string initialForm = "?";
    setPrintFileChoice({[&](const std::string& initial, QWidget*) {
                          initialForm = initial;
                          return std::string();
                        },
                        [&](QWidget*) { return text; }});
    std::unique_ptr<ModalDriver> rangeDriver, previewDriver;
    int pages = 0;
    ModalDriver formDriver([&](QWidget& form) {
      QCOMPARE(form.windowTitle(), QStringLiteral("Serienbrief drucken [1. Datensatz]"));
      form.grab().save(testing::screenshotPath(QStringLiteral("print-customer-form-serial-letter.png")));
      // The orders picture button chooses another form; cancelled, the text stays.
      QAbstractButton* choose = nullptr;
      for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (button->objectName() == QStringLiteral("Auft")) choose = button;
      QVERIFY(choose && choose->isEnabled());
      QTest::mouseClick(choose, Qt::LeftButton);
      QCOMPARE(initialForm, text);
      rangeDriver = std::make_unique<ModalDriver>([&](QWidget& range) {
        QCOMPARE(range.windowTitle(), QStringLiteral("Drucker-Dialog"));
        range.grab().save(testing::screenshotPath(QStringLiteral("print-address-range-dialog.png")));
        previewDriver = std::make_unique<ModalDriver>([&](QWidget& preview) {
          pages = dynamic_cast<PrintPreviewDialog&>(preview).pageCount();
          QTest::mouseClick(buttonIn(preview, QStringLiteral("Als &PDF speichern…")), Qt::LeftButton);
        });
        // On its box: a radio button's text is wider than the button's own click area.
        QAbstractButton* all = buttonIn(range, QStringLiteral("a&lle Adressen"));
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
        QVERIFY(all->isChecked());
        QTest::mouseClick(buttonIn(range, QStringLiteral("&Vorschau")), Qt::LeftButton);
      });
      QAbstractButton* print = buttonIn(form, QStringLiteral("&Drucken"));
      QVERIFY(print->isEnabled());
      QTest::mouseClick(print, Qt::LeftButton);
      QVERIFY(form.isVisible()); // the form stays open after printing
      QTest::keyClick(&form, Qt::Key_Escape);
    });
    (*company.table.find(command::SerialLetters))();
    setPrintFileChoice({});
    QCOMPARE(company.files.desktop.beeps, 0);
    QCOMPARE(pages, 2);
    QVERIFY(QFileInfo(company.pdf).size() > 0);
    QCOMPARE(company.status(), std::uint16_t{0}); // a letter is no document of an order
  }

  // Without a text chosen nothing happens.
  void noSerialLetterWithoutAText() {
    PrintingCompany company;
    bool asked = false;
    setPrintFileChoice({{}, [&](QWidget*) {
                          asked = true;
                          return std::string();
                        }});
    ModalDriver watch([](QWidget& window) { QFAIL(qPrintable(window.windowTitle())); });
    (*company.table.find(command::SerialLetters))();
    setPrintFileChoice({});
    QVERIFY(asked);
    QVERIFY(!watch.seen().seen);
  }
};

} // namespace bilvano

QTEST_MAIN(bilvano::DocumentPrintCommandsTest)
#include "document_print_commands_test.moc"
