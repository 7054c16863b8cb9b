// The order lists: list orders (the order list window's lines over a list file) and
// order-list (the lists of the orders menu: all orders, the invoice journal, open items,
// closed orders, the subscription and purchase-order lists, a customer's orders).
#include <filesystem>
#include <ostream>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "cli/cli.h"
#include "cli/common_options.h"
#include "cli/context.h"
#include "cli/list_printing.h"
#include "cli/period_option.h"
#include "core/application.h"
#include "forms/list_print.h"
#include "orders/order_lists.h"
#include "orders/order_status.h"
#include "store/list_file.h"
#include "store/list_view.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

// Shows what the list file holds, so the file has to be in place before the call. The view
// delivers Windows-1252 text, which is converted line by line for the output.
void printOrderLines(Context& context, RecordStore& store, const std::filesystem::path& listFile, ListMode mode) {
  const ListView view(store, ListKind::Orders, listFile, statusName);
  context.out << utf8FromCp1252(view.header(mode)) << '\n' << listRule() << '\n';
  for (std::int64_t i = 0; i < view.count(); ++i) context.out << utf8FromCp1252(view.line(i, mode)) << '\n';
}

struct ListName {
  const char* name;
  OrderList list;
};
// "customer" is absent because it needs a record number as well; orderListVerb handles it
// separately.
constexpr ListName kLists[] = {
    {"all", OrderList::All},
    {"journal", OrderList::Journal},
    {"open", OrderList::OpenItems},
    {"closed", OrderList::Closed},
    {"subscriptions", OrderList::Subscriptions},
    {"purchases", OrderList::Purchases},
};


// With an output, the listed orders also go through the list form.
int printed(Context& context, Application& application, const std::vector<std::int64_t>& orders,
            const std::string& form, long long copies, const PrintOutput& output) {
  // Without an output option the lines already written are the whole result.
  if (output.kind == PrintOutput::Kind::None) return kExitOk;
  // The callers write the lines first, so a missing form ends the verb with a failure although the
  // list has appeared.
  if (!findForm(form, context.directories.program)) {
    context.err << "bilvano-cli: Das Listenformular " << utf8FromCp1252(form) << " gibt es nicht.\n";
    return kExitFailure;
  }
  return printThroughListForm(context, application, PrintListKind::Orders, orders, form, clampedCopies(copies), output);
}

} // namespace

// Shows a list file that already exists and does not build one; orderListVerb does that.
int listOrdersVerb(Context& context) {
  OrderFamily family = OrderFamily::Orders;
  ListMode mode = ListMode::Fixed;
  std::optional<std::string> listFile;
  const auto& arguments = context.arguments;
  // Starts at 1 because arguments[0] is the word "orders" that led here.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (option == "--family" && hasValue) {
      const auto chosen = familyOption(context, arguments[++i]);
      if (!chosen) return kExitBadInput;
      family = *chosen;
    } else if (option == "--mode" && hasValue) {
      const auto chosen = listModeOption(context, arguments[++i]);
      if (!chosen) return kExitBadInput;
      mode = *chosen;
    } else if (option == "--file" && hasValue) {
      listFile = arguments[++i];
    } else {
      return context.badInput("list orders kennt die Angabe \"" + option + "\" nicht.");
    }
  }
  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  // Only a record store is needed, so no Application is started and the lock is made directly.
  RecordStore store(context.directories.program, context.desktop);
  store.setOrderFamily(family);
  printOrderLines(context, store,
                  listFile ? std::filesystem::path(*listFile) : orderListFile(context.directories.temporary), mode);
  return kExitOk;
}

