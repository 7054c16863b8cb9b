// The order form, the line-item entry and the delete alert driven as a user drives them:
// typing into the fields, clicking buttons and radio buttons, choosing menu entries; and
// the order commands of the main menu.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

#include "base/cp1252.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/picture_button.h"
#include "core/ui/pictures.h"
#include "masterdata/ui/customer_form_window.h"
#include "orders/order_status.h"
#include "orders/ui/line_item_entry_window.h"
#include "orders/ui/order_commands.h"
#include "orders/ui/order_form_window.h"
#include "orders/ui/purchase_dialogs.h"
#include "support/modal_driver.h"
#include "support/order_files.h"
#include "support/screenshots.h"
#include "support/typing.h"

namespace bilvano {
namespace {

using testing::ArticleSpec;
using testing::ModalDriver;
using testing::screenshotPath;

// A company with two customers and three articles, the order form of `family` over it.
struct Company : testing::OrderFiles {
  Pictures pictures;
  std::unique_ptr<OrderForm> form;
  // The window is built on *form, so it is declared after it and destroyed before it. open() keeps
  // the same order by resetting the window before it replaces the form.
  std::unique_ptr<OrderFormWindow> window;
  // Collects the help topics the window asks for, so that a test can compare them after triggering
  // Help.
  QStringList help;

  // Huber has to be added first: the tests open orders for customer 0 and expect his address. The
  // article order counts as well, since the purchase test reads article record 0 and expects it to
  // be 1001.
  Company() {
    const std::int32_t huber = addCustomer("Huber", false, 1, 3);
    Record customer(layout::customer);
    RecordFile& customers = store.open(RecordFileId::Customers);
    // The whole record is read, four fields are changed and it is written back, so the values that
    // addCustomer() set stay as they are.
    customers.read(huber, customer.bytes());
    // Record text is held in CP1252, so text with umlauts goes through cp1252(). The postcode is
    // plain ASCII and needs no conversion.
    customer.setText("FIRMA", cp1252("Huber Bürobedarf GmbH"));
    customer.setText("STRASSE", cp1252("Lindenstraße 12"));
    customer.setText("PLZ", "80331");
    customer.setText("ORT", cp1252("München"));
    customers.write(huber, customer.bytes());
    addCustomer("Meier");
    // The prices are the basis of the sums checked below: 11.90, 4.80 and 129.00, less the
    // customer's 3 %.
    addArticle({"1001", "11.90", "", "", "6.20", "0", 0, "Ordner A4 breit"});
    addArticle({"1002", "4.80", "", "", "", "1", 0, "Kopierpapier 500 Blatt"});
    addArticle({"1003", "129.00", "", "", "", "0", 0, "Schreibtischlampe LED"});
  }

  // For a new order a test names the customer and leaves the record at -1. For a stored order it
  // passes customer -1 and the record number, as in open(OrderAction::Edit, -1, 0). It can be
  // called repeatedly on one Company; each call replaces the form and the window but keeps the
  // stored records.
  void open(OrderAction action, std::int32_t customer = 0, std::int64_t record = -1,
            std::vector<EmployeeChoice> employees = {}) {
    // The old window goes first, because the assignment to form below destroys the form it was
    // built on.
    window.reset();
    // The four callbacks at the end start out empty; the two questions the tests answer are then
    // set by name.
    OrderFormServices services{store, settings, desktop, clock, dir.text(), printPosition, {}, {}, {}, {}};
    services.askDeleteOrCancel = [] { return askDeleteOrCancel(cp1252("BILVANO")); };
    services.receipt = receiptQuestions();
    form = std::make_unique<OrderForm>(services, action, customer, record);
    // The form is started before the window is built on it, so the window opens on a form that
    // already has its order.
    form->start();
    OrderFormWindowHooks hooks;
    // Topics arrive in CP1252 and are converted, so that they compare equal to the QStringLiteral
    // texts in the tests.
    hooks.showHelp = [this](const std::string& topic) { help << QString::fromStdString(utf8FromCp1252(topic)); };
    window = std::make_unique<OrderFormWindow>(*form, settings, desktop, cp1252("Auftragseingabe"), pictures,
                                               std::move(employees), hooks);
    // Shown without blocking, so that the test can drive it; what it opens is modal.
    window->setModal(false);
    window->show();
    // Keyboard focus depends on the window being active, and one test checks hasFocus(). If
    // activation times out there is just a warning, and the test runs on.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the order form did not become active");
  }

