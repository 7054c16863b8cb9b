/*
 * Ties each order list to its order family, list form and scan settings, and fills the list file
 * that the list window reads. prepareOrderList() does not switch the family itself, so the store
 * has to be on familyOf() of the list beforehand. Its result is the number of lines to show, or
 * nothing when there is no list to open.
 */
#include "orders/order_lists.h"

#include "base/message_catalogue.h"
#include "store/field_codec.h"
#include "store/list_file.h"
#include "store/list_view.h"
#include "store/record_scan.h"

namespace bilvano {

OrderFamily familyOf(OrderList list) {
  switch (list) {
  case OrderList::Subscriptions: return OrderFamily::Subscriptions;
  case OrderList::Purchases: return OrderFamily::Purchases;
  default: return OrderFamily::Orders;
  }
}

bool asksForPeriod(OrderList list) {
  return list == OrderList::Journal || list == OrderList::OpenItems || list == OrderList::Closed;
}

std::optional<std::size_t> substitutedListForm(OrderList list) {
  switch (list) {
  case OrderList::OpenItems: return listslot::OpenItemsListForm;
  case OrderList::Closed: return listslot::ClosedListForm;
  case OrderList::Subscriptions: return listslot::SubscriptionListForm;
  case OrderList::Purchases: return listslot::PurchaseListForm;
  default: return std::nullopt;
  }
}

// Closed orders are matched against the period by processing date, the others by entry date.
ScanRequest scanRequestOf(OrderList list, const std::string& period) {
  ScanRequest request;
  request.period = period;
  switch (list) {
  case OrderList::OpenItems:
    request.flags = scanflag::OpenItems;
    request.mode = ScanMode::EntryDate;
    break;
  case OrderList::Closed:
    request.flags = scanflag::ClosedOnly;
    request.mode = ScanMode::ProcessingDate;
    break;
  default:
    request.flags = scanflag::AllInvoiced;
    request.mode = ScanMode::EntryDate;
    break;
  }
  return request;
}

std::filesystem::path orderListFile(const std::string& temporaryDirectory) {
  return listFilePath(temporaryDirectory, listfile::Orders);
}

std::optional<std::int64_t> prepareOrderList(const OrderListServices& services, OrderList list,
                                             const std::string& period) {
  const RecordFile& orders = services.store.open(RecordFileId::OrderMain);
  const auto path = orderListFile(services.temporaryDirectory);
  switch (list) {
  case OrderList::All: {
    if (orders.count() == 0) return std::nullopt;
    // An order file of deleted records only leaves the list empty, which the window reads
    // as every record: each line then shows "**gelöscht**".
    const auto records = undeletedRecords(orders, layout::order);
    writeListFile(path, records);
    // Five records with two deleted give 3 lines; five deleted ones give 5, matching a window that
    // then shows every record.
    return records.empty() ? orders.count() : static_cast<std::int64_t>(records.size());
  }
  case OrderList::Subscriptions:
  case OrderList::Purchases:
    if (orders.count() == 0) return std::nullopt;
    // The empty list stands for every record, so the line count is that of the whole file.
    writeListFile(path, {});
    return orders.count();
  case OrderList::Journal:
  case OrderList::OpenItems:
  case OrderList::Closed: {
    const ScanRequest request = scanRequestOf(list, period);
    const auto hits = scanOrders(services.store, services.settings, services.today, request);
    // The same mode that chose the date for the scan goes into the list. Without hits the caller
    // must go by the empty result, since an empty list would read as every record.
    writeScanList(path, hits, request.mode);
    if (hits.empty()) {
      services.desktop.beep();
      showMessage(services.desktop, 52, ButtonSet::Abort);
      return std::nullopt;
    }
    return static_cast<std::int64_t>(hits.size());
  }
  }
  return std::nullopt;
}

// Compares the customer number straight in the record bytes; the numbers come back in file order.
std::vector<std::int64_t> ordersOfCustomer(const RecordFile& orders, std::int32_t customer) {
  const FieldSpec& field = *findField(layout::order, "KUNDE");
  std::vector<std::int64_t> records;
  scanRecords(orders, layout::order, 0, [&](std::int64_t n, std::string_view order) {
    if (getInt32(order, field.offset) == customer) records.push_back(n);
    // Keeps the scan going, as a customer can have several orders.
    return true;
  });
  return records;
}

} // namespace bilvano
