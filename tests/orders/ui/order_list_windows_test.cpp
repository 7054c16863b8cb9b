// The order list window in its three display modes with "&Drucken...", the order sort
// dialog and the data maintenance dialog, driven as the user drives them.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <optional>

#include "base/cp1252.h"
#include "config/settings.h"
#include "core/ui/bilvano_app.h"
#include "orders/order_status.h"
#include "orders/ui/order_maintenance_dialog.h"
#include "platform/qt/qt_text.h"
#include "store/list_file.h"
#include "store/list_view.h"
#include "store/ui/list_window.h"
#include "store/ui/sort_dialog.h"
#include "support/modal_driver.h"
#include "support/record_builders.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ModalDriver;
using testing::screenshotPath;
using testing::TempDir;

// Compares the full text including the "&" of the shortcut, so a moved shortcut letter makes the
// search fail. Gives null if no action matches.
QAction* entry(QWidget& window, const QString& text) {
  for (QAction* action : window.findChildren<QAction*>())
    if (action->text() == text) return action;
  return nullptr;
}

QAbstractButton* button(QWidget& dialog, const QString& caption) {
  for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}

// The windows are modal: the call that opens one returns only after it is closed. Each test
// therefore sets up a ModalDriver beforehand, whose function operates the window while the call is
// waiting. Results are noted in local variables and checked afterwards, because QVERIFY and
// QCOMPARE leave only the function they stand in, which inside the driver would be the lambda.
class OrderListWindowsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<testing::ScriptedDesktop> desktop_;
  std::unique_ptr<RecordStore> store_;
  Settings settings_;

