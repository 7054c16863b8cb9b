// The print preview as the user drives it: pages forward and back with the buttons, the
// page box and the keys, zoom, and "Drucken" into a PDF printer and through the system's
// print dialog; and the preview of a real form file.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <string>
#include <typeinfo>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "forms/document_form_hooks.h"
#include "forms/form_fill.h"
#include "forms/ui/print_preview_dialog.h"
#include "platform/qt/qt_image_device.h"
#include "platform/qt/qt_printer_device.h"
#include "support/record_builders.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::screenshotPath;

// A job of `pages` pages: page n says "Seite n" and carries n boxes side by side.
struct NumberedPages {
  int pages = 3;
  // Counts how often the job was drawn: once for the preview and once more for each print.
  int calls = 0;
  // One entry per call, in step with `calls`, to tell the preview's image device from the printer
  // device.
  QStringList devices;
  bool operator()(PrintDevice& device) {
    ++calls;
    // typeid on the reference gives the device's actual class. The text of name() depends on the
    // compiler, so tests only look for the class name within it.
    devices << QString::fromLatin1(typeid(device).name());
    if (!device.startJob("Nummern")) return false;
    // Integer arithmetic rounds down: 600 dpi gives 23 pixels and 96 dpi gives 3. Boxes and text
    // use the same value, so their layout stays in proportion.
    const int mm = device.pixelsPerInchX() * 10 / 254; // pixels in a millimetre, roughly
    for (int page = 1; page <= pages; ++page) {
      device.setTransparentBackground(true);
      device.drawText(20 * mm, 20 * mm, cp1252("Seite ") + std::to_string(page) + cp1252(" – Übersicht"));
      device.setPen(PenStyle::Solid, 12, 0); // thick enough to stay dark when the page is shown small
      // Each box is 25 mm wide with a gap of 5 mm. On page 3 they span 20 to 45, 50 to 75 and 80
      // to 105 mm, well inside the 210 mm of the page.
      for (int box = 0; box < page; ++box)
        device.drawRectangle((20 + 30 * box) * mm, 50 * mm, (45 + 30 * box) * mm, 75 * mm);
      // A refused page ends the job at once, without endJob(), and the caller learns of it from
      // the result.
      if (!device.endPage()) return false;
    }
    device.endJob();
    return true;
  }
};

// Counts the boxes along the row where NumberedPages draws them (as dark runs).
int boxesOn(const QImage& page) {
  // Row 60 of 297 mm cuts through the boxes, which stand from 50 to 75 mm, and through no text.
  // Being relative to the height, it works for full pages and for scaled pictures.
  const int y = page.height() * 60 / 297;
  int edges = 0;
  bool dark = false;
  for (int x = 0; x < page.width(); ++x) {
    // The limit is light, 200 of 255, because thin lines turn grey when the page is scaled down.
    const bool now = qGray(page.pixel(x, y)) < 200;
    if (now && !dark) ++edges;
    dark = now;
  }
  // The boxes are outlines, so the row meets a left and a right edge for each: three boxes give
  // six dark runs.
  return edges / 2;
}

// Blocks for up to 30 seconds and gives back an empty string when the tool does not run, so the
// text checks of the callers fail.
QString runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs `act` on the next modal dialog of type T once it is shown.
template <typename T>
void whenShown(std::function<void(T&)> act) {
  // A modal dialog blocks its caller in an event loop of its own, in which this timer still fires.
  // whenShown() must therefore be called before the click or call that opens the dialog.
  auto* timer = new QTimer;
  // `act` is copied into the connection because it runs long after this function has returned.
  // Whatever it captures by reference must still exist then.
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    // Another modal dialog, or none yet, just means waiting for the next tick, 20 milliseconds
    // later.
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before `act` runs, since `act` may process events and a further tick would call it a
    // second time. The timer is deleted later because this code is running from its own signal.
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start(20);
}

template <typename T>
T* child(QWidget& parent, const char* name) {
  // Searches all levels below `parent` by type and object name, so the names used in these tests
  // must match those set in the dialog. qFatal ends the program, and callers can use the result
  // unchecked.
  T* found = parent.findChild<T*>(QString::fromLatin1(name));
  if (!found) qFatal("no child %s", name);
  return found;
}

} // namespace

