#pragma once
// The order lists: which orders each list command shows, the list file it writes for the
// order list window, and the list form it prints with. The window itself is the list
// window of the record store (store/ui/list_window) over "\AufList.TMP".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "orders/order_scan.h"
#include "platform/calendar_date.h"
#include "platform/desktop.h"
#include "store/record_store.h"

namespace bilvano {

enum class OrderList {
  All,           // "&Liste...": every order that is not deleted
  Journal,       // "Rechnungs&journal...": every invoiced order entered in the period
  OpenItems,     // "&offene Posten...": the same without the closed ones
  Closed,        // "ab&geschlossene Aufträge...": closed in the period
  Subscriptions, // "Aboauft&rag liste...": every record of the subscription file
  Purchases,     // "Bestell&iste...": every record of the purchase-order file
};

// The forms-table slots of the list forms.
namespace listslot {
inline constexpr std::size_t CustomerLabelForm = 16;  // "\Ku_Auf.FOR"
inline constexpr std::size_t CustomerListForm = 17;   // "\Ku_Lis.FOR"
inline constexpr std::size_t ArticleLabelForm = 18;   // "\Ar_Auf.FOR"
inline constexpr std::size_t ArticleListForm = 19;    // "\Ar_Lis.FOR"
inline constexpr std::size_t StockLabelForm = 20;     // "\La_Auf.FOR"
inline constexpr std::size_t OrderLabelForm = 23;     // "\Auf_Auf.FOR"
inline constexpr std::size_t DunningListForm = 44;    // "\Mah_Lis.FOR"
inline constexpr std::size_t OpenItemsListForm = 45;  // "\Off_Lis.FOR"
inline constexpr std::size_t ClosedListForm = 46;     // "\Abs_Lis.FOR"
inline constexpr std::size_t PurchaseListForm = 68;   // "\BestLis.FOR"
inline constexpr std::size_t SubscriptionListForm = 69; // "\AboLis.FOR"
} // namespace listslot

// What the list needs before it is built.
OrderFamily familyOf(OrderList list);
bool asksForPeriod(OrderList list);
// The slot whose form stands in the order-list slot (22) while the list is shown; nullopt
// for the lists printed with the order-list form itself.
std::optional<std::size_t> substitutedListForm(OrderList list);
// The scan behind a period list (Journal, OpenItems, Closed).
ScanRequest scanRequestOf(OrderList list, const std::string& period);

struct OrderListServices {
  RecordStore& store;
  const Settings& settings;
  Desktop& desktop;
  CalendarDate today;
  std::string temporaryDirectory; // Windows-1252
};

// Writes "\AufList.TMP" for `list` on the store's order family, which the caller has set
// to familyOf(list). Returns the number of lines the list window will show, or nullopt
// when there is nothing to show: an empty order file (silently), or a scan that found no
// order (warning beep and message 52). An empty list file stands for every record.
// Throws Failure.
std::optional<std::int64_t> prepareOrderList(const OrderListServices& services, OrderList list,
                                             const std::string& period = {});

// The orders of `customer` in the current family that are not deleted, in file order.
std::vector<std::int64_t> ordersOfCustomer(const RecordFile& orders, std::int32_t customer);

// The native path of "\AufList.TMP".
std::filesystem::path orderListFile(const std::string& temporaryDirectory);

} // namespace bilvano
