// "&Drucken..." of the customer and article menus as a user runs it: "Was möchten Sie
// Ausdrucken", the label form or a serial-letter text chosen with "Serienbrieftext
// auswählen", the record form in its print mode, its "&Drucken" with the range of the
// "Drucker-Dialog", and the labels or letters in the preview.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

#include "base/cp1252.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/pictures.h"
#include "forms/ui/print_preview_dialog.h"
#include "masterdata/ui/article_commands.h"
#include "masterdata/ui/customer_commands.h"
#include "printing/printer_roles.h"
#include "printing/ui/document_print_commands.h"
#include "support/modal_driver.h"
#include "support/order_files.h"
#include "support/screenshots.h"

namespace bilvano {
namespace {


// Searches all kinds of buttons at any depth and compares the caption with its "&". An unknown
// caption ends the program, so callers use the result unchecked.
QAbstractButton* buttonIn(QWidget& window, const QString& caption) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->text() == caption) return button;
  qFatal("no button %s", qPrintable(caption));
}

// Waits for the modal window whose title starts with `title` (the print preview for
// "Vorschau") and acts on it once: the windows here open one over the other, and a driver
// must not take the one below.
class WindowDriver {
public:
  // Starts polling at once. The ticks arrive in the event loop that each modal window runs, so a
  // driver can be made before its window exists.
  WindowDriver(QString title, std::function<void(QWidget&)> act) : title_(std::move(title)), act_(std::move(act)) {
    // The lambda holds `this`, which stays valid because the QTimer member makes the class neither
    // copyable nor movable.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // The active modal widget is the topmost one; a window that is not yet visible is left for a
      // later tick.
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      // A preview is recognised by its type, so its real title does not matter.
      const bool preview = dynamic_cast<PrintPreviewDialog*>(modal) != nullptr;
      // "Vorschau" takes a preview and nothing else; any other title skips previews and compares
      // the start, so "Serienbrief drucken" also fits "Serienbrief drucken [3. Datensatz]".
      if (title_ == QStringLiteral("Vorschau") ? !preview : (preview || !modal->windowTitle().startsWith(title_)))
        return;
      // Must come before act_: the action opens further windows whose event loops would let this
      // timer fire again and run the action a second time.
      timer_.stop();
      act_(*modal);
    });
    timer_.start(10);
  }

private:
  QString title_;
  std::function<void(QWidget&)> act_;
  // Declared last and so destroyed first: no tick can reach act_ once that is gone.
  QTimer timer_;
};

// Members are destroyed in reverse order: the command table goes first, then the pictures and the
// application, and the files they work on last. Keep the order when adding members.
struct PrintingCompany {
  testing::OrderFiles files;
  std::unique_ptr<Application> application;
  Pictures pictures;
  CommandTable table;

  PrintingCompany() {
    // With these three customers the form titles are expected to end in "[3. Datensatz]".
    for (const char* name : {"Huber", "Wagner", "Becker"}) files.addCustomer(name);
    files.addArticle({"1001", "11.90", "", "", "6.20", "0", 0, "Ordner A4 breit"});
    // The records are written and closed before the application is started on the same directory.
    files.store.closeAll();
    // Copies are used, so nothing a test does can touch the shipped forms.
    for (const char* form : {"Ku_Auf.FOR", "Serienbrief.FOR", "Ar_Auf.FOR"})
      std::filesystem::copy_file(std::filesystem::path(BILVANO_DATA) / "shipped" / form, files.dir.path() / form);
    application = std::make_unique<Application>(Directories{files.dir.text(), files.dir.text(), "", false},
                                                files.desktop, files.clock);
    application->start();
    // Slot 16 is the label form for customers and 18 the one for articles. Both point to the
    // copies made above.
    application->settings().forms[16] = files.dir.text() + "/Ku_Auf.FOR";
    application->settings().forms[18] = files.dir.text() + "/Ar_Auf.FOR";
    addCustomerCommands(table, *application, pictures, nullptr);
    addArticleCommands(table, *application, pictures, nullptr);
  }
  // The preview hook is set through a free function and outlasts a test. Emptying it keeps a later
  // preview from calling a lambda whose captured variables are gone.
  ~PrintingCompany() { setPreparePreview({}); }
};

} // namespace

