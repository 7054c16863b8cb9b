// The list print job as a user runs it: "&Drucken..." of a list window asks the
// "Drucker-Dialog" for the copies, "&Vorschau" shows the printed list, "Als PDF speichern…"
// writes it; and the period lists of the orders menu with their list forms, which are put
// back on every way out of the list.
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/settings.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/pictures.h"
#include "forms/ui/list_print_command.h"
#include "forms/ui/print_preview_dialog.h"
#include "orders/order_status.h"
#include "orders/ui/order_list_commands.h"
#include "printing/ui/document_print_commands.h"
#include "store/list_file.h"
#include "store/ui/list_window.h"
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

QAction* entryIn(QWidget& window, const QString& text) {
  for (QAction* action : window.findChildren<QAction*>())
    if (action->text() == text) return action;
  qFatal("no entry %s", qPrintable(text));
}

// A company with customers and orders of December 2026, the shipped list forms in its
// program directory.
struct ListingCompany {
  testing::OrderFiles files;
  std::unique_ptr<Application> application;
  Pictures pictures;
  CommandTable table;
  QString pdf;

  ListingCompany() {
    const char* names[] = {"Huber", "Schreinerei Wagner", "Becker", "Müller"};
    for (const char* name : names) files.addCustomer(name);
    const std::uint16_t states[] = {orderstatus::InvoicePrinted, orderstatus::InvoicePrinted | orderstatus::Closed, 0};
    for (int n = 0; n < 6; ++n) {
      Record order(layout::order);
      order.fillWithBlanks();
      order.setInteger("KUNDE", n % 4);
      order.setText("NUMMER", std::to_string(26001 + n));
      order.setText("DATUM", n < 5 ? "1" + std::to_string(n) + ".12.2026" : "10.11.2026");
      order.setText("BEARDATUM", "15.12.2026");
      order.setNumber("POSITION", -1);
      order.setNumber("OFFEN", 100.0 + n);
      order.setNumber("BEGLICHEN", 10.0 * n);
      order.setInteger("STATUS", states[n % 3]);
      files.putOrder(order);
    }
    files.store.closeAll();
    for (const char* form : {"Ku_Lis.FOR", "Auf_Lis.FOR", "Off_Lis.FOR", "Abs_Lis.FOR"})
      std::filesystem::copy_file(std::filesystem::path(BILVANO_DATA) / "shipped" / form, files.dir.path() / form);
    application = std::make_unique<Application>(Directories{files.dir.text(), files.dir.text(), "", false},
                                                files.desktop, files.clock);
    application->start();
    Settings& settings = application->settings();
    settings.forms[slot::OrderListForm] = files.dir.text() + "/Auf_Lis.FOR";
    settings.forms[45] = files.dir.text() + "/Off_Lis.FOR";
    settings.forms[46] = files.dir.text() + "/Abs_Lis.FOR";
    settings.forms[17] = files.dir.text() + "/Ku_Lis.FOR";
    pdf = QString::fromStdString(files.dir.text() + "/liste.pdf");
    setPreparePreview([this](PrintPreviewDialog& preview) {
      preview.setPdfPathChooser([this](QWidget*) { return pdf; });
    });
  }
  ~ListingCompany() { setPreparePreview({}); }
};

} // namespace

class ListPrintCommandTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  // The customer list printed twice through the preview into a PDF file.
  void aListPrintedFromThePreviewIsWrittenAsPdf() {
    ListingCompany company;
    writeListFile(listFilePath(company.files.dir.text(), listfile::Customers), {0, 1, 2, 3});
    ListWindowHooks hooks;
    hooks.print = listPrinter(*company.application, 17);
    int previewPages = 0;
    QString dialogTitle;
    std::unique_ptr<ModalDriver> dialogDriver, previewDriver;
    ModalDriver listDriver([&](QWidget& list) {
      dialogDriver = std::make_unique<ModalDriver>([&](QWidget& dialog) {
        dialogTitle = dialog.windowTitle();
        auto* copies = dialog.findChild<QLineEdit*>(QStringLiteral("copies"));
        QCOMPARE(copies->text(), QStringLiteral("1")); // a list starts at one copy
        copies->setText(QStringLiteral("2"));
        dialog.grab().save(testing::screenshotPath(QStringLiteral("list_print_dialog.png")));
        previewDriver = std::make_unique<ModalDriver>([&](QWidget& preview) {
          preview.resize(900, 1000);
          preview.grab().save(testing::screenshotPath(QStringLiteral("list_print_preview_customers.png")));
          auto& pages = dynamic_cast<PrintPreviewDialog&>(preview);
          previewPages = pages.pageCount();
          pages.pageImage(1).save(testing::screenshotPath(QStringLiteral("list_print_customers_page.png")));
          QTest::mouseClick(buttonIn(preview, QStringLiteral("Als &PDF speichern…")), Qt::LeftButton);
        });
        QTest::mouseClick(buttonIn(dialog, QStringLiteral("&Vorschau")), Qt::LeftButton);
      });
      entryIn(list, QStringLiteral("&Drucken..."))->trigger();
      QTest::keyClick(&list, Qt::Key_Escape);
    });
    openListWindow(company.application->records(), company.application->settings(), ListKind::Customers,
                   listFilePath(company.files.dir.text(), listfile::Customers), hooks, nullptr);
    QCOMPARE(dialogTitle, QStringLiteral("Drucker-Dialog"));
    QCOMPARE(previewPages, 2); // one page a copy
    QVERIFY(QFileInfo(company.pdf).size() > 0);
    // The print list: the customers' type, then the records listed.
    std::ifstream printList(listFilePath(company.files.dir.text(), listfile::Print), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(printList)), std::istreambuf_iterator<char>());
    QCOMPARE(written, std::string("0\r\n0\r\n1\r\n2\r\n3\r\n"));
  }

  void aMissingListFormIsSaidAndNothingIsAsked() {
    ListingCompany company;
    printListForm(*company.application, nullptr, company.files.dir.text() + "/Fehlt.FOR");
    QCOMPARE(company.files.desktop.shown.size(), std::size_t{1});
    QVERIFY(company.files.desktop.shown[0].text.find("Fehlt.FOR") != std::string::npos);
  }

  // "&offene Posten..." for December: the open-items form stands in the order-list slot
  // while the list is open and is put back when it closes; "Abbruch" in the period
  // selection and a list without orders leave the slot as it was too.
  void thePeriodListsSwapTheirFormOnlyWhileShown() {
    ListingCompany company;
    std::optional<std::string> period = std::string("  .12.2026");
    addOrderListCommands(
        company.table, *company.application, company.pictures, nullptr,
        [&](QWidget*) { return period; }, [](const std::string&) {});
    Settings& settings = company.application->settings();
    const std::string orderListForm = settings.forms[slot::OrderListForm];
    struct Case {
      int command;
      const char* form;
      int lines;
    };
    for (const Case c : {Case{command::OpenItems, "/Off_Lis.FOR", 2}, Case{command::ClosedOrders, "/Abs_Lis.FOR", 2},
                         Case{command::InvoiceJournal, "/Auf_Lis.FOR", 4}}) {
      std::string formWhileShown;
      QString title;
      ModalDriver listDriver([&](QWidget& list) {
        formWhileShown = settings.forms[slot::OrderListForm];
        title = list.windowTitle();
        if (c.command == command::OpenItems) {
          list.resize(1100, 300);
          list.grab().save(testing::screenshotPath(QStringLiteral("order_list_open_items.png")));
        }
        QTest::keyClick(&list, Qt::Key_Escape);
      });
      (*company.table.find(c.command))();
      QCOMPARE(formWhileShown, company.files.dir.text() + c.form);
      QCOMPARE(settings.forms[slot::OrderListForm], orderListForm);
      QCOMPARE(readListFile(listFilePath(company.files.dir.text(), listfile::Orders)).records.size(),
               std::size_t(c.lines));
    }
    // A period without orders: message 52, the slot as it was.
    period = std::string("  .  .1999");
    (*company.table.find(command::OpenItems))();
    QVERIFY(!company.files.desktop.shown.empty());
    QCOMPARE(company.files.desktop.shown.back().text, messageText(52));
    QCOMPARE(settings.forms[slot::OrderListForm], orderListForm);
    // The period selection cancelled: nothing is listed.
    period.reset();
    const std::size_t messages = company.files.desktop.shown.size();
    (*company.table.find(command::ClosedOrders))();
    QCOMPARE(company.files.desktop.shown.size(), messages);
    QCOMPARE(settings.forms[slot::OrderListForm], orderListForm);
  }
};

} // namespace bilvano

QTEST_MAIN(bilvano::ListPrintCommandTest)
#include "list_print_command_test.moc"
