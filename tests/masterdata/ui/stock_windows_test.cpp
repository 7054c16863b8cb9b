// The stock and employee windows driven as a user drives them: typing into the fields,
// clicking the buttons; each window is grabbed for a look.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/pictures.h"
#include "masterdata/employee_records.h"
#include "masterdata/stock_lists.h"
#include "masterdata/stock_records.h"
#include "masterdata/ui/employee_windows.h"
#include "masterdata/ui/stock_dialogs.h"
#include "masterdata/ui/stock_form_window.h"
#include "store/list_file.h"
#include "store/ui/list_window.h"
#include "support/modal_driver.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/stock_files.h"
#include "support/temp_dir.h"
#include "support/typing.h"

namespace bilvano {
namespace {

using testing::ModalDriver;
using testing::screenshotPath;
using testing::ScriptedDesktop;
using testing::StockFiles;
using testing::TempDir;

// The fixed day for the defaults and the clock, so nothing here depends on the day the tests run.
constexpr CalendarDate kToday{16, 12, 2026};

// A program directory with a supplier and a few stock articles.
struct Warehouse {
  // The order of these members matters, as they are initialised from top to bottom: the store
  // needs the directory and the desktop, and the stock files need the store.
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  RecordStore store{dir.text(), desktop};
  StockFiles files{store};
  Pictures pictures;

  // Lays out the records the tests refer to by number: customer 0 is the supplier, articles 0 to 2
  // are "1001" to "1003". Their quantities and flags are chosen so that the stock lists differ
  // from each other.
  Warehouse() {
    applyDefaults(settings, dir.text(), kToday);
    Record supplier(layout::customer);
    // The blanks come first, since they would wipe out texts set before them.
    supplier.fillWithBlanks();
    supplier.setText("NUMMER", "4711");
    supplier.setText("FIRMA", cp1252("Papier Müller GmbH"));
    supplier.setText("VORNAME", "Hans");
    supplier.setText("NAME", cp1252("Müller"));
    supplier.setText("STRASSE", cp1252("Industriestraße 12"));
    supplier.setText("PLZ", "50667");
    supplier.setText("ORT", cp1252("Köln"));
    supplier.setText("TELEFAX", "0221 998877");
    // Written as customer 0, the number that article "1001" names as its supplier below.
    store.open(RecordFileId::Customers).write(0, supplier.bytes());
    // 3 on hand is below the minimum of 10, but the article is already marked as ordered. "1002"
    // with 40 against 10 has enough, and "1003" with 0 against 5 is short, orders automatically
    // and is not yet ordered.
    files.addArticle("1001", {.onHand = 3, .minimum = 10, .flags = stockflag::AutomaticOrdering | stockflag::Ordered,
                              .supplier = 0});
    files.addArticle("1002", {.onHand = 40, .minimum = 10});
    files.addArticle("1003", {.onHand = 0, .minimum = 5, .flags = stockflag::AutomaticOrdering});
    // The record is read back, changed and written again, so the fields that addArticle() filled
    // are kept. The stock record below is handled the same way.
    Record article = files.article(0);
    article.setText("BEZEICHNUNG1", cp1252("Kopierpapier A4, 80 g/m²"));
    article.setText("BEZEICHNUNG2", cp1252("500 Blatt je Paket"));
    store.open(RecordFileId::Articles).write(0, article.bytes());
    Record stock = files.stock(0);
    stock.setText("ORT1", "Halle 2, Regal 14");
    stock.setText("BESTELLNUMMER", "KP-80-500");
    stock.setText("BESTELLMENGE", "50");
    stock.setText("LIEFERDATUM", "01.12.2026");
    store.open(RecordFileId::Stock).write(0, stock.bytes());
  }

