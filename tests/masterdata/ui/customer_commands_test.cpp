// The customer commands as the main menu runs them: the list window over the customers,
// the form opened on the customer picked there, and a search that offers its hits in the
// list window.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "base/cp1252.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/picture_button.h"
#include "core/ui/pictures.h"
#include "masterdata/customer_form.h"
#include "masterdata/ui/customer_commands.h"
#include "masterdata/ui/customer_form_window.h"
#include "store/list_file.h"
#include "support/modal_driver.h"
#include "support/record_builders.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"
#include "support/typing.h"

namespace bilvano {

using testing::ModalDriver;
using testing::TempDir;

// Runs the commands through the command table, with a whole Application behind them. The members
// are shared by the tests and built anew by init() before each one.
class CustomerCommandsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  // The application is constructed on the desktop and the clock, so both have to outlive it.
  std::unique_ptr<testing::ScriptedDesktop> desktop_;
  std::unique_ptr<FixedDateClock> clock_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<Pictures> pictures_;
  // Its customer commands are tied to the current application and pictures, so it must be filled
  // again whenever those are replaced.
  CommandTable table_;

  // Stores one customer per name through a form without a window. In a fresh directory the record
  // number is the position in the list, starting at 0.
  void addCustomers(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      CustomerForm form({app_->records(), app_->settings(), *desktop_, *clock_, dir_->text(), {}},
                        CustomerFormMode::Edit);
      form.start();
      form.customer().setText("NAME", cp1252(name));
      QVERIFY(form.save());
    }
  }

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  // Qt Test calls this before each test. The order follows the dependencies: directory, desktop
  // and clock first, then the application on top of them, then the commands that use it.
  void init() {
    dir_ = std::make_unique<TempDir>();
    desktop_ = std::make_unique<testing::ScriptedDesktop>();
    clock_ = std::make_unique<FixedDateClock>(CalendarDate{16, 12, 2026});
    app_ = std::make_unique<Application>(Directories{dir_->text(), dir_->text(), "", false}, *desktop_, *clock_);
    app_->start();
    pictures_ = std::make_unique<Pictures>();
    // Throws away the commands of the previous test, which were tied to an application that no
    // longer exists.
    table_ = CommandTable();
    addCustomerCommands(table_, *app_, *pictures_, nullptr);
  }
  void cleanup() {
    // The application goes first, so that it is no longer working in the directory when that is
    // removed.
    app_.reset();
    dir_.reset();
  }

  // The list leaves out deleted customers; the one picked opens in the form for editing.
  void aCustomerPickedInTheListOpensInTheForm() {
    // These become records 0, 1 and 2. Berg, record 1, is then marked as deleted directly in the
    // file, without going through a form.
    addCustomers({"Adam", "Berg", "Conrad"});
    Record deleted(layout::customer);
    RecordFile& customers = app_->records().open(RecordFileId::Customers);
    customers.read(1, deleted.bytes());
    deleted.markDeleted();
    customers.write(1, deleted.bytes());

    QString formTitle, formName;
    // Declared outside the list callback so that it is still alive when the form opens as a result
    // of the pick.
    std::unique_ptr<ModalDriver> formDriver;
    ModalDriver listDriver([&](QWidget& list) {
      // The number in the title is the selected row, counted from 1. End moves to row 2, the last
      // one, because the deleted customer has no row.
      QCOMPARE(list.windowTitle(), QStringLiteral("Kundenliste [1 Kunde]"));
      QTest::keyClick(&list, Qt::Key_End);
      QCOMPARE(list.windowTitle(), QStringLiteral("Kundenliste [2 Kunde]"));
      // Set up before Return is pressed, since that key makes the pick which opens the form.
      formDriver = std::make_unique<ModalDriver>([&](QWidget& form) {
        const auto close = qScopeGuard([&form] { QTest::keyClick(&form, Qt::Key_Escape); });
        // Title and name are copied out here because the form is gone by the time the command
        // returns and they are compared.
        formTitle = form.windowTitle();
        formName = dynamic_cast<CustomerFormWindow&>(form).input("NAME")->text();
      });
      QTest::keyClick(&list, Qt::Key_Return);
    });
    (*table_.find(command::CustomerList))();

    QCOMPARE(formTitle, QStringLiteral("Kundenbearbeitung [2. Datensatz]"));
    QCOMPARE(formName, QStringLiteral("Conrad"));
    const ListFileContent listed =
        readListFile(listFilePath(app_->directories().temporary, listfile::Customers));
    // The list file holds record numbers in row order: row 1 is record 0 and row 2 is record 2,
    // which is how the second row leads to Conrad.
    QCOMPARE(listed.records, (std::vector<std::int64_t>{0, 2}));
  }

  // Several hits of a search are offered in the list window; the form moves to the pick.
  void aSearchWithSeveralHitsOffersTheList() {
    // Records 0 and 2 match "müller" and record 1 does not, so the search must ignore case for the
    // umlaut as well.
    addCustomers({"Müller", "Schmidt", "MÜLLER"});
    QString listTitle, formTitle;
    std::unique_ptr<ModalDriver> listDriver;
    ModalDriver formDriver([&](QWidget& modal) {
      auto& form = dynamic_cast<CustomerFormWindow&>(modal);
      const auto close = qScopeGuard([&form] { QTest::keyClick(&form, Qt::Key_Escape); });
      // The number alone decides a search when it is given: the new record's is cleared.
      testing::typeInto(form.input("NUMMER"), QString());
      // del() removes the selected text, which empties the field after nothing was typed into it.
      form.input("NUMMER")->del();
      testing::typeInto(form.input("NAME"), QStringLiteral("müller"));
      listDriver = std::make_unique<ModalDriver>([&](QWidget& list) {
        listTitle = list.windowTitle();
        QTest::keyClick(&list, Qt::Key_Down);
        QTest::keyClick(&list, Qt::Key_Return);
      });
      // The click returns after the list has been closed, so the title read next already belongs
      // to the picked record.
      QTest::mouseClick(form.findChild<PictureButton*>(QStringLiteral("Such")), Qt::LeftButton);
      formTitle = form.windowTitle();
    });
    (*table_.find(command::CustomerForm))();

    QCOMPARE(listTitle, QStringLiteral("Kundenliste [1 Kunde]"));
    // Down goes from row 1 to row 2 of the hits, and that row stands for record 2.
    QCOMPARE(formTitle, QStringLiteral("Kundenbearbeitung [2. Datensatz]"));
    QCOMPARE(readListFile(listFilePath(app_->directories().temporary, listfile::Customers)).records,
             (std::vector<std::int64_t>{0, 2}));
  }

  // The orders button lists the orders of the customer shown; the list file is gone after.
  void theOrdersButtonListsTheCustomersOrders() {
    addCustomers({"Adam", "Berg"});
    // Two orders for Berg (record 1, number 26002) with one for Adam (record 0, number 26001)
    // between them, so the list has to choose by customer and not just take neighbouring records.
    for (const int customer : {1, 0, 1})
      testing::appendOrder(app_->records(), customer, std::to_string(26001 + customer), {{-1, 1, 0}});
    // Closes the files used for the setup, so the command opens them itself.
    app_->records().closeAll();
    QString listTitle;
    bool enabled = false;
    std::int64_t listed = 0;
    std::unique_ptr<ModalDriver> listDriver;
    ModalDriver formDriver([&](QWidget& modal) {
      auto& form = dynamic_cast<CustomerFormWindow&>(modal);
      const auto close = qScopeGuard([&form] { QTest::keyClick(&form, Qt::Key_Escape); });
      // First record, then one forward: the form now shows Berg, the customer with two orders.
      QTest::mouseClick(form.button(QStringLiteral("|<<")), Qt::LeftButton);
      QTest::mouseClick(form.button(QStringLiteral(">")), Qt::LeftButton);
      auto* orders = form.findChild<PictureButton*>(QStringLiteral("Auft"));
      enabled = orders->isEnabled();
      listDriver = std::make_unique<ModalDriver>([&](QWidget& list) {
        listTitle = list.windowTitle();
        list.resize(1000, 260);
        list.grab().save(testing::screenshotPath(QStringLiteral("customer_orders_list.png")));
        // The list file has to be counted while the list window is open, because it no longer
        // exists once the command is done.
        listed = static_cast<std::int64_t>(
            readListFile(listFilePath(app_->directories().temporary, listfile::Orders)).records.size());
        QTest::keyClick(&list, Qt::Key_Escape);
      });
      QTest::mouseClick(orders, Qt::LeftButton);
    });
    (*table_.find(command::CustomerForm))();
    QVERIFY(enabled);
    QCOMPARE(listTitle, QStringLiteral("Auftragsliste [1 Auftrag]"));
    QCOMPARE(listed, std::int64_t{2});
    QVERIFY(!std::filesystem::exists(listFilePath(app_->directories().temporary, listfile::Orders)));
  }
};

} // namespace bilvano

// Generates main() for this test program; the moc output has to follow in the same file because
// the Q_OBJECT class is defined here.
QTEST_MAIN(bilvano::CustomerCommandsTest)
#include "customer_commands_test.moc"
