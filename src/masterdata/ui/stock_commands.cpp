/*
 * Turns the stock and employee commands into modal windows and passes the result of one window on
 * to the next. A stock list is written to a file and shown, and the record picked in it opens the
 * stock form; purchasing takes the same path for its reorder proposal. The windows reach each
 * other through callbacks that refer to the application, the pictures and locals of the function
 * running the window. The lambdas in the command table keep such references too, so the
 * application, the pictures and the parent must outlive the table.
 */
#include "masterdata/ui/stock_commands.h"

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "masterdata/employee_form.h"
#include "masterdata/employee_records.h"
#include "masterdata/stock_booking.h"
#include "masterdata/stock_lists.h"
#include "masterdata/ui/article_commands.h"
#include "masterdata/ui/customer_commands.h"
#include "masterdata/ui/employee_windows.h"
#include "masterdata/ui/stock_dialogs.h"
#include "masterdata/ui/stock_form_window.h"
#include "stats/ui/commission_commands.h"
#include "store/list_file.h"
#include "forms/ui/list_print_command.h"
#include "printing/ui/record_print_commands.h"
#include "orders/order_lists.h"
#include "orders/purchase_orders.h"
#include "printing/ui/document_print_commands.h"
#include "store/ui/list_window.h"

namespace bilvano {
namespace {

const std::string& editTitle() {
  static const std::string title = cp1252("Lagerbearbeiten");
  return title;
}

std::function<void(const std::string&)> helpOf(Application& application) {
  return [&application](const std::string& topic) { application.help().topic(topic); };
}

// Shows the list that the article list file holds at this moment and does not build it, so the
// file has to be written first, as showStockList() does.
std::optional<std::int64_t> pickStock(Application& application, QWidget* parent) {
  ListWindowHooks hooks;
  hooks.showHelp = helpOf(application);
  hooks.print = listPrinter(application, slot::StockListForm);
  return openListWindow(application.records(), application.settings(), ListKind::Stock,
                        listFilePath(application.directories().temporary, listfile::Articles), hooks, parent);
}

// A stock list: written to "\ArtList.TMP" (also when empty, so nothing stale is left),
// then shown; a record picked opens in the stock form.
void showStockList(Application& application, const Pictures& pictures, QWidget* parent, StockList list) {
  if (buildStockList(application.records(), list, application.directories().temporary).empty()) {
    application.desktop().beep();
    showMessage(application.desktop(), 52, ButtonSet::Abort);
    return;
  }
  // Declared outside the branches so that the swap in the inventory branch has ended before the
  // stock form opens on the picked record.
  std::optional<std::int64_t> picked;
  if (list == StockList::Inventory) {
    // The inventory list prints with its own form while it is shown.
    InventoryFormSwap swap(application.settings());
    picked = pickStock(application, parent);
  } else {
    picked = pickStock(application, parent);
  }
  if (picked) openStockForm(application, pictures, parent, StockFormMode::Edit, editTitle(), *picked);
}

// The hooks capture by reference and are themselves a local; that holds because
// runPurchasingDialog() returns only after the dialog has closed and createOrders has run.
void runPurchasing(Application& application, const Pictures& pictures, QWidget* parent) {
  PurchasingDialogHooks hooks;
  hooks.showHelp = helpOf(application);
  hooks.showProposal = [&application, &pictures, parent] {
    showStockList(application, pictures, parent, StockList::Reorder);
  };
  // "&Bestellungen": the proposal built afresh, the purchase orders made from it, then
  // printed.
  hooks.createOrders = [&application, &pictures, parent] {
    // A stock record can be edited from the shown proposal, so an earlier list may no longer match
    // the records.
    const auto proposal =
        buildStockList(application.records(), StockList::Reorder, application.directories().temporary);
    createPurchaseOrders({application.records(), application.settings(), application.desktop(),
                          application.clock().today()},
                         proposal);
    printPurchaseOrders(application, pictures, parent);
  };
  runPurchasingDialog(hooks, parent);
}

void runStockKeeping(Application& application, QWidget* parent) {
  // Without a chosen mode neither the settings nor the configuration file is touched.
  if (const auto mode = runStockKeepingDialog(stockMode(application.settings()), helpOf(application), parent))
    storeStockMode(application.settings(), application.configurationFile(), *mode);
}

void runEmployeeManagement(Application& application, const Pictures& pictures, QWidget* parent) {
  RecordStore& store = application.records();
  EmployeeManagementHooks hooks;
  hooks.showHelp = helpOf(application);
  hooks.listEmployees = [&store] { return employeeList(store.open(RecordFileId::Employees)); };
  hooks.deleteEmployee = [&store](std::int64_t record) { freeEmployeeSlot(store.open(RecordFileId::Employees), record); };
  // The hooks have to exist before the window that receives them. editEmployee therefore captures
  // this variable by reference, and it is pointed at the window once that is built, so the
  // employee form opens over it.
  QWidget* formParent = parent;
  hooks.editEmployee = [&application, &store, &formParent](std::int64_t record) {
    EmployeeForm form({store, application.settings(), application.desktop()}, record);
    EmployeeFormWindow window(form, application.desktop(), helpOf(application), formParent);
    window.run();
  };
  // The evaluations open over the main window, after the dialog has closed.
  hooks.showOrderList = [&application, &pictures, parent](std::int64_t record) {
    showEmployeeOrderList(application, pictures, parent, record);
  };
  hooks.showCommissionList = [&application, parent] { showCommissionList(application, parent); };
  EmployeeManagementWindow window(application.desktop(), hooks, parent);
  formParent = &window;
  window.run();
}

} // namespace

// Runs the form until it closes, then prints a purchase order if one was asked for. `print` is
// kept as a pointer and must stay valid until this returns; when it is null the print hook stays
// unset, which greys the main button in print mode.
void openStockForm(Application& application, const Pictures& pictures, QWidget* parent, StockFormMode mode,
                   const std::string& title, std::int64_t startRecord, const RecordPrintChoice* print) {
  QWidget* overForm = parent; // the list window and the supplier choice open over the form
  StockForm form({application.records(), application.settings(), application.desktop(), application.clock(),
                  application.directories().temporary, [&application, &overForm] { return pickStock(application, overForm); }},
                 mode);
  // The window shows the form's record in its constructor, so the record is loaded before the
  // window is built.
  form.start(startRecord);
  StockFormWindowHooks hooks;
  hooks.showHelp = helpOf(application);
  hooks.helpOnHelp = [&application] { application.help().helpOnHelp(); };
  hooks.chooseSupplier = [&application, &pictures, &overForm, &form]() -> std::optional<std::int64_t> {
    const std::int64_t supplier = form.stock().integer("LIEFERANT");
    const std::int64_t chosen = openCustomerForm(application, pictures, overForm, CustomerFormMode::Select,
                                                 cp1252("Lieferant auswählen"), supplier);
    // A negative number means that nothing was chosen, while 0 counts as a choice: -1 becomes
    // nullopt, 0 is returned as customer 0.
    if (chosen < 0) return std::nullopt;
    return chosen;
  };
  hooks.showArticle = [&application, &pictures, &overForm, &form](std::int64_t record) {
    openArticleForm(application, pictures, overForm, ArticleFormMode::Show, cp1252("Artikel zeigen"), record);
    form.reloadArticle(); // the article may have been changed there
  };
  if (print)
    hooks.print = [&application, &overForm, print](const Record& shown, std::int64_t current) {
      printFromRecordForm(application, overForm, *print, shown, current);
    };
  hooks.canOrderArticle = true;
  // Copied out because the window is destroyed at the end of the block. From then on overForm
  // points at a window that is gone, so the order is printed over parent.
  std::optional<std::int64_t> toOrder;
  {
    StockFormWindow window(form, application.desktop(), title, pictures, hooks, parent);
    // The callbacks hold overForm by reference, so those already handed to the form and the hooks
    // now open over this window.
    overForm = &window;
    window.run();
    toOrder = window.articleToOrder();
  }
  // The purchase-order picture button saved the record and closed the form.
  if (toOrder) printSingleArticleOrder(application, parent, *toOrder);
}

void addStockCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent) {
  table.add(command::StockForm, [&application, &pictures, parent] {
    openStockForm(application, pictures, parent, StockFormMode::Edit, editTitle());
  });
  table.add(command::StockPrint, [&application, &pictures, parent] {
    // The choice lives to the end of the if statement, so the pointer to it stays valid while the
    // form runs.
    if (const auto choice = chooseRecordPrint(application, parent, RecordPrintKind::Stock))
      openStockForm(application, pictures, parent, StockFormMode::Print, choice->title, 0, &*choice);
  });
  // The reorder list has no entry here: it is reached through the purchasing dialog.
  const struct {
    int command;
    StockList list;
  } lists[] = {{command::StockList, StockList::All},
               {command::MinimumStockList, StockList::Minimum},
               {command::InventoryList, StockList::Inventory}};
  // Each lambda copies its list, because the array and entry are gone when the command runs later.
  for (const auto& entry : lists)
    table.add(entry.command, [&application, &pictures, parent, list = entry.list] {
      showStockList(application, pictures, parent, list);
    });
  table.add(command::AutomaticOrdering, [&application, &pictures, parent] { runPurchasing(application, pictures, parent); });
  table.add(command::StockKeepingSettings, [&application, parent] { runStockKeeping(application, parent); });
}

void addEmployeeCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent) {
  table.add(command::Employees,
            [&application, &pictures, parent] { runEmployeeManagement(application, pictures, parent); });
}

} // namespace bilvano