// Most slots feed the dialog with NumberedPages, whose pages can be told apart by their boxes, and
// read its counters afterwards. The last two print real form files.
class PrintPreviewDialogTest : public QObject {
  Q_OBJECT

private slots:
  void pagesAreTurnedWithButtonsKeysAndThePageBox() {
    NumberedPages producer;
    // std::ref keeps the dialog working on this very object. A copy would do the counting out of
    // sight, and `calls` here would stay 0.
    PrintPreviewDialog dialog(std::ref(producer), QStringLiteral("Nummern"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Druckvorschau – Nummern"));
    // All pages come from a single run of the job; turning pages must not draw it again.
    QCOMPARE(producer.calls, 1);
    QCOMPARE(dialog.pageCount(), 3);
    QCOMPARE(dialog.currentPage(), 1);
    QCOMPARE(child<QLabel>(dialog, "pageTotal")->text(), QStringLiteral("von 3"));
    // pageImage() counts from 1, like the page numbers shown to the user.
    for (int n = 1; n <= 3; ++n) QCOMPARE(boxesOn(dialog.pageImage(n)), n);

    auto* first = child<QToolButton>(dialog, "firstPage");
    auto* previous = child<QToolButton>(dialog, "previousPage");
    auto* next = child<QToolButton>(dialog, "nextPage");
    auto* last = child<QToolButton>(dialog, "lastPage");
    // On the first page only the way forward is open.
    QVERIFY(!first->isEnabled() && !previous->isEnabled() && next->isEnabled() && last->isEnabled());

    // The page shown is the page drawn: its picture has that page's boxes.
    auto shownBoxes = [&] { return boxesOn(child<QLabel>(dialog, "page")->pixmap().toImage()); };
    // Reads the scaled picture in the label and not the stored page, so a page number that moves
    // without its picture is noticed.
    QCOMPARE(shownBoxes(), 1);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(dialog.currentPage(), 2);
    QCOMPARE(shownBoxes(), 2);
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(dialog.currentPage(), 3);
    QCOMPARE(shownBoxes(), 3);
    QVERIFY(!next->isEnabled() && !last->isEnabled() && previous->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_PageDown); // stays on the last page
    QCOMPARE(dialog.currentPage(), 3);
    QTest::keyClick(&dialog, Qt::Key_PageUp);
    QCOMPARE(dialog.currentPage(), 2);
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(dialog.currentPage(), 1);

    auto* pageNumber = child<QSpinBox>(dialog, "pageNumber");
    QCOMPARE(pageNumber->maximum(), 3);
    // Setting the value in code sends the same change signal as typing it, so the dialog turns the
    // page.
    pageNumber->setValue(3);
    QCOMPARE(dialog.currentPage(), 3);
    QCOMPARE(shownBoxes(), 3);
    dialog.grab().save(screenshotPath(QStringLiteral("print_preview.png")));
  }

  void zoomFitsThePageOrShowsItAtItsSize() {
    NumberedPages producer;
    PrintPreviewDialog dialog(std::ref(producer), QStringLiteral("Zoom"));
    // A fixed size, small enough that a page fitted to the width is higher than the window.
    dialog.resize(700, 800);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* area = child<QScrollArea>(dialog, "pageArea");
    auto* page = child<QLabel>(dialog, "page");

    // The whole page fits the window.
    QCOMPARE(dialog.zoom(), PrintPreviewDialog::Zoom::WholePage);
    // Both directions must fit, so no scrolling is needed.
    QVERIFY(page->width() <= area->viewport()->width() && page->height() <= area->viewport()->height());

    // 100 % is the paper's size at the screen's pixels per inch.
    auto* zoom = child<QComboBox>(dialog, "zoom");
    QCOMPARE(zoom->itemText(4), QStringLiteral("100 %"));
    zoom->setCurrentIndex(4);
    // setCurrentIndex() does not emit activated(), which stands for a choice by the user, so the
    // test sends it itself.
    emit zoom->activated(4);
    QCOMPARE(dialog.zoom(), PrintPreviewDialog::Zoom::Percent100);
    // On a screen of 96 pixels per inch, 210 mm are about 794 pixels.
    const double expected = dialog.logicalDpiX() / 25.4 * 210.0;
    // The label is two pixels wider than the page picture, which is why 2 is taken off before
    // comparing.
    QVERIFY(qAbs(page->width() - 2 - expected) <= 2.0);

    QTest::mouseClick(child<QToolButton>(dialog, "zoomIn"), Qt::LeftButton);
    QCOMPARE(dialog.zoom(), PrintPreviewDialog::Zoom::Percent125);
    QCOMPARE(zoom->currentText(), QStringLiteral("125 %"));
    // Two steps down from 125 lead over 100 to 75.
    QTest::keyClick(&dialog, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&dialog, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(dialog.zoom(), PrintPreviewDialog::Zoom::Percent75);

    // The page width fills the window's width.
    zoom->setCurrentIndex(1);
    emit zoom->activated(1);
    QVERIFY(page->width() <= area->viewport()->width());
    // The lower bound makes sure that the page really fills the width and has not kept the 75 % or
    // the whole-page size.
    QVERIFY(page->width() > area->viewport()->width() * 3 / 4);
    // The page is now higher than the visible area, which tells this zoom from the whole page.
    QVERIFY(page->height() > area->viewport()->height());
  }

  void printHandsTheJobToTheChosenPrinter() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gedruckt.pdf"));
    NumberedPages producer;
    PrintPreviewDialog dialog(std::ref(producer), QStringLiteral("Druck"));
    // Takes the place of the system's print dialog. It sets up the printer it is given, and
    // returning true lets the print go ahead.
    dialog.setPrinterChooser([&](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* print = child<QPushButton>(dialog, "print");
    QCOMPARE(print->text(), QStringLiteral("&Drucken..."));
    // The click returns only after the job has been printed, so the results can be checked
    // directly.
    QTest::mouseClick(print, Qt::LeftButton);

    QVERIFY(dialog.printed());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Printing runs the producer a second time on the printer device, so the paper gets text and
    // lines at the printer's resolution and not the preview's images.
    QCOMPARE(producer.calls, 2);
    QVERIFY(producer.devices[0].contains(QStringLiteral("QtImageDevice")));
    QVERIFY(producer.devices[1].contains(QStringLiteral("QtPrinterDevice")));
    const QString text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Text can be extracted only if the pages were drawn as text, not as pictures.
    for (int n = 1; n <= 3; ++n)
      QVERIFY2(text.contains(QStringLiteral("Seite %1 – Übersicht").arg(n)), qPrintable(text));
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
  }

  void cancellingThePrintDialogPrintsNothing() {
    NumberedPages producer;
    PrintPreviewDialog dialog(std::ref(producer), QStringLiteral("Abbruch"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    bool asked = false;
    // Set up before the click, which does not return until the print dialog is closed.
    whenShown<QPrintDialog>([&](QPrintDialog& printDialog) {
      asked = true;
      printDialog.reject();
    });
    QTest::mouseClick(child<QPushButton>(dialog, "print"), Qt::LeftButton);
    // Without this check the test would also pass if no print dialog had come up.
    QVERIFY(asked);
    QVERIFY(!dialog.printed());
    QVERIFY(dialog.isVisible());
    // Still the one run for the preview; a cancelled print must not start the job.
    QCOMPARE(producer.calls, 1);
  }

  void previewReturnsWhetherItPrinted() {
    NumberedPages producer;
    // preview() creates the dialog itself and returns when it closes, so the button can only be
    // pressed from the timer.
    whenShown<PrintPreviewDialog>([](PrintPreviewDialog& dialog) {
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
    });
    QVERIFY(!PrintPreviewDialog::preview(std::ref(producer), nullptr, QStringLiteral("Schließen")));
    QCOMPARE(producer.calls, 1);

    // Escape has to give the same answer as the close button.
    whenShown<PrintPreviewDialog>([](PrintPreviewDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QVERIFY(!PrintPreviewDialog::preview(std::ref(producer), nullptr));
  }

  void aJobWithoutPagesSaysSo() {
    // The job starts but ends no page and reports failure, so the dialog is left with an empty
    // page list.
    PrintPreviewDialog dialog([](PrintDevice& device) { return device.startJob("leer") && false; },
                              QStringLiteral("Leer"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.pageCount(), 0);
    // The message takes the place of the page picture in the same label.
    QCOMPARE(child<QLabel>(dialog, "page")->text(), QStringLiteral("Der Druck hat keine Seite ergeben."));
    // With no page there is nothing to print or to turn to.
    QVERIFY(!child<QPushButton>(dialog, "print")->isEnabled());
    QVERIFY(!child<QToolButton>(dialog, "nextPage")->isEnabled());
  }

  void previewOfAShippedForm() {
    // The tour of the form language runs over three pages, with pictures and lines.
    testing::ScriptedDesktop desktop;
    // The hooks are empty because this form is printed without any records. The shipped directory
    // is given for the files the form refers to.
    FormEnvironment environment{desktop, FormSettings{}, std::string(BILVANO_DATA "/shipped"), FormHooks{}};
    PrintJob job;
    const std::string form = BILVANO_DATA "/shipped/Formularsprache.FOR";
    PrintPreviewDialog dialog(
        [&](PrintDevice& device) {
          return printForm(device, "Formularsprache", form, FormRecordNumbers{}, environment, job);
        },
        QStringLiteral("Formularsprache.FOR"));
    dialog.resize(900, 1000);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.pageCount(), 3);
    QCOMPARE(desktop.beeps, 0); // every picture was found
    QVERIFY(desktop.shown.empty());
    // The logo stands at the top right of the first page: colour there, none at the left.
    const QImage& first = dialog.pageImage(1);
    // Looks in the field from 152 to 170 mm across and 14 to 24 mm down. One strongly coloured
    // pixel is enough, since black, white and grey have a saturation of 0.
    bool colour = false;
    for (int y = first.height() * 14 / 297; y < first.height() * 24 / 297 && !colour; ++y)
      for (int x = first.width() * 152 / 210; x < first.width() * 170 / 210 && !colour; ++x)
        colour = QColor(first.pixel(x, y)).saturation() > 100;
    QVERIFY(colour);
    dialog.grab().save(screenshotPath(QStringLiteral("print_preview_tour.png")));
  }

  void previewOfAnInvoiceWithItsRecords() {
    // The sample invoice of an order of 20 line items: 15 rows a page, so two pages, both
    // with the customer's address and the second with the sums.
    testing::TempDir dir;
    // The form and its logo are copied next to the records, so that one temporary directory serves
    // for both.
    for (const char* name : {"Muster_Rechnung.FOR", "LOGO.BMP"})
      std::filesystem::copy_file(std::filesystem::path(BILVANO_DATA "/shipped") / name, dir / name);
    testing::ScriptedDesktop desktop;
    // A fixed date keeps the printed page the same on every run.
    FixedDateClock clock({5, 3, 2024});
    Settings settings;
    // The defaults come first; called later, they could overwrite the two settings made below.
    applyDefaults(settings, dir.text(), clock.today());
    settings.bytes[settingsbyte::VatPriceMode] = 1;
    settings.forms[slot::Currency] = "EUR";
    RecordStore store(dir.text(), desktop);
    Record customer = testing::customerNamed(cp1252("Müller"));
    customer.setText("VORNAME", "Hans");
    customer.setText("STRASSE", cp1252("Hauptstraße 12"));
    customer.setText("PLZ", "53111");
    customer.setText("ORT", "Bonn");
    testing::append(store, RecordFileId::Customers, customer);
    testing::append(store, RecordFileId::Articles, testing::articleRecord("10010", "Kopierpapier A4", "0", "21.90"));
    testing::append(store, RecordFileId::Articles, testing::articleRecord("60010", "Duden", "1", "28.00"));
    std::vector<testing::Line> lines;
    // The lines switch between 0 at 21.9 and 1 at 28.0, matching the prices of the two articles
    // added above, and the middle value rises from 1 to 20.
    for (int i = 0; i < 20; ++i) lines.push_back({static_cast<double>(i % 2), 1.0 + i, i % 2 ? 28.0 : 21.9});
    testing::appendOrder(store, 0, "5001", lines);
    store.closeAll();

    // Settings, store, hooks, environment and job are declared before the dialog and so outlive
    // it, which the callback needs because it captures them by reference.
    DocumentFormHooks hooks(store, settings, clock, desktop);
    FormEnvironment environment{desktop, formSettings(settings), dir.text(), hooks.hooks()};
    PrintJob job;
    PrintPreviewDialog dialog(
        [&](PrintDevice& device) {
          const bool printed = printForm(device, "Rechnung 5001", "Muster_Rechnung.FOR", {0, 0, -1}, environment, job);
          // Closed only after printForm() has returned, since the hooks work on this store while
          // the form is printed. The result is kept in a variable for that reason.
          store.closeAll();
          return printed;
        },
        QStringLiteral("Rechnung 5001"));
    dialog.resize(900, 1000);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Twenty rows at 15 to a page fill one page and leave five for the second.
    QCOMPARE(dialog.pageCount(), 2);
    QCOMPARE(desktop.beeps, 0);
    QVERIFY(desktop.shown.empty());
    dialog.grab().save(screenshotPath(QStringLiteral("print_preview_invoice.png")));
    dialog.pageImage(2).save(screenshotPath(QStringLiteral("print_preview_invoice_page2.png")));
  }
};

} // namespace bilvano

// The dialogs need a QApplication, which this main function creates before the slots run.
QTEST_MAIN(bilvano::PrintPreviewDialogTest)
#include "print_preview_dialog_test.moc"