// A command returns only after its windows have closed, so the first driver is set up before the
// call and each one prepares the next from inside its own window.
class RecordPrintCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  // Labels of every customer: the label form on the label printer, one job.
  void customerLabelsForEveryAddress() {
    PrintingCompany company;
    QString formTitle, rangeTitle;
    int pages = 0;
    // Held outside the lambdas that fill them: a driver local to a lambda would be destroyed, and
    // its timer with it, before its window appeared.
    std::unique_ptr<WindowDriver> formDriver, rangeDriver, previewDriver;
    WindowDriver selection(QStringLiteral("Was möchten Sie Ausdrucken"), [&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Was möchten Sie Ausdrucken"));
      dialog.grab().save(testing::screenshotPath(QStringLiteral("print_selection_dialog.png")));
      formDriver = std::make_unique<WindowDriver>(QStringLiteral("Kundenaufkleber drucken"), [&](QWidget& form) {
        formTitle = form.windowTitle();
        form.grab().save(testing::screenshotPath(QStringLiteral("customer_form_print_labels.png")));
        rangeDriver = std::make_unique<WindowDriver>(QStringLiteral("Drucker-Dialog"), [&](QWidget& range) {
          rangeTitle = range.windowTitle();
          // click() switches the radio button without depending on where its label lies.
          buttonIn(range, QStringLiteral("a&lle Adressen"))->click();
          previewDriver = std::make_unique<WindowDriver>(QStringLiteral("Vorschau"), [&](QWidget& preview) {
            auto& pagesShown = dynamic_cast<PrintPreviewDialog&>(preview);
            // The cast to a reference would throw on another type, but the driver for "Vorschau"
            // passes on nothing except previews.
            pages = pagesShown.pageCount();
            pagesShown.pageImage(1).save(testing::screenshotPath(QStringLiteral("customer_label_page.png")));
            QTest::mouseClick(buttonIn(preview, QStringLiteral("Schl&ießen")), Qt::LeftButton);
          });
          QTest::mouseClick(buttonIn(range, QStringLiteral("&Vorschau")), Qt::LeftButton);
        });
        QAbstractButton* print = buttonIn(form, QStringLiteral("&Drucken"));
        // A disabled button ignores the mouse, so the range dialog would never open; the check
        // names that cause.
        QVERIFY(print->isEnabled());
        QTest::mouseClick(print, Qt::LeftButton);
        // Reached when the click has been dealt with. The record form stays open after printing
        // and has to be closed for the command to return.
        QTest::keyClick(&form, Qt::Key_Escape);
      });
      QTest::mouseClick(buttonIn(dialog, QStringLiteral("&Drucken")), Qt::LeftButton); // "&Aufkleber" is chosen
    });
    (*company.table.find(command::CustomerPrint))();
    // The driver matched only the start of the title; here the whole of it is compared.
    QCOMPARE(formTitle, QStringLiteral("Kundenaufkleber drucken [3. Datensatz]"));
    QCOMPARE(rangeTitle, QStringLiteral("Drucker-Dialog"));
    // Stays 0 if the preview driver never ran. The exact number would depend on the layout of the
    // label form.
    QVERIFY(pages >= 1);
  }

  // A serial letter: the text is chosen with "Serienbrieftext auswählen"; the customer
  // shown alone ("&nur diese Adresse (nur)") gets the letter, saved as PDF.
  void aSerialLetterToTheCustomerShown() {
    PrintingCompany company;
    const QString pdf = QString::fromStdString(company.files.dir.text() + "/brief.pdf");
    // Answers the question for the PDF's path directly, so no file dialog opens over the preview.
    setPreparePreview([&pdf](PrintPreviewDialog& preview) {
      preview.setPdfPathChooser([&pdf](QWidget*) { return pdf; });
    });
    QString chooserTitle, formTitle;
    int pages = 0;
    std::unique_ptr<WindowDriver> fileDriver, formDriver, rangeDriver, previewDriver;
    WindowDriver selection(QStringLiteral("Was möchten Sie Ausdrucken"), [&](QWidget& dialog) {
      buttonIn(dialog, QStringLiteral("&Serienbriefe"))->click();
      fileDriver = std::make_unique<WindowDriver>(QStringLiteral("Serienbrieftext"), [&](QWidget& chooser) {
        chooserTitle = chooser.windowTitle();
        chooser.grab().save(testing::screenshotPath(QStringLiteral("serial_letter_text_chooser.png")));
        formDriver = std::make_unique<WindowDriver>(QStringLiteral("Serienbrief drucken"), [&](QWidget& form) {
          // Read before "|<<" is clicked, as that can change the record shown and with it the
          // title.
          formTitle = form.windowTitle();
          QTest::mouseClick(buttonIn(form, QStringLiteral("|<<")), Qt::LeftButton);
          // Each driver is made right before the click that opens its window.
          rangeDriver = std::make_unique<WindowDriver>(QStringLiteral("Drucker-Dialog"), [&](QWidget& range) {
            buttonIn(range, QStringLiteral("&nur diese Adresse (nur)"))->click();
            previewDriver = std::make_unique<WindowDriver>(QStringLiteral("Vorschau"), [&](QWidget& preview) {
              pages = dynamic_cast<PrintPreviewDialog&>(preview).pageCount();
              dynamic_cast<PrintPreviewDialog&>(preview).pageImage(1).save(
                  testing::screenshotPath(QStringLiteral("serial_letter_page.png")));
              // No click on "Schl&ießen" follows, so the run relies on saving to end the preview.
              QTest::mouseClick(buttonIn(preview, QStringLiteral("Als &PDF speichern…")), Qt::LeftButton);
            });
            QTest::mouseClick(buttonIn(range, QStringLiteral("&Vorschau")), Qt::LeftButton);
          });
          QTest::mouseClick(buttonIn(form, QStringLiteral("&Drucken")), Qt::LeftButton);
          QTest::keyClick(&form, Qt::Key_Escape);
        });
        auto& files = dynamic_cast<QFileDialog&>(chooser);
        files.selectFile(QString::fromStdString(company.files.dir.text() + "/Serienbrief.FOR"));
        // accept() is protected in QFileDialog; calling the slot by name gets round that and
        // confirms the file just selected.
        QMetaObject::invokeMethod(&files, "accept");
      });
      QTest::mouseClick(buttonIn(dialog, QStringLiteral("&Drucken")), Qt::LeftButton);
    });
    (*company.table.find(command::CustomerPrint))();
    QCOMPARE(chooserTitle, QStringLiteral("Serienbrieftext auswählen"));
    QCOMPARE(formTitle, QStringLiteral("Serienbrief drucken [3. Datensatz]"));
    // One page a copy, as many copies as the standard printer's.
    QCOMPARE(pages, int(jobCopies(company.application->settings())));
    // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and an
    // empty PDF.
    QVERIFY(QFileInfo(pdf).size() > 0);
  }

  // "Abbruch" in the selection prints nothing and opens no form.
  void cancellingTheSelectionOpensNothing() {
    PrintingCompany company;
    bool formOpened = false;
    std::unique_ptr<WindowDriver> formDriver;
    WindowDriver selection(QStringLiteral("Was möchten Sie Ausdrucken"), [&](QWidget& dialog) {
      // Expected never to act. Should a form open after all, it is noted and closed with Escape,
      // so the test fails instead of hanging.
      formDriver = std::make_unique<WindowDriver>(QStringLiteral("Artikel"), [&](QWidget& form) {
        formOpened = true;
        QTest::keyClick(&form, Qt::Key_Escape);
      });
      QTest::mouseClick(buttonIn(dialog, QStringLiteral("A&bbruch")), Qt::LeftButton);
    });
    (*company.table.find(command::ArticlePrint))();
    // Gives a form that opens late time to appear: 50 ms is about five ticks of the driver's
    // timer.
    QTest::qWait(50);
    QVERIFY(!formOpened);
  }
};

} // namespace bilvano

// Creates the QApplication and runs the slots; the .moc below belongs to the Q_OBJECT class
// defined in this source file.
QTEST_MAIN(bilvano::RecordPrintCommandsTest)
#include "record_print_commands_test.moc"