  QLineEdit& input(const char* field) { return *window->input(field); }
  // The argument is UTF-8 like the source text, so umlauts may be typed directly.
  void type(const char* field, const char* text) { testing::typeInto(&input(field), QString::fromUtf8(text)); }
  // The caption is given in full with its mnemonic ampersand, as in "Po&steneingabe". A missing
  // button is reported with that caption, and no click is sent.
  void click(const char* caption) {
    QPushButton* button = window->button(QString::fromUtf8(caption));
    QVERIFY2(button, caption);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Enters the lines of order n through the entry window, as a user types them.
  void enterLines(std::int64_t n, std::initializer_list<std::pair<const char*, const char*>> lines,
                  const QString& screenshot = {}) {
    // Order n must already be stored. The callers see to that by clicking "Po&steneingabe" in the
    // order form, which writes the order.
    LineItemEntry entry = LineItemEntry::forOrder({store, settings, desktop, clock, dir.text(), {}}, n);
    LineItemEntryWindow entryWindow(entry, desktop, pictures, {});
    entryWindow.setModal(false);
    entryWindow.show();
    // Nothing is cleared between two lines: after a line is taken, the next article is typed
    // straight into the same fields.
    for (const auto& [article, quantity] : lines) {
      testing::typeInto(entryWindow.input("NUMMER"), QString::fromLatin1(article));
      testing::typeInto(entryWindow.input("ANZAHL"), QString::fromLatin1(quantity));
      QTest::mouseClick(entryWindow.button(QStringLiteral("Ü&bernehmen")), Qt::LeftButton);
    }
    // The picture is taken before Back, which closes the window.
    if (!screenshot.isEmpty()) entryWindow.grab().save(screenshotPath(screenshot));
    // First the window closes, then the entry is left. The tests that drive the entry window
    // themselves keep the same order before they open the order again.
    entryWindow.runCommand(lineitems::Back);
    entry.leave();
  }
};

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase() once before
// them. Each test sets up its own data, so none depends on what another has written.
class OrderWindowsTest : public QObject {
  Q_OBJECT

private slots:
  // The look is set before the first window is created, so the windows and their screenshots have
  // it from the start.
  void initTestCase() { applyDesktopLook(*qApp); }