// Settles which list is wanted, then reads the options, then the period, all before the lock is
// taken. Under the lock there are two paths: a customer's orders are collected here and put into
// the list file, the other lists are built by prepareOrderList. Both show the lines first and then
// pass the same orders to the list form if an output was given.
int orderListVerb(Context& context) {
  const auto& arguments = context.arguments;
  if (arguments.empty())
    return context.badInput("order-list erwartet all, journal, open, closed, subscriptions, purchases oder customer N.");
  // After the checks below exactly one of `list` and `customer` is set, and the code under the
  // lock relies on that when it dereferences `list`.
  std::optional<OrderList> list;
  std::optional<std::int32_t> customer;
  // Index of the first option: 1 after a list name, 2 after "customer N".
  std::size_t i = 1;
  for (const ListName& named : kLists)
    if (arguments[0] == named.name) list = named.list;
  if (arguments[0] == "customer") {
    const std::string number = arguments.size() > 1 ? arguments[1] : std::string();
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    // The empty() test is needed because strtol leaves `end` on the terminator for empty text,
    // just as for a complete number.
    if (number.empty() || *end != '\0' || value < 0 || value > 2147483647)
      return context.badInput("order-list customer erwartet die Satznummer eines Kunden.");
    customer = static_cast<std::int32_t>(value);
    i = 2;
  } else if (!list) {
    return context.badInput("Unbekannte Auftragsliste \"" + arguments[0] + "\".");
  }

  PrintOutput output;
  long long copies = 1;
  PeriodOption period;
  ListMode mode = ListMode::Fixed;
  for (; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (const auto taken = takeOutputOption(context, i, output)) {
      if (!*taken) return kExitBadInput;
      continue;
    }
    const bool hasValue = i + 1 < arguments.size();
    if (option == "--copies" && hasValue) {
      char* end = nullptr;
      const std::string& value = arguments[++i];
      // A number too large becomes the limit of long long and is brought into range later by
      // clampedCopies.
      copies = std::strtoll(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0') return context.badInput("--copies erwartet eine Zahl.");
    } else if (period.take(arguments, i)) {
      // take() claims an option even if its value is bad, so the error has to be looked at
      // straight away.
      if (!period.error().empty()) return context.badInput(period.error());
    } else if (option == "--mode" && hasValue) {
      const auto chosen = listModeOption(context, arguments[++i]);
      if (!chosen) return kExitBadInput;
      mode = *chosen;
    } else {
      return context.badInput("order-list kennt die Angabe \"" + option + "\" nicht.");
    }
  }
  // Unlike print-list, this verb works without an output, so the check applies only if one was
  // given.
  if (output.kind != PrintOutput::Kind::None && !outputUsable(context, output, "order-list")) return kExitBadInput;
  // Without --period the period is "all" (the choice preselected by 0).
  const auto pattern = period.pattern(0, context.clock->today());
  // Building the pattern can fail too, so the error is asked for again, before a missing pattern
  // is read as a cancelled selection.
  if (!period.error().empty()) return context.badInput(period.error());
  if (!pattern) return kExitOk; // "--cancel": the period selection was left, nothing is listed
  // An empty pattern means no restriction and suits every list. The test of `list` comes first
  // because it is empty for "customer N".
  if (!pattern->empty() && !(list && asksForPeriod(*list)))
    return context.badInput("--period gilt nur für journal, open und closed.");

  Application application(context.directories, context.desktop, *context.clock);
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  RecordStore& store = application.records();
  const auto listFile = orderListFile(context.directories.temporary);

  if (customer) {
    // A customer's orders: the list file lives only while the list is shown.
    store.setOrderFamily(OrderFamily::Orders);
    const auto orders = ordersOfCustomer(store.open(RecordFileId::OrderMain), *customer);
    if (orders.empty()) {
      context.desktop.beep();
      showMessage(context.desktop, 52, ButtonSet::Abort);
      return kExitFailure;
    }
    // printOrderLines reads from a file, so the orders are written out for it.
    writeListFile(listFile, orders);
    printOrderLines(context, store, listFile, mode);
    // Can go before the form is printed: `orders` still holds the numbers, and
    // printThroughListForm writes a print list of its own.
    std::filesystem::remove(listFile);
    return printed(context, application, orders, application.settings().forms[slot::OrderListForm], copies, output);
  }

  store.setOrderFamily(familyOf(*list));
  const OrderListServices services{store, application.settings(), context.desktop, context.clock->today(),
                                   context.directories.temporary};
  // Must succeed before the lines are shown, as it prepares the list file they are read from. If
  // it fails for a list that asks for a period, no message is added here.
  if (!prepareOrderList(services, *list, *pattern)) {
    // An empty order file shows nothing in the window; here it is said.
    if (!asksForPeriod(*list)) showMessage(context.desktop, 52, ButtonSet::Abort);
    return kExitFailure;
  }
  printOrderLines(context, store, listFile, mode);
  // The special lists print with their own form in the order-list slot, for the time of
  // the list only.
  const std::size_t formSlot = substitutedListForm(*list).value_or(slot::OrderListForm);
  // Reads the record numbers back from the list file, so the form prints the same orders as the
  // lines above.
  const ListView view(store, ListKind::Orders, listFile);
  return printed(context, application, view.allRecords(), application.settings().forms[formSlot], copies, output);
}

} // namespace bilvano::cli
