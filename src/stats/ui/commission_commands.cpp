/*
 * Runs the two commission evaluations. Both ask for a period, have the figures computed into a
 * list file in the temporary directory, and open a list window on that file; an empty result gives
 * a beep and a message instead. They differ in what a cancelled period means and in what follows a
 * picked row.
 */
#include "stats/ui/commission_commands.h"

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/form_slot_swap.h"
#include "core/application.h"
#include "forms/ui/list_print_command.h"
#include "orders/order_status.h"
#include "orders/ui/order_commands.h"
#include "stats/commission.h"
#include "stats/ui/statistics_commands.h"
#include "store/list_file.h"
#include "store/ui/list_window.h"

namespace bilvano {
namespace {

// The hook keeps a reference to the application, which must outlive the list window.
ListWindowHooks listHooks(Application& application) {
  ListWindowHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  return hooks;
}

void showNoData(Application& application) {
  application.desktop().beep();
  showMessage(application.desktop(), 52, ButtonSet::Abort);
}

} // namespace

// The optional period goes to buildCommissionList() unchecked, so a cancelled dialog does not end
// the command here as it does in showEmployeeOrderList().
void showCommissionList(Application& application, QWidget* parent) {
  // Cancelling the period still shows the list, every commission at 0.00.
  const std::optional<std::string> pattern = choosePeriod(application, parent);
  const std::string& temporary = application.directories().temporary;
  const CommissionResult result =
      buildCommissionList(application.records(), application.settings(), application.desktop(), temporary, pattern);
  if (!result.written) return; // message 2 was shown
  if (result.listed.empty()) {
    showNoData(application);
    return;
  }
  // An employee picked with Enter has nothing to open: the list is the evaluation.
  ListWindowHooks hooks = listHooks(application);
  hooks.print = listPrinter(application, slot::CommissionListForm);
  openListWindow(application.records(), application.settings(), ListKind::Employees,
                 listFilePath(temporary, listfile::Employees), hooks, parent);
}

void showEmployeeOrderList(Application& application, const Pictures& pictures, QWidget* parent,
                           std::int64_t employee) {
  // Declared outside the block so that the picked record outlives the form swap, which must be
  // undone before the order form opens.
  std::optional<std::int64_t> picked;
  {
    // The swap lasts until the end of this block. Its destructor puts the old form back on the
    // early returns and when a file error is thrown, too.
    FormSlotSwap swap(application.settings(), slot::OrderListForm, slot::EmployeeOrderListForm);
    const std::optional<std::string> pattern = choosePeriod(application, parent);
    if (!pattern) return;
    const std::string& temporary = application.directories().temporary;
    const CommissionResult result = buildEmployeeOrderList(application.records(), application.settings(),
                                                           application.desktop(), temporary, employee, *pattern);
    // Nothing was written, so the list file may be missing or left from an earlier run and must
    // not be opened.
    if (!result.written) return;
    // An empty "\AufList.TMP" would list every order.
    if (result.listed.empty()) {
      showNoData(application);
      return;
    }
    ListWindowHooks hooks = listHooks(application);
    hooks.statusNames = statusName;
    hooks.print = listPrinter(application, slot::OrderListForm); // the employee's form while the list is open
    // The result is empty when the list closes without a pick; otherwise it is the record number
    // the order form is opened with.
    picked = openListWindow(application.records(), application.settings(), ListKind::Orders,
                            listFilePath(temporary, listfile::Orders), hooks, parent);
  }
  // The order form prints with the forms table as it is.
  if (picked)
    openOrderForm(application, pictures, parent, OrderAction::Edit, cp1252("Auftragsbearbeitung"), -1, *picked);
}

} // namespace bilvano