  // Builds the list file and opens the list window on it, with a driver that takes a screenshot
  // and presses Return. Nothing moves the selection before that, so the result is the record of
  // the row the window starts on; an empty optional would mean that nothing was picked.
  std::optional<std::int64_t> showList(StockList list, const QString& screenshot) {
    buildStockList(store, list, dir.text());
    // Set up before openListWindow(), which does not return until the driver's Return has closed
    // the window.
    ModalDriver driver([&](QWidget& window) {
      // An inactive window gives a warning and no failure, since the key press below is sent to
      // the window itself.
      if (!QTest::qWaitForWindowActive(&window)) qWarning("the list window is not active");
      window.resize(1800, 260); // wide enough to show the article beside its stock
      window.grab().save(screenshotPath(screenshot));
      QTest::keyClick(&window, Qt::Key_Return);
    });
    return openListWindow(store, settings, ListKind::Stock, dir / "ArtList.TMP", {}, nullptr);
  }
};

} // namespace

// Each test builds the files, settings and hooks it needs, so none relies on what another left
// behind. Form windows are shown non-modally and driven step by step; the modal dialogs and lists
// are handled by a ModalDriver, whose callback runs while the call under test is still waiting.
class StockWindowsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  // Follows article 0 through one session: a refused and an accepted quantity, the choice of a
  // supplier, then the step to the next article. The checks build on each other, so their order
  // cannot be changed freely.
  void theStockFormTakesTypedQuantitiesAndChoosesTheSupplier() {
    Warehouse house;
    StockForm form({house.store, house.settings, house.desktop, house.clock, house.dir.text(), {}}, StockFormMode::Edit);
    form.start(0);
    int supplierChoices = 0;
    StockFormWindowHooks hooks;
    // Stands in for the supplier list: it counts its calls and picks customer 0, which the article
    // already has.
    hooks.chooseSupplier = [&]() -> std::optional<std::int64_t> {
      ++supplierChoices;
      return 0;
    };
    StockFormWindow window(form, house.desktop, cp1252("Lagerbearbeiten"), house.pictures, hooks);
    // Without a modal loop show() returns at once, and the test can go on to type and click by
    // itself.
    window.setModal(false);
    window.show();
    // Typing and focus need an active window, so the test waits for it before the first key.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Lagerbearbeiten [0. Datensatz]"));
    QCOMPARE(window.input("BESTAND")->text(), QStringLiteral("3"));
    QVERIFY(window.checkBox(stockflag::Ordered)->isChecked());
    QVERIFY(window.supplierText().contains(QStringLiteral("Papier Müller GmbH")));
    QVERIFY(window.articleText().contains(QStringLiteral("Kopierpapier A4")));
    window.grab().save(screenshotPath(QStringLiteral("stock-form.png")));

    testing::typeInto(window.input("BESTAND"), QStringLiteral("abc"));
    QTest::keyClick(window.input("BESTAND"), Qt::Key_Return);
    QCOMPARE(window.input("BESTAND")->text(), QStringLiteral("3")); // refused, with a beep
    QCOMPARE(house.desktop.beeps, 1);
    // A decimal comma is accepted, and Return rewrites the field with a point: "53,5" becomes
    // "53.5". The refused "abc" before it had brought back the stored 3.
    testing::typeInto(window.input("BESTAND"), QStringLiteral("53,5"));
    QTest::keyClick(window.input("BESTAND"), Qt::Key_Return);
    QCOMPARE(window.input("BESTAND")->text(), QStringLiteral("53.5"));
    QVERIFY(!window.checkBox(stockflag::Ordered)->isChecked()); // the goods have arrived
    // Return in the quantity field has not moved the focus to this button, so it is the click that
    // brings it into play.
    QVERIFY(!window.button(QStringLiteral("&Lieferant"))->hasFocus());
    QTest::mouseClick(window.button(QStringLiteral("&Lieferant")), Qt::LeftButton);
    QCOMPARE(supplierChoices, 1);
    QCOMPARE(house.files.onHand(0), 53.5); // choosing the supplier saved the record
    // The record started with both flags. The ordered mark is gone from the file as well, while
    // automatic ordering is kept.
    QCOMPARE(house.files.stock(0).integer("LAGERFLAGS"), stockflag::AutomaticOrdering);

    // Besides taking over the entries, this button moves on to the next record, here article
    // "1002", which was stored without a supplier.
    QTest::mouseClick(window.button(QStringLiteral("Übernehmen")), Qt::LeftButton);
    QCOMPARE(window.windowTitle(), QStringLiteral("Lagerbearbeiten [1. Datensatz]"));
    QCOMPARE(window.supplierText(), QStringLiteral("Noch kein Lieferant für diesen Artikel definiert!"));
    // Copy, delete and the single purchase order belong elsewhere and stay greyed.
    QVERIFY(!window.menu().action(articleform::Copy)->isEnabled());
    QVERIFY(!window.menu().action(articleform::Delete)->isEnabled());
    // Search is still available, which shows that the two entries above are greyed one by one and
    // not with the whole menu.
    QVERIFY(window.menu().action(articleform::Search)->isEnabled());
    window.close();
  }

