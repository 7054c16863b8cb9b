/*
 * Writes an order's line items before the order record, so that the order can point at its first
 * line by record number. Reading goes the other way: a chain is followed from a first position
 * back into lines, and turnover is parsed from a text field of the customer record. The
 * constructor adds two customers, so their record numbers are there for the first order.
 */
#include "support/booked_orders.h"

#include "base/numbers.h"
#include "store/position_chain.h"

namespace bilvano::testing {

BookedOrders::BookedOrders() {
  huber = addCustomer("Huber");
  meier = addCustomer("Meier");
}

std::int64_t BookedOrders::stockArticle(const std::string& number, double onHand,
                                        const std::vector<std::pair<std::int64_t, double>>& parts) {
  const std::int64_t n = stock.addArticle(number, {onHand});
  if (!parts.empty()) stock.setPartsList(n, parts);
  return n;
}

std::int64_t BookedOrders::addOrder(std::int32_t customer, const std::vector<Line>& lines, std::uint16_t status,
                                    double open, double paid) {
  RecordFile& positions = store.open(RecordFileId::LineItems);
  const std::int64_t first = positions.count();
  double total = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // The lines get consecutive records, so each one points at the following number and -1 ends
    // the chain. With 7 items stored, two lines become records 7 and 8 with links 8 and -1.
    const double next = i + 1 < lines.size() ? static_cast<double>(first + static_cast<std::int64_t>(i) + 1) : -1;
    putPosition(first + static_cast<std::int64_t>(i), static_cast<std::int32_t>(line.article), line.quantity, line.price, next, line.discount);
    // The discount is a percentage: 2 units at 10 with 25 % off add 2 * 10 * 0.75 = 15.
    total += line.quantity * line.price * (1 - line.discount / 100);
  }
  // Read before putOrder appends, so it equals the record number the order is about to get.
  const std::int64_t n = count(RecordFileId::OrderMain);
  Order order = freshOrder(customer, kToday, std::to_string(4711 + n));
  order.main.setNumber("POSITION", lines.empty() ? -1 : static_cast<double>(first));
  order.main.setInteger("STATUS", status);
  // A negative `open` stands for the line total; 0 is kept as given.
  order.main.setNumber("OFFEN", open < 0 ? total : open);
  order.main.setNumber("BEGLICHEN", paid);
  return putOrder(order.main);
}

double BookedOrders::turnover(std::int32_t customer) {
  Record record(layout::customer);
  store.open(RecordFileId::Customers).read(customer, record.bytes());
  return numericValue(record.text("UMSATZ"));
}

std::vector<Line> BookedOrders::linesOf(double first) {
  std::vector<Line> lines;
  for (const std::int64_t at : chainPositions(store.open(RecordFileId::LineItems), first)) {
    const Record item = storedPosition(at);
    lines.push_back({item.integer("ARTIKEL"), item.number("ANZAHL"), item.number("PREIS"), item.number("RABATT")});
  }
  return lines;
}

} // namespace bilvano::testing
