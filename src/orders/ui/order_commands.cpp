/*
 * Connects the order commands of the main menu to the order form, the line-item entry and the
 * conversion and collective-invoice dialogs. A menu handler first sets the store's order family,
 * because openOrderForm reads it from there instead of taking it as an argument. openOrderForm
 * then builds one OrderForm and shows it in a fresh window per round, alternating with the
 * line-item entry until the window closes without asking for the entry. Dialogs opened on the way
 * find their parent through a pointer variable captured by reference, which is switched to the
 * open window and back.
 */
#include "orders/ui/order_commands.h"

#include "orders/ui/order_list_commands.h"

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/net_price_mode.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "masterdata/employee_records.h"
#include "masterdata/ui/customer_commands.h"
#include "orders/collective_invoice.h"
#include "orders/line_item_entry.h"
#include "orders/ui/line_item_entry_window.h"
#include "orders/ui/order_form_window.h"
#include "orders/ui/purchase_dialogs.h"
#include "orders/ui/status_dialogs.h"
#include "printing/ui/document_print_commands.h"
#include "stats/ui/statistics_commands.h"
#include "store/list_file.h"
#include "store/record_store.h"
#include "store/ui/list_window.h"

namespace bilvano {
namespace {

// Where the print actions of the order form start; kept between its openings.
std::int64_t& rememberedPrintPosition() {
  // One variable for the whole program run, zero at first use. It is returned by reference so that
  // a change made through it is still there at the next opening of the form.
  static std::int64_t position = 0;
  return position;
}

// Lets the user pick from the article list. The result of openListWindow is passed on unchanged,
// so an empty optional means that there is no article to take over.
std::optional<std::int64_t> pickArticle(Application& application, QWidget* parent) {
  ListWindowHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  return openListWindow(application.records(), application.settings(), ListKind::Articles,
                        listFilePath(application.directories().temporary, listfile::Articles), hooks, parent);
}

// "Kunden auswählen": the customer form in its select mode, on the order's customer.
std::optional<std::int64_t> chooseCustomer(Application& application, const Pictures& pictures, QWidget* parent,
                                           std::int64_t preselected) {
  const std::int64_t chosen = openCustomerForm(application, pictures, parent, CustomerFormMode::Select,
                                               cp1252("Kundenauswahl"), preselected);
  // A negative number from the customer form means that nobody was chosen; 0 is an ordinary record
  // number and is passed on.
  if (chosen < 0) return std::nullopt;
  return chosen;
}

// "Mitarbeiter": the lines of the employee management list, each with its record.
std::vector<EmployeeChoice> employeeChoices(Application& application) {
  std::vector<EmployeeChoice> choices;
  // The record number travels with the text because the form stores the record, not the line's
  // position in the list.
  for (const EmployeeListLine& line : employeeList(application.records().open(RecordFileId::Employees)))
    choices.push_back({static_cast<std::int32_t>(line.record), line.text});
  return choices;
}

// Bundles what a LineItemEntry needs. The article picker keeps a reference to the caller's
// `listParent` variable, not its present value, so it opens over whatever window that variable
// names at the moment of the call. The variable must therefore live at least as long as the entry
// that gets these services.
LineItemEntryServices entryServices(Application& application, QWidget*& listParent) {
  return {application.records(), application.settings(), application.desktop(), application.clock(),
          application.directories().temporary,
          [&application, &listParent] { return pickArticle(application, listParent); }};
}

// Shows the entry's window and returns when the user has left it. `listParent` has to be the same
// variable that was given to entryServices for this entry, otherwise the article list would open
// over the wrong window.
void runEntryWindow(Application& application, const Pictures& pictures, QWidget* parent, LineItemEntry& entry,
                    QWidget*& listParent) {
  LineItemEntryWindowHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  hooks.helpOnHelp = [&application] { application.help().helpOnHelp(); };
  LineItemEntryWindow window(entry, application.desktop(), pictures, hooks, parent);
  // From here until run() returns, the article list opens over the entry window, which is the
  // modal one.
  listParent = &window;
  window.run();
  // The window is destroyed at the end of this function, so the pointer must not keep naming it.
  listParent = parent;
}

// The customer of a new order, chosen in the customer form (`mode`); nullopt after Abbruch.
std::optional<std::int32_t> customerForNewOrder(Application& application, const Pictures& pictures, QWidget* parent,
                                                CustomerFormMode mode, const char* title) {
  const std::int64_t chosen = openCustomerForm(application, pictures, parent, mode, cp1252(title));
  if (chosen < 0) return std::nullopt;
  return static_cast<std::int32_t>(chosen);
}

// Two steps: choose the customer, then open the form for a new order. The family is set before
// either, as openOrderForm takes it from the store. Without a customer no form opens, but the
// family stays switched.
void enterOrder(Application& application, const Pictures& pictures, QWidget* parent, OrderFamily family,
                CustomerFormMode mode, const char* customerTitle, const char* orderTitle) {
  application.records().setOrderFamily(family);
  if (const auto customer = customerForNewOrder(application, pictures, parent, mode, customerTitle))
    openOrderForm(application, pictures, parent, OrderAction::Entry, cp1252(orderTitle), *customer);
}

void editOrders(Application& application, const Pictures& pictures, QWidget* parent, OrderFamily family,
                const char* title) {
  // Must come before openOrderForm, which decides by the store's family whether net prices apply.
  application.records().setOrderFamily(family);
  openOrderForm(application, pictures, parent, OrderAction::Edit, cp1252(title));
}

// "Abo's in Aufträge &wandeln..." and "Bes&telliste erstellen...": the conversion dialog,
// then the subscriptions due on the day chosen become orders or purchase-order lines.
void convertSubscriptions(Application& application, QWidget* parent, ConversionTarget target) {
  const int offset = runConversionDialog(
      target, [&application](const std::string& topic) { application.help().topic(topic); }, parent);
  // A negative offset means that the dialog was left without a choice. Zero is a valid choice and
  // goes on to the conversion.
  if (offset < 0) return;
  const PurchaseServices services{application.records(), application.settings(), application.desktop(),
                                  application.clock().today()};
  if (target == ConversionTarget::Orders) convertSubscriptionsToOrders(services, offset);
  else purchaseLinesFromSubscriptions(services, offset);
}

// "&Sammelrechnung...": message 57; "Ja" makes the collective invoices of all customers,
// "Nein" opens the customer form, whose "&Sammelrechnung" makes the one of the customer
// shown.
void runCollectiveInvoiceCommand(Application& application, const Pictures& pictures, QWidget* parent) {
  if (askAllCollectiveInvoices(application.desktop())) {
    // The invoices are made from sales orders, while the store may still be on the family of the
    // last command.
    application.records().setOrderFamily(OrderFamily::Orders);
    makeAllCollectiveInvoices(
        {application.records(), application.settings(), application.desktop(), application.clock().today()});
    return;
  }
  openCustomerForm(application, pictures, parent, CustomerFormMode::Edit, cp1252("Sammelrechnung"));
}

} // namespace

// Runs the form and the line-item entry in turn on one OrderForm. The callbacks below capture
// local variables by reference, so neither the form nor a window may outlive this call.
// `application` and `pictures` have to outlive it as well.
void openOrderForm(Application& application, const Pictures& pictures, QWidget* parent, OrderAction action,
                   const std::string& title, std::int32_t customer, std::int64_t record, const DocumentPrint* print) {
  // Purchase orders are priced net plus VAT while their form is open, on every way out.
  std::optional<NetPriceMode> net;
  // Declared before the form and the windows, so it is destroyed after them and the price mode
  // holds until the last of them is gone. For the other families it stays empty.
  if (application.records().orderFamily() == OrderFamily::Purchases) net.emplace(application.settings());
  // The customer form, the article list and the alert open over the window that is shown.
  QWidget* over = parent;
  OrderFormServices services{application.records(), application.settings(), application.desktop(),
                             application.clock(),   application.directories().temporary,
                             rememberedPrintPosition(), {}, {}, {}, {}};
  // `over` is captured by reference: the callback is made here, before any window exists, but must
  // use the window open when it runs.
  services.chooseCustomer = [&application, &pictures, &over](std::int64_t preselected) {
    return chooseCustomer(application, pictures, over, preselected);
  };
  services.askDeleteOrCancel = [] { return askDeleteOrCancel(windowTitle()); };
  const ShowHelp showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  services.bookPayment = [&application, &over, showHelp](BookingMode mode, std::int64_t n) {
    runBookingDialog({application.records(), application.settings(), application.desktop(), application.clock().today()},
                     mode, n, showHelp, over);
  };
  services.editStatus = [&application, &over, showHelp](std::int64_t n) {
    runStatusEditorDialog(
        {application.records(), application.settings(), application.desktop(), application.clock().today()}, n,
        showHelp, over);
  };
  services.pickFromOrderList = [&application, &over] { return pickFromOrderList(application, over); };
  services.receipt = receiptQuestions();
  OrderForm form(services, action, customer, record);
  // The form has to be on its order before the loop, since the window's constructor already reads
  // the title, the customer and the fields from it.
  form.start();

  OrderFormWindowHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  hooks.helpOnHelp = [&application] { application.help().helpOnHelp(); };
  // In the print action the picture button chooses the form the main button prints with.
  std::string chosenForm;
  // With `run` false the window only asks whether the command can print, and with true it prints.
  // Both go through the one hook.
  hooks.print = [&application, &over, print, &chosenForm](int command, bool run, std::int64_t order) {
    return printFromOrderForm(application, over, print, command, run, order, chosenForm);
  };
  // In all other cases the hook stays empty. The window tests for that and greys the picture
  // button in the print action when there is nothing to choose for.
  if (action == OrderAction::Print && print)
    hooks.chooseForm = [&application, &over, print, &chosenForm] {
      chooseOrderFormPrintFile(application, over, print, chosenForm);
    };
  hooks.showStatistics = [&application, &over](std::int64_t order) { showOrderPie(application, over, order); };
  // "Po&steneingabe" closes the form; the entry runs, and the form opens again on the
  // same order.
  for (;;) {
    bool lineItems = false;
    {
      // The inner block destroys the window before the entry opens. The employees are read anew
      // for each window, and the hooks are copied into it, so the next round can pass them again.
      OrderFormWindow window(form, application.settings(), application.desktop(), title, pictures,
                             employeeChoices(application), hooks, parent);
      over = &window;
      lineItems = window.run();
      // Taken back while the window still exists, so `over` never names a destroyed window.
      over = parent;
    }
    if (!lineItems) return;
    // Must be declared before the entry, whose article picker refers to it until the entry is
    // destroyed.
    QWidget* listParent = parent;
    LineItemEntry entry = LineItemEntry::forOrder(entryServices(application, listParent), form.current());
    runEntryWindow(application, pictures, parent, entry, listParent);
    // The entry worked on the stored order, so the form's own copy is out of date and is read
    // again before the next window shows it.
    form.reload();
  }
}

// The same entry as in openOrderForm, but run once and without an order form around it, so there
// is nothing to reload here.
void openPartsListEntry(Application& application, const Pictures& pictures, QWidget* parent, std::int64_t article) {
  QWidget* listParent = parent;
  LineItemEntry entry = LineItemEntry::forPartsList(entryServices(application, listParent), article);
  runEntryWindow(application, pictures, parent, entry, listParent);
}

// Registers one handler per command. The handlers run long after this function has returned, so
// `application`, `pictures` and `parent` must stay alive as long as the table can call them.
void addOrderCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent) {
  table.add(command::OrderEnter, [&application, &pictures, parent] {
    enterOrder(application, pictures, parent, OrderFamily::Orders, CustomerFormMode::OrderEntry,
               "Kundenfestlegung für Auftrag", "Auftragseingabe");
  });
  table.add(command::OrderEdit, [&application, &pictures, parent] {
    editOrders(application, pictures, parent, OrderFamily::Orders, "Auftragsbearbeitung");
  });
  // "&Abschließen..." and "Abschluß auf&heben...": the order form, whose main button books.
  table.add(command::OrderClose, [&application, &pictures, parent] {
    // Booking goes straight to openOrderForm and not through enterOrder or editOrders, so the
    // family has to be set here.
    application.records().setOrderFamily(OrderFamily::Orders);
    openOrderForm(application, pictures, parent, OrderAction::Close, cp1252("Auftragsbuchung (Abschluß)"));
  });
  table.add(command::OrderReopen, [&application, &pictures, parent] {
    application.records().setOrderFamily(OrderFamily::Orders);
    openOrderForm(application, pictures, parent, OrderAction::Reopen, cp1252("Auftragsbuchung (Abschluß aufheben)"));
  });
  table.add(command::CollectiveInvoice, [&application, &pictures, parent] {
    runCollectiveInvoiceCommand(application, pictures, parent);
  });
  table.add(command::SubscriptionEnter, [&application, &pictures, parent] {
    // Subscriptions choose their customer in the plain select mode, while sales and purchase
    // orders use the form's order entry mode.
    enterOrder(application, pictures, parent, OrderFamily::Subscriptions, CustomerFormMode::Select,
               "Kundenfestlegung für Aboauftrag", "Aboauftragseingabe");
  });
  table.add(command::SubscriptionEdit, [&application, &pictures, parent] {
    editOrders(application, pictures, parent, OrderFamily::Subscriptions, "Aboauftragsbearbeitung");
  });
  table.add(command::PurchaseEnter, [&application, &pictures, parent] {
    enterOrder(application, pictures, parent, OrderFamily::Purchases, CustomerFormMode::OrderEntry,
               "Lieferantenfestlegung für Bestellauftrag", "Auftragseingabe");
  });
  table.add(command::PurchaseEdit, [&application, &pictures, parent] {
    editOrders(application, pictures, parent, OrderFamily::Purchases, "Bestellauftragsbearbeitung");
  });
  // "Bestellung b&uchen...": the order form whose main button receives the goods.
  table.add(command::PurchaseBook, [&application, &pictures, parent] {
    // Also switches on net prices, since openOrderForm finds the purchase family in the store.
    application.records().setOrderFamily(OrderFamily::Purchases);
    openOrderForm(application, pictures, parent, OrderAction::Close, cp1252("Bestellauftragsbuchung (Abschluß)"));
  });
  table.add(command::SubscriptionsToOrders, [&application, parent] {
    convertSubscriptions(application, parent, ConversionTarget::Orders);
  });
  table.add(command::SubscriptionPurchaseList, [&application, parent] {
    convertSubscriptions(application, parent, ConversionTarget::Purchases);
  });
}

} // namespace bilvano