  // Runs the four lists over the same three articles. Return picks the starting row, so the
  // returned number also tells which record heads each list.
  void eachStockListShowsItsRecordsAndPicksOne() {
    Warehouse house;
    QCOMPARE(house.showList(StockList::Minimum, QStringLiteral("stock-minimum-list.png")), std::optional<std::int64_t>(0));
    // Record 0 (3 of 10) and record 2 (0 of 5) are below their minimum, record 1 (40 of 10) is
    // not. The file has to be read here, before the next showList() builds another list.
    QCOMPARE(readListFile(house.dir / "ArtList.TMP").records, (std::vector<std::int64_t>{0, 2}));
    QCOMPARE(house.showList(StockList::Inventory, QStringLiteral("stock-inventory-list.png")), std::optional<std::int64_t>(0));
    // Record 0 is short too, but carries the ordered mark, so the proposal begins with record 2.
    QCOMPARE(house.showList(StockList::Reorder, QStringLiteral("stock-reorder-proposal.png")), std::optional<std::int64_t>(2));
    QCOMPARE(house.showList(StockList::All, QStringLiteral("stock-list.png")), std::optional<std::int64_t>(0));
  }

  // Opens the dialog twice, first without a createOrders hook and then with one, because that hook
  // decides whether "&Bestellungen" can be used.
  void purchasingShowsTheProposalAndOrdersOnceClosed() {
    int proposals = 0;
    PurchasingDialogHooks hooks;
    hooks.showProposal = [&] { ++proposals; };
    QStringList help;
    hooks.showHelp = [&](const std::string& topic) { help << QString::fromStdString(topic); };
    // Clicks the list and help buttons, which leave the dialog open, and remembers the order
    // button for the check after the loop. Escape ends the dialog, without which
    // runPurchasingDialog() would not return.
    ModalDriver driver([&](QWidget& dialog) {
      dialog.grab().save(screenshotPath(QStringLiteral("stock-purchasing.png")));
      QPushButton* orders = nullptr;
      for (auto* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("&Bestellungen")) orders = button;
        if (button->text() == QStringLiteral("&Liste zeigen") || button->text() == QStringLiteral("&Hilfe"))
          QTest::mouseClick(button, Qt::LeftButton);
      }
      // No createOrders hook is set yet, so the button is there but disabled.
      QVERIFY(orders && !orders->isEnabled());
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    runPurchasingDialog(hooks, nullptr);
    // Makes sure the dialog did appear; otherwise the checks inside the callback would have been
    // skipped unnoticed.
    QVERIFY(driver.seen().seen);
    QCOMPARE(driver.seen().caption, QStringLiteral("Bestellwesen"));
    QCOMPARE(proposals, 1);
    QCOMPARE(help, QStringList{QStringLiteral("Bestellwesen")});

    // With the purchase orders, "&Bestellungen" closes the dialog and then orders.
    bool openWhileOrdering = true;
    int orders = 0;
    hooks.createOrders = [&] {
      ++orders;
      // No modal widget may be active by the time the orders are made. The flag starts as true, so
      // a hook that is not called cannot pass for a closed dialog.
      openWhileOrdering = QApplication::activeModalWidget() != nullptr;
    };
    ModalDriver ordering(testing::clickButton(QStringLiteral("&Bestellungen")));
    runPurchasingDialog(hooks, nullptr);
    QCOMPARE(orders, 1);
    QVERIFY(!openWhileOrdering);
  }

  // The dialog answers with an optional mode: "&OK" returns the marked one, "&Abbruch" an empty
  // optional, so a caller can tell cancelling from confirming the current mode.
  void stockKeepingOpensOnTheCurrentModeAndTakesTheChosenOne() {
    ModalDriver driver([&](QWidget& dialog) {
      dialog.grab().save(screenshotPath(QStringLiteral("stock-keeping.png")));
      const auto radios = dialog.findChildren<QRadioButton*>();
      QCOMPARE(radios.size(), 3);
      for (auto* radio : radios) {
        // Each button is compared before it may be clicked. The click on "Lagerbuchungen
        // abschalten" moves the mark, so this button has to come after "Vor jedem Abbuchen fragen"
        // among the children, or the comparison there would fail.
        QCOMPARE(radio->isChecked(), radio->text() == QStringLiteral("Vor jedem Abbuchen fragen"));
        if (radio->text() == QStringLiteral("Lagerbuchungen abschalten")) QTest::mouseClick(radio, Qt::LeftButton);
      }
      // clickButton() returns a callback of the kind a ModalDriver takes; here it is called
      // directly on the open dialog.
      testing::clickButton(QStringLiteral("&OK"))(dialog);
    });
    QCOMPARE(runStockKeepingDialog(StockMode::AskFirst, {}, nullptr), std::optional<StockMode>(StockMode::Off));
    ModalDriver cancelling(testing::clickButton(QStringLiteral("&Abbruch")));
    QCOMPARE(runStockKeepingDialog(StockMode::AskFirst, {}, nullptr), std::optional<StockMode>());
  }

  // Takes the employee list through adding, editing and deleting. The management window reaches
  // the file by way of the hooks, so the test checks both the rows it shows and the records behind
  // them.
  void employeesAreAddedEditedAndDeleted() {
    TempDir dir;
    ScriptedDesktop desktop;
    Settings settings;
    applyDefaults(settings, dir.text(), kToday);
    // This unit turns up in the caption of the commission button checked below, "Provision => Stk
    // pro Auftrag".
    settings.forms[slot::DefaultUnit] = "Stk";
    RecordStore store(dir.text(), desktop);
    RecordFile& file = store.open(RecordFileId::Employees);
    for (const char* name : {"Becker", "Schneider"}) {
      // The count grows with each write, so it serves as the next free record and, plus one, as
      // the number: "Becker" is record 0 with number 1, "Schneider" record 1 with number 2.
      Record employee = newBlankEmployee(file.count());
      employee.setInteger("PERSONALNR", static_cast<std::int32_t>(file.count() + 1));
      employee.setText("NUMMER", std::to_string(file.count() + 1));
      employee.setText("NAME1", name);
      employee.setText("NAME2", "Anna");
      employee.setText("STRASSE", "Hauptstr. 5");
      employee.setText("PLZ", "10115");
      employee.setText("ORT", "Berlin");
      file.write(file.count(), employee.bytes());
    }

    EmployeeManagementHooks hooks;
    hooks.listEmployees = [&] { return employeeList(file); };
    hooks.deleteEmployee = [&](std::int64_t record) { freeEmployeeSlot(file, record); };
    // Runs inside the click on "&Neu" further down. It fills in the form for the new employee and
    // accepts it, so the management window finds the finished record when the hook returns.
    hooks.editEmployee = [&](std::int64_t record) {
      EmployeeForm form({store, settings, desktop}, record);
      EmployeeFormWindow window(form, desktop, {});
      window.setModal(false);
      window.show();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      // Two employees are stored, so the new one is offered number 3.
      QCOMPARE(window.input("NUMMER")->text(), QStringLiteral("3"));
      QCOMPARE(window.perOrder()->text(), QStringLiteral("Provision => Stk pro Auftrag"));
      QVERIFY(window.perArticle()->isChecked());
      testing::typeInto(window.input("NUMMER"), QStringLiteral("-1"));
      QTest::keyClick(window.input("NUMMER"), Qt::Key_Return);
      QCOMPARE(window.input("NUMMER")->text(), QStringLiteral("3")); // refused, the old number kept
      testing::typeInto(window.input("NAME1"), QStringLiteral("Weiß"));
      // The rate is rewritten with a point and two decimals: "7,5" becomes "7.50".
      testing::typeInto(window.input("PROVISIONSSATZ"), QStringLiteral("7,5"));
      QTest::keyClick(window.input("PROVISIONSSATZ"), Qt::Key_Return);
      QCOMPARE(window.input("PROVISIONSSATZ")->text(), QStringLiteral("7.50"));
      // Changes the commission from per article, which is preset, to per order; the flag read from
      // the file at the end comes from this click.
      QTest::mouseClick(window.perOrder(), Qt::LeftButton);
      window.grab().save(screenshotPath(QStringLiteral("employee-form.png")));
      // The caption is looked up with its surrounding blanks and the "&" inside the word.
      QTest::mouseClick(window.button(QStringLiteral(" Ü&bernehmen ")), Qt::LeftButton);
      QVERIFY(!window.isVisible());
    };
    EmployeeManagementWindow window(desktop, hooks);
    window.setModal(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.list()->count(), 2);
    // A row joins its fields with "|", except that postcode and town share the last one with a
    // blank between them.
    QCOMPARE(window.list()->item(0)->text(), QStringLiteral("1|Becker|Anna|Hauptstr. 5|10115 Berlin"));
    QVERIFY(!window.button(QStringLiteral("&Provisionsliste"))->isEnabled());

    QTest::mouseClick(window.button(QStringLiteral("&Neu")), Qt::LeftButton);
    // The single beep belongs to the refused "-1" in the hook.
    QCOMPARE(desktop.beeps, 1);
    QCOMPARE(window.list()->count(), 3);
    // Fields left empty keep their separators, and the last one shrinks to the blank between
    // postcode and town.
    QCOMPARE(window.list()->item(2)->text(), QStringLiteral("3|Weiß||| "));
    window.grab().save(screenshotPath(QStringLiteral("employee-management.png")));
    // Reads record 2 from the file, so the check covers what was stored and not just what the
    // window shows.
    Record added(layout::employee);
    file.read(2, added.bytes());
    QCOMPARE(added.integer("MITARBEITERFLAGS"), 1);

    window.list()->setCurrentRow(0);
    // The answer must be waiting before the click, since the question, message 36, is asked while
    // the click is handled. This one lets the deletion go ahead.
    desktop.answers = {1};
    QTest::mouseClick(window.button(QStringLiteral("&Löschen")), Qt::LeftButton);
    QCOMPARE(desktop.shown.back().text, messageText(36));
    QCOMPARE(window.list()->count(), 2);
    // The selection passes to "Schneider", now in row 0 but still record 1: rows move up after a
    // deletion, record numbers do not.
    QCOMPARE(window.selectedRecord(), 1);
    QCOMPARE(file.count(), 3); // the slot stays, free
    window.close();
  }
};

} // namespace bilvano

// Provides main() with a QApplication, which the widgets need. The .moc file below is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(bilvano::StockWindowsTest)
#include "stock_windows_test.moc"
