/*
 * Derives a next number for six kinds of record from the record counts of their files, switching
 * the store through the three order families on the way.
 */
#include "store/start_numbers.h"

namespace bilvano {
namespace {

double nextAfter(RecordStore& store, RecordFileId id) {
  // Deleted records count too: 250 records give 251, an empty file gives 1.
  const double next = static_cast<double>(store.open(id).count()) + 1;
  // Closes all files of the store, including those a caller had open.
  store.closeAll();
  return next;
}

double nextOrderAfter(RecordStore& store, OrderFamily family) {
  store.setOrderFamily(family);
  return nextAfter(store, RecordFileId::OrderMain);
}

} // namespace

StartNumbers scanStartNumbers(RecordStore& store) {
  const OrderFamily previous = store.orderFamily();
  StartNumbers numbers;
  numbers.customer = nextAfter(store, RecordFileId::Customers);
  numbers.article = nextAfter(store, RecordFileId::Articles);
  numbers.stock = nextAfter(store, RecordFileId::Stock);
  numbers.order = nextOrderAfter(store, OrderFamily::Orders);
  numbers.subscription = nextOrderAfter(store, OrderFamily::Subscriptions);
  numbers.purchase = nextOrderAfter(store, OrderFamily::Purchases);
  store.setOrderFamily(previous);
  return numbers;
}

} // namespace bilvano
