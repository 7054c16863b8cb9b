/*
 * Connects the menu commands for order lists, sorts and maintenance to the code that does the
 * work. A list command goes from an optional period question through building a list file in the
 * temporary directory to the list window, and an order picked there is opened in the order form.
 * Sorts and maintenance ask first, then close the record files and run with a progress display.
 * The commands share the Application's records and settings, so the order family set for a list
 * stays in force for the steps that follow it.
 */
#include "orders/ui/order_list_commands.h"

#include <filesystem>
#include <system_error>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/form_slot_swap.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "forms/ui/list_print_command.h"
#include "orders/order_file_runs.h"
#include "orders/order_lists.h"
#include "orders/order_status.h"
#include "orders/ui/order_commands.h"
#include "orders/ui/order_maintenance_dialog.h"
#include "platform/qt/qt_work_progress.h"
#include "store/list_file.h"
#include "store/ui/list_window.h"
#include "store/ui/sort_dialog.h"

namespace bilvano {
namespace {

// The returned function keeps a reference to the application, so it must not outlive it.
std::function<void(const std::string&)> helpOf(Application& application) {
  return [&application](const std::string& topic) { application.help().topic(topic); };
}

const char* editTitle(OrderFamily family) {
  switch (family) {
  case OrderFamily::Subscriptions: return "Aboauftragsbearbeitung";
  case OrderFamily::Purchases: return "Bestellauftragsbearbeitung";
  default: return "Auftragsbearbeitung";
  }
}

// Builds the list, shows it with its list form in the order-list slot for as long as it
// is open, and opens the order picked in the order form.
void showOrderList(Application& application, const Pictures& pictures, QWidget* parent, OrderList list,
                   const PeriodChooser& choosePeriod) {
  std::string period;
  // The period is asked for before anything is changed: cancelling leaves the current order family
  // and the forms table as they were. For the other lists the period stays empty.
  if (asksForPeriod(list)) {
    const auto chosen = choosePeriod(parent);
    if (!chosen) return;
    period = *chosen;
  }
  // The family must be set before the list is prepared. It is not put back when the window closes,
  // so the order form opened below still runs under it.
  application.records().setOrderFamily(familyOf(list));
  std::optional<FormSlotSwap> swap;
  // The swap lives in an optional outside the if, so that it lasts while the list window is open.
  // A list without a substituted form leaves it empty, and the slot keeps its configured form.
  if (const auto form = substitutedListForm(list)) swap.emplace(application.settings(), slot::OrderListForm, *form);
  const OrderListServices services{application.records(), application.settings(), application.desktop(),
                                   application.clock().today(), application.directories().temporary};
  // A false answer ends the command without a window; leaving the function then also ends the
  // swap.
  if (!prepareOrderList(services, list, period)) return;
  const auto picked = pickFromOrderList(application, parent);
  swap.reset(); // the order form prints with the forms table as it is
  if (picked)
    openOrderForm(application, pictures, parent, OrderAction::Edit, cp1252(editTitle(familyOf(list))), -1, *picked);
}

void runOrderSort(Application& application, QWidget* parent, OrderFamily family,
                  const std::function<void(const std::string&)>& status) {
  SortDialogHooks hooks;
  hooks.showHelp = helpOf(application);
  // Subscriptions and purchases share one kind of sort dialog. The family handed to sortOrders
  // below is what tells them apart.
  const auto request = runSortDialog(family == OrderFamily::Orders ? SortDialogKind::Orders : SortDialogKind::OtherOrders,
                                     hooks, parent);
  if (!request) return;
  // The run replaces the order files under their names: none may stay open on the old ones.
  application.records().closeAll();
  QtWorkProgress progress(parent);
  SortEnvironment environment{application.directories().program, application.desktop(), progress, status};
  sortOrders(environment, family, *request);
}

void runMaintenance(Application& application, QWidget* parent, OrderFamily family,
                    const std::function<void(const std::string&)>& status) {
  const char* topic = family == OrderFamily::Orders      ? "Auftragsdatenpflege"
                      : family == OrderFamily::Purchases ? "Bestelldatenpflege"
                                                         : "Abodatenpflege";
  const auto choice = runMaintenanceDialog(topic, helpOf(application), parent);
  if (!choice) return;
  // As in the sort, the files are closed only after the choice is made, so cancelling the dialog
  // leaves them open.
  application.records().closeAll();
  QtWorkProgress progress(parent);
  SortEnvironment environment{application.directories().program, application.desktop(), progress, status};
  maintainOrders(environment, family, *choice);
}

} // namespace

std::optional<std::int64_t> pickFromOrderList(Application& application, QWidget* parent) {
  ListWindowHooks hooks;
  hooks.showHelp = helpOf(application);
  hooks.statusNames = statusName;
  // This is the slot that showOrderList fills for the time of the window. For the orders of a
  // customer no swap is made here, so the slot's own form is used.
  hooks.print = listPrinter(application, slot::OrderListForm);
  return openListWindow(application.records(), application.settings(), ListKind::Orders,
                        orderListFile(application.directories().temporary), hooks, parent);
}

std::optional<std::int64_t> pickCustomerOrder(Application& application, QWidget* parent, std::int64_t customer) {
  // pickFromOrderList builds the same path from the same directory, so the file written here is
  // the one the window reads.
  const auto listFile = orderListFile(application.directories().temporary);
  // The customer record number must fit in 32 bits, the width it is cast to for the search.
  const auto orders =
      ordersOfCustomer(application.records().open(RecordFileId::OrderMain), static_cast<std::int32_t>(customer));
  // This check comes before the list file is written, so the early return leaves nothing to
  // remove.
  if (orders.empty()) {
    application.desktop().beep();
    return std::nullopt;
  }
  writeListFile(listFile, orders);
  // The list file lives only while the list is shown, whichever way it is left.
  struct Removal {
    std::filesystem::path path;
    ~Removal() {
      // With an error_code, remove reports a failure instead of throwing. An exception leaving
      // this destructor would end the program.
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } removal{listFile};
  // The result is worked out before `removal` is destroyed, so the file is still there while the
  // window is open.
  return pickFromOrderList(application, parent);
}

void addOrderListCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent,
                          PeriodChooser choosePeriod, std::function<void(const std::string& cp1252Status)> status) {
  const struct {
    int command;
    OrderList list;
  } lists[] = {
      {command::OrderList, OrderList::All},
      {command::SubscriptionList, OrderList::Subscriptions},
      {command::PurchaseList, OrderList::Purchases},
      {command::InvoiceJournal, OrderList::Journal},
      {command::OpenItems, OrderList::OpenItems},
      {command::ClosedOrders, OrderList::Closed},
  };
  for (const auto& entry : lists) {
    if (asksForPeriod(entry.list) && !choosePeriod) continue; // greyed until the period selection exists
    // The list is copied into the handler because the table above is gone when the command runs.
    // Application and pictures are held by reference and must outlive the command table.
    table.add(entry.command, [&application, &pictures, parent, choosePeriod, list = entry.list] {
      showOrderList(application, pictures, parent, list, choosePeriod);
    });
  }
  const struct {
    int command;
    OrderFamily family;
  } sorts[] = {
      {command::OrderSort, OrderFamily::Orders},
      {command::SubscriptionSort, OrderFamily::Subscriptions},
      {command::PurchaseSort, OrderFamily::Purchases},
  };
  for (const auto& entry : sorts)
    table.add(entry.command, [&application, parent, status, family = entry.family] {
      runOrderSort(application, parent, family, status);
    });
  // Maintenance has one command, fixed to the Orders family, unlike the sorts with one for each
  // family.
  table.add(command::OrderMaintenance, [&application, parent, status] {
    runMaintenance(application, parent, OrderFamily::Orders, status);
  });
}

} // namespace bilvano