  void theOrderFormShowsTheCustomerAndTakesWhatIsTyped() {
    Company company;
    // The number in front of each text is what gets stored for the employee: choosing Bernd Kraus
    // below leaves 1 in MITARBEITER, not the "2" at the start of his text.
    company.open(OrderAction::Entry, 0, -1, {{0, cp1252("1|Anna Berger|Vertrieb")}, {1, cp1252("2|Bernd Kraus|Außendienst")}});
    OrderFormWindow& window = *company.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Auftragseingabe [0. Datensatz]"));
    // Sales orders in these files start at 100. The delete test sees 101 for the following order,
    // even though order 100 is deleted by then; subscriptions start at 500.
    QCOMPARE(company.input("NUMMER").text(), QStringLiteral("100"));
    QCOMPARE(company.input("DATUM").text(), QStringLiteral("16.12.2026"));
    QCOMPARE(window.customerLine(1)->text(), QStringLiteral("Huber Bürobedarf GmbH"));
    QCOMPARE(window.customerLine(3)->text(), QStringLiteral("80331 München"));
    QCOMPARE(window.status()->text(), QStringLiteral("unbearbeitet"));
    // The schedule box exists for subscriptions and not for sales orders, so null is the expected
    // result here. The family test checks the opposite case, where the schedule is there and the
    // status label is missing.
    QVERIFY(!window.schedule());

    company.type("ZUSATZ", "B-4711");
    QTest::mouseClick(window.kindButton(1), Qt::LeftButton); // "s&chriftliche Bestellung"
    QCOMPARE(company.input("BESTELLART").text(), QStringLiteral("schriftliche Bestellung"));
    QVERIFY(window.kindButton(1)->isChecked());
    QTest::mouseClick(window.kindButton(5), Qt::LeftButton); // "per &Rechnung"
    QCOMPARE(company.input("VERSANDART").text(), QStringLiteral("per Rechnung"));
    company.type("BEMERKUNG1", "Lieferung bis Freitag, Tor 3");
    // One entry stands ahead of the employees in the box, so index 2 is the second of the two
    // passed to open().
    window.employees()->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the user.
    // The test emits it itself, or the form would not hear of the choice.
    emit window.employees()->activated(2);
    // An amount that is no number must stop the whole order. The checks below expect a message
    // naming the field, the focus back in it and no record in the order file.
    company.type("OFFEN", "abc");
    company.click("Ü&bernehmen");
    QVERIFY(company.desktop.shownUtf8().back().find("offener Betrag") != std::string::npos);
    QVERIFY(company.input("OFFEN").hasFocus()); // kept, marked, nothing written
    QCOMPARE(company.count(RecordFileId::OrderMain), 0);
    company.type("OFFEN", "0");
    window.grab().save(screenshotPath(QStringLiteral("order-form.png")));

    // The answer is queued before the click, because the question is asked while the click is
    // still being handled. Answer 2 closes the window instead of offering another order.
    company.desktop.answers = {2}; // message 32: no further order
    company.click("Ü&bernehmen");
    QVERIFY(!window.isVisible());
    const Record stored = company.storedOrder(0);
    QCOMPARE(stored.text("BEMERKUNG1"), std::string("Lieferung bis Freitag, Tor 3"));
    QCOMPARE(stored.text("VERSANDART"), std::string("per Rechnung"));
    // One order is spread over two records: remark and shipping are read from the main record, the
    // addition and the employee from the extension.
    QCOMPARE(company.storedExtension(0).text("ZUSATZ"), std::string("B-4711"));
    QCOMPARE(company.storedExtension(0).integer("MITARBEITER"), 1);
  }