private slots:
  void initTestCase() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(application);
    applyDesktopLook(*application);
  }

  // Runs before each test and builds a fresh store. settings_ is not renewed here, so a display
  // mode chosen in one test carries over to the next.
  void init() {
    dir_ = std::make_unique<TempDir>();
    desktop_ = std::make_unique<testing::ScriptedDesktop>();
    store_ = std::make_unique<RecordStore>(dir_->text(), *desktop_);
    const char* names[] = {"Müller", "Schreinerei Wagner", "Becker"};
    for (int c = 0; c < 3; ++c) {
      Record customer = testing::customerNamed(cp1252(names[c]));
      customer.setText("ORT", cp1252(c == 1 ? "Köln" : "Bonn"));
      testing::append(*store_, RecordFileId::Customers, customer);
    }
    const std::uint16_t states[] = {0, orderstatus::InvoicePrinted, orderstatus::InvoicePrinted | orderstatus::Closed,
                                    orderstatus::Cancelled};
    // Customers repeat every three orders and states every four, so the combinations vary. Order
    // 5, for example, gets number 25006, customer 2, the state InvoicePrinted and 519.99 open.
    for (int n = 0; n < 8; ++n) {
      const auto order = testing::appendOrder(*store_, n % 3, std::to_string(25001 + n), {{-1, 1, 0}});
      Record record(layout::order);
      store_->open(RecordFileId::OrderMain).read(order, record.bytes());
      record.setInteger("STATUS", states[n % 4]);
      record.setNumber("OFFEN", 100.0 * n + 19.99);
      record.setText("BESTELLART", cp1252("telefonische Bestellung"));
      record.setText("VERSANDART", cp1252("per Rechnung"));
      store_->open(RecordFileId::OrderMain).write(order, record.bytes());
    }
    Record gone(layout::order);
    // The deleted order stays in the file under its number, so the list has to show a line for it.
    store_->open(RecordFileId::OrderMain).read(5, gone.bytes());
    gone.markDeleted();
    store_->open(RecordFileId::OrderMain).write(5, gone.bytes());
  }

  // The store must release its files first, because the next init() replaces dir_ before it
  // creates a new store.
  void cleanup() {
    store_->closeAll();
    store_.reset();
  }

  void theOrderListShowsItsLinesInEveryModeAndPrints() {
    ListWindowHooks hooks;
    hooks.statusNames = statusName;
    int printed = 0;
    std::int64_t printedLines = 0;
    // Stands in for the real printing and records how often it was called and how many lines the
    // view handed over.
    hooks.print = [&](const ListView& view, QWidget*) {
      ++printed;
      printedLines = view.count();
    };
    QString title;
    bool printEnabled = false;
    ModalDriver driver([&](QWidget& window) {
      if (!QTest::qWaitForWindowActive(&window)) qWarning("the list window is not active");
      window.resize(1100, 330);
      // Moves from the first line to the second; the title checked below shows that position as
      // "[2 Auftrag]".
      QTest::keyClick(&window, Qt::Key_Down);
      title = window.windowTitle();
      window.grab().save(screenshotPath(QStringLiteral("order_list_fixed.png")));
      entry(window, QString::fromUtf8("&komprimiert"))->trigger();
      window.grab().save(screenshotPath(QStringLiteral("order_list_compressed.png")));
      // The last mode chosen is the one that remains in the settings when the window closes, and
      // it is checked there as 2.
      entry(window, QString::fromUtf8("&echte Länge"))->trigger();
      window.grab().save(screenshotPath(QStringLiteral("order_list_true_length.png")));
      QAction* print = entry(window, QString::fromUtf8("&Drucken..."));
      printEnabled = print && print->isEnabled();
      if (print) print->trigger();
      // Closes the window. Without it, openListWindow() would not return and the test would hang.
      QTest::keyClick(&window, Qt::Key_Escape);
    });
    // An empty list file: every record, the deleted one as "**gelöscht**".
    openListWindow(*store_, settings_, ListKind::Orders, *dir_ / "AufList.TMP", hooks, nullptr);
    QCOMPARE(title, QStringLiteral("Auftragsliste [2 Auftrag]"));
    QVERIFY(printEnabled);
    QCOMPARE(printed, 1);
    // All eight lines are printed, including the one of the deleted order.
    QCOMPARE(printedLines, std::int64_t{8});
    QCOMPARE(settings_.bytes[settingsbyte::ListDisplayMode], std::uint8_t{2});
  }

  void theMaintenanceDialogGivesTheBoxesChecked() {
    std::vector<std::string> topics;
    ModalDriver driver([&](QWidget& dialog) {
      if (!QTest::qWaitForWindowActive(&dialog)) qWarning("the dialog is not active");
      dialog.grab().save(screenshotPath(QStringLiteral("order_maintenance_dialog.png")));
      button(dialog, QString::fromUtf8("&Hilfe"))->click();
      // Each click flips a box from its initial state: this one starts checked and ends up off,
      // while the quotation box starts unchecked and ends up on.
      button(dialog, QString::fromUtf8("Sa&mmelrechnung erstellt"))->click();
      button(dialog, QString::fromUtf8("An&gebot erstellt"))->click();
      QTest::keyClick(&dialog, Qt::Key_Return); // "&Löschen" has the focus
    });
    const auto choice = runMaintenanceDialog(
        "Auftragsdatenpflege", [&](const std::string& topic) { topics.push_back(topic); }, nullptr);
    QVERIFY(choice);
    // The boxes for empty and cancelled orders were not touched, so they show the initial choice
    // of the dialog.
    QVERIFY(choice->empty && choice->cancelled && !choice->collective && choice->quotation);
    QCOMPARE(topics, std::vector<std::string>{"Auftragsdatenpflege"});
  }

  void theOrderSortDialogOffersTheOrderKeys() {
    std::vector<std::string> topics;
    SortDialogHooks hooks;
    hooks.showHelp = [&](const std::string& topic) { topics.push_back(topic); };
    ModalDriver driver([&](QWidget& dialog) {
      if (!QTest::qWaitForWindowActive(&dialog)) qWarning("the dialog is not active");
      dialog.grab().save(screenshotPath(QStringLiteral("order_sort_dialog.png")));
      button(dialog, QString::fromUtf8("&Hilfe"))->click();
      // The button chosen here determines the name of the key field in the result, BESTELLDATUM.
      button(dialog, QString::fromUtf8("Bestelldat&um"))->click();
      button(dialog, QString::fromUtf8("nach &Zahlen"))->click();
      button(dialog, QString::fromUtf8("&Sortieren"))->click();
    });
    const auto request = runSortDialog(SortDialogKind::OtherOrders, hooks, nullptr);
    QVERIFY(request);
    QCOMPARE(request->keyField, std::string("BESTELLDATUM"));
    QVERIFY(request->byNumbers);
    // The help topic follows from the kind of dialog: OtherOrders asks for the page on sorting
    // purchase orders.
    QCOMPARE(topics, std::vector<std::string>{"Bestellungen sortieren"});
  }
};

} // namespace
} // namespace bilvano

// Supplies main() with the QApplication that initTestCase() looks for. The .moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(bilvano::OrderListWindowsTest)
#include "order_list_windows_test.moc"
