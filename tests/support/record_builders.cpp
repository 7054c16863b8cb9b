/*
 * Builds customer, article and order records by blanking them and then setting the fields that
 * need a definite value. appendOrder works from the line items to the order to its extension,
 * because the order needs the number of its first item and the extension that of its order. Record
 * numbers count from 0, and -1 ends a chain.
 */
#include "support/record_builders.h"

#include "store/position_chain.h"

namespace bilvano::testing {

std::int64_t append(RecordStore& store, RecordFileId id, const Record& record) {
  RecordFile& file = store.open(id);
  // The count before the write is the number of the new record.
  const std::int64_t number = file.count();
  file.write(number, record.bytes());
  return number;
}

Record customerNamed(const std::string& name) {
  Record customer(layout::customer);
  customer.fillWithBlanks();
  customer.setText("NAME", name);
  customer.setText("UMSATZ", "0");
  customer.setInteger("FLAGS", 0);
  customer.setInteger("SPEZIAL_NR", -1);
  // This field is text, unlike SPEZIAL_NR above, so its -1 is written as a string.
  customer.setText("KUNDEN2_NR", "-1");
  return customer;
}

Record articleRecord(const std::string& number, const std::string& description, const std::string& vatClass,
                     const std::string& price) {
  Record article(layout::article);
  article.fillWithBlanks();
  article.setText("NUMMER", number);
  article.setText("BEZEICHNUNG1", description);
  article.setText("UMSATZSTEUERSATZ", vatClass);
  article.setText("VK", price);
  article.setInteger("ARTIKELFLAGS", 0);
  article.setNumber("STUECKLISTE", -1);
  return article;
}

std::int64_t appendOrder(RecordStore& store, std::int32_t customer, const std::string& number,
                         const std::vector<Line>& lines, std::int32_t employee) {
  RecordFile& positions = store.open(RecordFileId::LineItems);
  // Stays -1 when `lines` is empty, which gives an order without a chain.
  double first = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Record item = freePosition();
    // The cast drops any fraction; negative codes such as -10 pass through unchanged.
    item.setInteger("ARTIKEL", static_cast<std::int32_t>(lines[i].article));
    item.setNumber("ANZAHL", lines[i].quantity);
    item.setNumber("PREIS", lines[i].price);
    item.setNumber("RABATT", lines[i].discount);
    const double at = static_cast<double>(positions.count());
    // The count is read before this item is written. With 5 items stored, three lines become
    // records 5, 6 and 7 with links 6, 7 and -1, which holds only while nothing else appends to
    // the file.
    item.setNumber("NAECHSTE", i + 1 < lines.size() ? at + 1 : -1);
    if (i == 0) first = at;
    positions.write(positions.count(), item.bytes());
  }
  Record order(layout::order);
  order.fillWithBlanks();
  order.setInteger("KUNDE", customer);
  order.setText("NUMMER", number);
  order.setText("DATUM", "01.03.2024");
  order.setText("BESTELLDATUM", "28.02.2024");
  order.setNumber("OFFEN", 0);
  order.setNumber("BEGLICHEN", 0);
  order.setNumber("POSITION", first);
  order.setInteger("STATUS", 0);
  Record extension = freshOrderExtension();
  extension.setInteger("MITARBEITER", employee);
  const std::int64_t n = append(store, RecordFileId::OrderMain, order);
  // Written at the order's number, not appended, since the two records belong together by number.
  store.open(RecordFileId::OrderExtension).write(n, extension.bytes());
  return n;
}

} // namespace bilvano::testing