  void theLineItemEntryTakesLinesAndTheFormShowsTheOpenAmount() {
    Company company;
    company.open(OrderAction::Entry, 0);
    // Nothing has been typed, yet the order is written before the entry starts, since its lines
    // need a stored order to belong to.
    company.click("Po&steneingabe");
    QVERIFY(!company.window->isVisible()); // closed for the entry, the order written
    QCOMPARE(company.count(RecordFileId::OrderMain), 1);

    LineItemEntry entry =
        LineItemEntry::forOrder({company.store, company.settings, company.desktop, company.clock, company.dir.text(), {}},
                                company.form->current());
    LineItemEntryWindow window(entry, company.desktop, company.pictures, {});
    window.setModal(false);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Posteneingabe [0. Datensatz]"));
    // The discount comes from the customer record and is preset for the lines; the test never
    // types it.
    QCOMPARE(window.input("RABATT")->text(), QStringLiteral("3")); // the customer's discount
    const std::pair<const char*, const char*> lines[] = {{"1001", "2"}, {"1002", "5"}, {"1003", "1"}};
    for (const auto& [article, quantity] : lines) {
      testing::typeInto(window.input("NUMMER"), QString::fromLatin1(article));
      testing::typeInto(window.input("ANZAHL"), QString::fromLatin1(quantity));
      QTest::mouseClick(window.button(QStringLiteral("Ü&bernehmen")), Qt::LeftButton);
    }
    QCOMPARE(window.lines()->topLevelItemCount(), 3);
    // The list counts from 0, so item 1 is the second line taken. Column 2 holds the description,
    // column 4 the price and column 6 the amount.
    QCOMPARE(window.lines()->topLevelItem(1)->text(2), QStringLiteral("Kopierpapier 500 Blatt"));
    QCOMPARE(window.lines()->topLevelItem(1)->text(6), QStringLiteral("23.28"));
    // 2 x 11.90 - 3 % = 23.09; 5 x 4.80 - 3 % = 23.28; 129.00 - 3 % = 125.13
    QCOMPARE(window.total()->text(), QStringLiteral("G-Preis=  171.50"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Posteneingabe [3. Datensatz]"));

    // A line picked in the list shows in the edit row; a typed price is taken as typed.
    QTreeWidgetItem* second = window.lines()->topLevelItem(1);
    // The list's rows are drawn on its viewport, and visualItemRect() gives viewport coordinates,
    // so the click has to go there and not to the tree widget itself.
    QTest::mouseClick(window.lines()->viewport(), Qt::LeftButton, {},
                      window.lines()->visualItemRect(second).center());
    QCOMPARE(window.input("NUMMER")->text(), QStringLiteral("1002"));
    QCOMPARE(window.input("BEZEICHNUNG1")->text(), QStringLiteral("Kopierpapier 500 Blatt"));
    // A decimal comma is accepted on input, while amounts are shown with a point. The new line
    // amount is 5 x 4.50 = 22.50, less 3 % = 21.825, shown as 21.83.
    testing::typeInto(window.input("PREIS"), QStringLiteral("4,50"));
    QTest::keyClick(window.input("PREIS"), Qt::Key_Return);
    QCOMPARE(window.lineAmount()->text(), QStringLiteral("21.83"));
    // A quantity that is no number is refused with a message quoting it. The line stays in the
    // edit row, so correcting the quantity alone is enough, and the typed price of 4.50 survives.
    testing::typeInto(window.input("ANZAHL"), QStringLiteral("viele"));
    QTest::mouseClick(window.button(QStringLiteral("Ü&bernehmen")), Qt::LeftButton);
    QVERIFY(company.desktop.shownUtf8().back().find("\"viele\"") != std::string::npos);
    testing::typeInto(window.input("ANZAHL"), QStringLiteral("5"));
    QTest::mouseClick(window.button(QStringLiteral("Ü&bernehmen")), Qt::LeftButton);
    QCOMPARE(window.lines()->topLevelItem(1)->text(4), QStringLiteral("4.50"));
    // Taking a changed line replaces it in the list and moves the edit row to the following one,
    // so the list selection has to move from item 1 to item 2.
    QCOMPARE(window.input("NUMMER")->text(), QStringLiteral("1003")); // on to the next line
    QVERIFY(window.lines()->currentItem() == window.lines()->topLevelItem(2));
    window.grab().save(screenshotPath(QStringLiteral("line-item-entry.png")));

    window.runCommand(lineitems::Back);
    QVERIFY(!window.isVisible());
    entry.leave();
    company.form->reload();
    company.open(OrderAction::Edit, -1, 0);
    // The open amount is rounded after adding up: 23.086 + 21.825 + 125.13 = 170.041 gives 170.04.
    // Adding the rounded line amounts would give 170.05, so the two ways must not be swapped.
    QCOMPARE(company.input("OFFEN").text(), QStringLiteral("170.04"));
    QCOMPARE(company.input("BEGLICHEN").text(), QStringLiteral("0.00"));
  }

  // Works on one stored order with one line. It is first cancelled, which keeps the record, and
  // then deleted, which frees it.
  void theDeleteAlertDeletesOrCancels() {
    Company company;
    company.open(OrderAction::Entry, 0);
    company.click("Po&steneingabe");
    company.enterLines(0, {{"1001", "1"}});
    company.open(OrderAction::Edit, -1, 0);

    // Declared outside the block, because the driver that fills it ends with the block and the
    // checks come afterwards.
    testing::SeenModal alert;
    {
      // The driver must exist before the click: the alert is modal, so the click does not return
      // until something inside has answered it.
      ModalDriver driver([&](QWidget& box) {
        // The picture comes first, since pressing the button closes the box.
        box.grab().save(screenshotPath(QStringLiteral("order-delete-alert.png")));
        // Captions are matched with their surrounding blanks, as the list of buttons below shows.
        testing::clickButton(QStringLiteral(" Stornieren "))(box);
      });
      QTest::mouseClick(company.window->findChild<PictureButton*>(QStringLiteral("Papie")), Qt::LeftButton);
      alert = driver.seen();
    }
    QVERIFY(alert.seen);
    QCOMPARE(alert.text, QStringLiteral("Aktuellen Auftrag löschen\noder stornieren ?"));
    QCOMPARE(alert.buttons, (QStringList{QStringLiteral(" Löschen "), QStringLiteral(" Stornieren "),
                                         QStringLiteral(" Abbruch ")}));
    // Cancelling leaves the order on screen with its new status, and the stored record carries the
    // same status.
    QCOMPARE(company.window->status()->text(), QStringLiteral("storniert"));
    QCOMPARE(company.storedOrder(0).integer("STATUS"), orderstatus::Cancelled);

    {
      // A new driver for the second alert, this time opened by the command instead of the picture
      // button. The order is already cancelled, which does not prevent deleting it.
      ModalDriver driver(testing::clickButton(QStringLiteral(" Löschen ")));
      company.window->runCommand(OrderFormWindow::Delete);
    }
    QVERIFY(company.storedOrder(0).isDeleted());
    // The order's line is released too: its article reference is set to -1.
    QCOMPARE(company.storedPosition(0).integer("ARTIKEL"), -1);
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Auftragseingabe [0. Datensatz]"));
    QCOMPARE(company.input("NUMMER").text(), QStringLiteral("101")); // a fresh order shows
  }

  void eachFamilyHasItsFormAndWhatIsNotBuiltStaysGreyed() {
    Company company;
    // Called without a record number, so the menu is checked with no stored order named.
    company.open(OrderAction::Edit);
    CommandMenuBar& menu = company.window->menu();
    QVERIFY(menu.action(orderform::Search)->isEnabled());
    QVERIFY(menu.action(orderform::Invoicing)->isEnabled());
    QVERIFY(!menu.action(orderform::Invoice)->isEnabled());      // printing comes later
    QVERIFY(menu.action(orderform::StatusEditor)->isEnabled());  // the sales orders' status editor
    QVERIFY(menu.action(orderform::Close)->isEnabled());
    QVERIFY(!company.window->findChild<PictureButton*>(QStringLiteral("Stat"))->isEnabled());
    menu.action(orderform::Help)->trigger();
    QCOMPARE(company.help, QStringList{QStringLiteral("Auftrags-Formular")});

    // The family is set in the store before open(), because form and window take their shape from
    // it when they are built.
    company.store.setOrderFamily(OrderFamily::Subscriptions);
    company.open(OrderAction::Entry, 1);
    QVERIFY(company.window->schedule());
    QVERIFY(!company.window->status());
    QVERIFY(!company.window->menu().action(orderform::StatusEditor)->isEnabled());
    // As with the employees, one entry comes before the real choices: index 5 gives schedule kind
    // 5 - 1 = 4. activated() again has to be emitted by hand.
    company.window->schedule()->setCurrentIndex(5);
    emit company.window->schedule()->activated(5);
    QCOMPARE(company.form->scheduleKind(), 4); // "Montags"
    QCOMPARE(company.input("NUMMER").text(), QStringLiteral("500"));
    company.window->grab().save(screenshotPath(QStringLiteral("order-form-subscription.png")));

    company.store.setOrderFamily(OrderFamily::Purchases);
    // For purchases the invoice entry keeps its command but is labelled as an order, and the
    // printing button is greyed like the sales invoice entry.
    company.open(OrderAction::Invoice, 1);
    QCOMPARE(company.window->menu().action(orderform::Invoice)->text(), QStringLiteral("&Bestellung"));
    QVERIFY(!company.window->button(QStringLiteral("Bestellung &drucken"))->isEnabled());
    QVERIFY(!company.window->menu().action(orderform::Take)->isEnabled());
    company.open(OrderAction::Entry, 1);
    company.window->grab().save(screenshotPath(QStringLiteral("order-form-purchase.png")));
  }

  // Closing a purchase asks first whether everything has arrived and, for a partial delivery, then
  // asks for the quantity of each line. The test answers both from a timer.
  void aPurchaseOrderIsReceivedThroughTheAlertAndTheInputBoxes() {
    Company company;
    RecordFile& articles = company.store.open(RecordFileId::Articles);
    Record article(layout::article);
    articles.read(0, article.bytes());
    // The unit is needed because the input box names it in its label, checked below as "[Stück]".
    article.setText("EINHEIT", cp1252("Stück"));
    articles.write(0, article.bytes());
    company.store.setOrderFamily(OrderFamily::Purchases);
    company.open(OrderAction::Entry, 1);
    company.click("Po&steneingabe");
    company.enterLines(0, {{"1001", "10"}});
    // Reopened with the Close action and the stored order, so that "A&bschließen" is enabled.
    company.open(OrderAction::Close, -1, 0);
    QVERIFY(company.window->button(QStringLiteral("A&bschließen"))->isEnabled());
    company.window->grab().save(screenshotPath(QStringLiteral("order-form-purchase-receipt.png")));

    // The alert, "&Teillieferung", then the input box of the one line: 3 received.
    QStringList seen;
    QTimer answer;
    // The click below blocks in the event loop of each dialog, and the timer goes on firing inside
    // it. One handler can therefore serve two different dialogs that follow each other.
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // Between the dialogs, or before one is on screen, there is nothing to answer; the next tick
      // 10 ms later tries again.
      if (!modal || !modal->isVisible()) return;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // A box that was already answered may still be up at a later tick. Skipping it keeps the
        // list at one entry per dialog.
        if (seen.contains(box->text())) return;
        seen << box->text();
        box->grab().save(screenshotPath(QStringLiteral("purchase-receipt-alert.png")));
        testing::clickButton(QStringLiteral("&Teillieferung"))(*box);
      } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
        // Title, label and preset value are joined into one string, so the "10" expected at its
        // end is the ordered quantity offered as the default.
        seen << input->windowTitle() + "|" + input->labelText() + "|" + input->textValue();
        input->grab().save(screenshotPath(QStringLiteral("purchase-receipt-quantity.png")));
        input->setTextValue(QStringLiteral("3"));
        input->accept();
      }
    });
    answer.start(10);
    company.click("A&bschließen");
    answer.stop();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0], QStringLiteral("  Bestellung erhalten (Buchen): haben Sie alle\n"
                                     "Waren geliefert bekommen nur eine Teillieferung ?"));
    QVERIFY2(seen[1].startsWith(QStringLiteral("Artikel:1001|Ordner A4 breit")), qPrintable(seen[1]));
    QVERIFY2(seen[1].endsWith(QStringLiteral("Anzahl in [Stück] ?:|10")), qPrintable(seen[1]));
    QCOMPARE(company.window->status()->text(), QStringLiteral("Bestellung erhalten"));
    // The order counts as closed although 3 of the 10 pieces were received.
    QCOMPARE(company.storedOrder(0).integer("STATUS"), orderstatus::Closed);
  }

  void theConversionDialogYieldsTheDayOffset() {
    // One run of the dialog: what the user does in it and the offset it must return. Without a
    // screenshot name no picture is saved.
    struct Case {
      ConversionTarget target;
      const char* screenshot;
      std::function<void(QWidget&)> act;
      int offset;
    };
    // Left untouched, the dialog gives 0 days for orders and 1 for purchases. A typed 5 comes back
    // as 5, and "&Abbruch" gives -1, which no accepted case here returns.
    const Case cases[] = {
        {ConversionTarget::Orders, "subscription-conversion-orders.png", testing::clickButton(QStringLiteral("&wandeln")), 0},
        {ConversionTarget::Purchases, "subscription-conversion-purchases.png",
         testing::clickButton(QStringLiteral("&wandeln")), 1},
        {ConversionTarget::Orders, nullptr,
         [](QWidget& dialog) {
           testing::typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("Tage")), QStringLiteral("5"));
           testing::clickButton(QStringLiteral("&wandeln"))(dialog);
         },
         5},
        {ConversionTarget::Purchases, nullptr, testing::clickButton(QStringLiteral("&Abbruch")), -1},
    };
    for (const Case& c : cases) {
      // Set up anew for each case and before the call, because runConversionDialog() returns once
      // the dialog has been answered.
      ModalDriver driver([&c](QWidget& dialog) {
        if (c.screenshot) dialog.grab().save(screenshotPath(QString::fromLatin1(c.screenshot)));
        c.act(dialog);
      });
      QCOMPARE(runConversionDialog(c.target, {}, nullptr), c.offset);
      // The caption is checked for the purchase case that is accepted; the cancelled one is judged
      // by its -1 alone.
      if (c.target == ConversionTarget::Purchases && c.offset >= 0)
        QCOMPARE(driver.seen().caption, QStringLiteral("Abo's in Bestellungen umwandeln"));
    }
  }

  // Runs the real menu command on an application with empty files. It opens two modal windows in
  // turn, first the customer form and then the order form, each answered by its own driver.
  void orderEntryOfTheMainMenuChoosesTheCustomerFirst() {
    testing::TempDir dir;
    testing::ScriptedDesktop desktop;
    FixedDateClock clock({16, 12, 2026});
    Application app(Directories{dir.text(), dir.text(), "", false}, desktop, clock);
    app.start();
    Pictures pictures;
    CommandTable table;
    addOrderCommands(table, app, pictures, nullptr);
    QVERIFY(table.find(command::OrderEnter));
    QVERIFY(table.find(command::OrderEdit));
    QVERIFY(table.find(command::PurchaseEdit));
    QVERIFY(!table.find(command::OrderList)); // comes with the order lists

    QString customerTitle, orderTitle, orderCustomer;
    // Kept outside the customer callback that creates it, so that this driver is still alive when
    // that callback has ended.
    std::unique_ptr<ModalDriver> orderDriver;
    ModalDriver customerDriver([&](QWidget& modal) {
      // The cast to a reference throws if another window comes up, so a wrong window cannot pass
      // unnoticed.
      auto& customerForm = dynamic_cast<CustomerFormWindow&>(modal);
      customerTitle = customerForm.windowTitle();
      testing::typeInto(customerForm.input("NAME"), QStringLiteral("Neumann"));
      // Has to be in place before "Au&ftrag" is clicked, since that click leads on to the modal
      // order form.
      orderDriver = std::make_unique<ModalDriver>([&](QWidget& order) {
        // Escape is sent on every way out of the callback, even when the cast below throws.
        // Otherwise the modal order form would stay open and the command would not return.
        const auto close = qScopeGuard([&order] { QTest::keyClick(&order, Qt::Key_Escape); });
        orderTitle = order.windowTitle();
        orderCustomer = dynamic_cast<OrderFormWindow&>(order).customerLine(1)->text();
      });
      QTest::mouseClick(customerForm.button(QStringLiteral("Au&ftrag")), Qt::LeftButton);
    });
    (*table.find(command::OrderEnter))();
    QCOMPARE(customerTitle, QStringLiteral("Kundenfestlegung für Auftrag [0. Datensatz]"));
    QCOMPARE(orderTitle, QStringLiteral("Auftragseingabe [0. Datensatz]"));
    // The name typed in the customer form shows up in the order's address, so the chosen customer
    // has been handed on.
    QCOMPARE(orderCustomer, QStringLiteral("Neumann"));
    QCOMPARE(app.records().open(RecordFileId::OrderMain).count(), 0); // left with Esc: nothing written
  }
};

} // namespace bilvano

// QTEST_MAIN supplies main() and the QApplication that qApp refers to in initTestCase(). The moc
// output is included after it because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(bilvano::OrderWindowsTest)
#include "order_windows_test.moc"
