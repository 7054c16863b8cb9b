/*
 * Wires the customer form to the rest of the application and registers the menu commands that open
 * it. The list command writes the customers' list file, lets pickCustomer show it and opens the
 * form on the record picked. openCustomerForm builds the form, starts it, fills the window's hooks
 * and then runs the window modally. The hooks capture its local variables by reference, which
 * holds because the window runs and ends inside that call.
 */
#include "masterdata/ui/customer_commands.h"

#include "base/cp1252.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "masterdata/ui/customer_form_window.h"
#include "orders/collective_invoice.h"
#include "store/list_file.h"
#include "store/list_view.h"
#include "store/record_store.h"
#include "stats/ui/statistics_commands.h"
#include "forms/ui/list_print_command.h"
#include "orders/order_lists.h"
#include "orders/ui/order_commands.h"
#include "orders/ui/order_list_commands.h"
#include "printing/ui/document_print_commands.h"
#include "printing/ui/record_print_commands.h"
#include "store/ui/list_window.h"

namespace bilvano {
namespace {

// Converted on the first call and kept for the program's life, so the reference may be handed on
// freely.
const std::string& editTitle() {
  static const std::string title = cp1252("Kundenbearbeitung");
  return title;
}

// Writes no list itself: the window gets just the path, so the list file must be filled before
// this is called. Empty when no customer was picked.
std::optional<std::int64_t> pickCustomer(Application& application, QWidget* parent) {
  ListWindowHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  hooks.print = listPrinter(application, listslot::CustomerListForm);
  return openListWindow(application.records(), application.settings(), ListKind::Customers,
                        listFilePath(application.directories().temporary, listfile::Customers), hooks, parent);
}

// "&Liste...": every customer that is not deleted, in file order.
void showCustomerList(Application& application, const Pictures& pictures, QWidget* parent) {
  const RecordFile& customers = application.records().open(RecordFileId::Customers);
  writeListFile(listFilePath(application.directories().temporary, listfile::Customers),
                undeletedRecords(customers, layout::customer));
  if (const auto picked = pickCustomer(application, parent))
    openCustomerForm(application, pictures, parent, CustomerFormMode::Edit, editTitle(), *picked);
}

} // namespace

std::int64_t openCustomerForm(Application& application, const Pictures& pictures, QWidget* parent,
                              CustomerFormMode mode, const std::string& title, std::int64_t startRecord,
                              RecordPrintChoice* printing) {
  // The list window of a search or of the similar-customer check opens over the form.
  QWidget* listParent = parent;
  // listParent is captured by reference because it still names the caller's parent here and is
  // changed once the window exists.
  CustomerForm form({application.records(), application.settings(), application.desktop(), application.clock(),
                     application.directories().temporary,
                     [&application, &listParent] { return pickCustomer(application, listParent); }},
                    mode);
  // Must come before the window is built, whose constructor already shows the form's record.
  form.start(startRecord);

  CustomerFormWindowHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  hooks.helpOnHelp = [&application] { application.help().helpOnHelp(); };
  hooks.collectiveInvoice = [&application](std::int64_t customer) {
    // The collective invoice is one of the sales orders, whatever order files are open.
    RecordStore& store = application.records();
    // The order family belongs to the shared store, so it is remembered and put back after the
    // invoice; otherwise later order access would stay on the sales orders.
    const OrderFamily family = store.orderFamily();
    store.setOrderFamily(OrderFamily::Orders);
    makeCollectiveInvoice({store, application.settings(), application.desktop(), application.clock().today()},
                          static_cast<std::int32_t>(customer));
    store.setOrderFamily(family);
  };
  hooks.showStatistics = [&application, &pictures, &listParent](std::int64_t customer) {
    runTurnoverStatistics(application, pictures, listParent, TurnoverSubject::Customer, customer);
  };
  hooks.showOrders = [&application, &pictures, &listParent](std::int64_t customer) {
    if (const auto picked = pickCustomerOrder(application, listParent, customer))
      openOrderForm(application, pictures, listParent, OrderAction::Edit, cp1252("Auftragsbearbeitung"), -1, *picked);
  };
  // Printing: the print mode's main button and the "Werk&zeuge" entries over the customer
  // shown; in the print mode the orders picture button chooses the main button's form.
  hooks.print = [&application, &listParent, printing, &form](int command, bool run) {
    // The window also asks with `run` false, just to learn whether to grey an entry, and does so
    // first while it is being constructed.
    return printFromCustomerForm(application, listParent, printing, command, run, form);
  };
  // The hook dereferences `printing`, so it is set only when there is one; left empty, the button
  // stays greyed. The print hook holds the same pointer and so sees a newly chosen file.
  if (mode == CustomerFormMode::Print && printing)
    hooks.chooseForm = [&listParent, printing] { chooseCustomerFormPrintFile(listParent, *printing); };
  // The window takes its own copy of the hooks and sets its buttons by them, so every hook must be
  // filled by now.
  CustomerFormWindow window(form, application.settings(), application.desktop(), title, pictures, hooks, parent);
  listParent = &window;
  return window.run();
}

void addCustomerCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent) {
  table.add(command::CustomerForm, [&application, &pictures, parent] {
    openCustomerForm(application, pictures, parent, CustomerFormMode::Edit, editTitle());
  });
  table.add(command::CustomerPrint, [&application, &pictures, parent] {
    // Without a choice no form opens. The choice lives until the modal form returns, so the form
    // may change it through the pointer.
    if (auto choice = chooseRecordPrint(application, parent, RecordPrintKind::Customers))
      openCustomerForm(application, pictures, parent, CustomerFormMode::Print, choice->title, -1, &*choice);
  });
  table.add(command::CustomerList,
            [&application, &pictures, parent] { showCustomerList(application, pictures, parent); });
}

} // namespace bilvano
