/*
 * Checks the text lines that lists show for customers, stock, articles, orders and employees.
 * Records are filled field by field and turned into a line, whose bars are compared with those of
 * the matching header. Fixed and Compressed pad their columns, so the bars must agree; TrueLength
 * drops the padding, so there the text itself is compared. Text with umlauts stays in CP1252 until
 * a comparison converts it to UTF-8.
 */
#include "store/list_lines.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"

namespace bilvano {
namespace {

Record sampleCustomer() {
  Record customer(layout::customer);
  customer.fillWithBlanks();
  customer.setText("NUMMER", "1001");
  // Longer than any line shows: even TrueLength ends before Haftung, and Compressed cuts the name
  // to 20 characters.
  customer.setText("FIRMA", cp1252("Bäckerei Sonnenschein und Söhne Gesellschaft mit beschränkter Haftung"));
  customer.setText("NAME", cp1252("Müller"));
  customer.setText("VORNAME", "Anna");
  customer.setText("STRASSE", cp1252("Hauptstraße 5"));
  customer.setText("PLZ", "53111");
  customer.setText("ORT", "Bonn");
  return customer;
}

// Byte offsets serve as column numbers because CP1252 has one byte per character; in UTF-8 the ä
// of Bäckerei would push later bars one place to the right.
std::vector<std::size_t> barsOf(const std::string& line) {
  std::vector<std::size_t> bars;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '|') bars.push_back(i);
  return bars;
}

TEST(ListLines, CustomerColumnsLineUpUnderTheirHeaders) {
  const Record customer = sampleCustomer();
  for (ListMode mode : {ListMode::Fixed, ListMode::Compressed}) {
    const std::string header = listHeader(ListKind::Customers, mode);
    const std::string line = customerLine(customer, mode);
    EXPECT_EQ(barsOf(header), barsOf(line)) << static_cast<int>(mode);
    EXPECT_EQ(line.substr(line.rfind('|') + 1), "Bonn"); // the last column is never padded
  }
  EXPECT_EQ(utf8FromCp1252(customerLine(customer, ListMode::Compressed)),
            "1001        |Bäckerei Sonnenschei|Müller              |Anna        |Hauptstraße 5       |53111  |Bonn");
  EXPECT_EQ(utf8FromCp1252(customerLine(customer, ListMode::TrueLength)),
            "1001|Bäckerei Sonnenschein und Söhne Gesellschaft mit beschränkter|Müller|Anna|Hauptstraße 5|53111|Bonn");
  EXPECT_EQ(utf8FromCp1252(listHeader(ListKind::Customers, ListMode::TrueLength)),
            "Kundennummer|Firma|Name|Vorname|Straße|Plz|Ort");
}

TEST(ListLines, StockNumbersAreRightAlignedWithTwoDecimals) {
  Record article(layout::article), stock(layout::stock);
  article.fillWithBlanks();
  stock.fillWithBlanks();
  article.setText("NUMMER", "A-7");
  article.setText("VK3", "12.50");
  stock.setText("NUMMER", "L-7");
  // The third decimal is rounded away, so the line shows 12.35.
  stock.setNumber("BESTAND", 12.345);
  stock.setNumber("MINDESTBESTAND", -3);
  stock.setText("ORT2", "Regal 4");

  const std::string line = stockLine(article, stock, ListMode::Compressed);
  // 43 characters are the first three columns with their bars: 12 + 1, 14 + 1 and 14 + 1.
  EXPECT_EQ(line.substr(0, 43), "L-7         |         12.35|         -3.00|");
  // Up to the unpadded last column of a part, the columns stand under their headers.
  const auto headerBars = barsOf(listHeader(ListKind::Stock, ListMode::Fixed));
  const auto lineBars = barsOf(stockLine(article, stock, ListMode::Fixed));
  EXPECT_EQ(std::vector<std::size_t>(headerBars.begin(), headerBars.begin() + 4),
            std::vector<std::size_t>(lineBars.begin(), lineBars.begin() + 4));
  // articleLine puts the article columns first and the stock columns behind them, while stockLine
  // starts with the stock number. Empty fields keep their bars, so a value stays in its column
  // even when its neighbours are blank.
  EXPECT_EQ(articleLine(article, stock, ListMode::TrueLength), "A-7||||||||||12.50|L-7|12.35|-3.00||Regal 4");
}

TEST(ListLines, OrderAndEmployeeColumnsLineUpUnderTheirHeaders) {
  Record order(layout::order);
  order.fillWithBlanks();
  order.setText("NUMMER", "4711");
  order.setNumber("BEGLICHEN", 100);
  order.setNumber("OFFEN", 19.5);
  order.setText("BESTELLDATUM", "01.02.1995");
  order.setText("DATUM", "10.02.1995");
  order.setText("BESTELLART", "telefonisch");
  order.setText("VERSANDART", "Post");
  Record employee(layout::employee);
  employee.fillWithBlanks();
  employee.setText("NUMMER", "7");
  employee.setText("NAME1", cp1252("Schäfer"));
  employee.setText("NAME2", "Eva");
  employee.setText("PLZ", "53111");
  employee.setText("ORT", "Bonn");
  employee.setText("PROVISION", "75.00");
  for (ListMode mode : {ListMode::Fixed, ListMode::Compressed}) {
    // An order line goes on with the columns of its customer, so a bar out of place in either part
    // fails the comparison.
    const std::string orders = orderLine(order, sampleCustomer(), "Rechnung gedruckt", mode);
    EXPECT_EQ(barsOf(listHeader(ListKind::Orders, mode)), barsOf(orders)) << static_cast<int>(mode);
    const std::string employees = employeeLine(employee, mode);
    EXPECT_EQ(barsOf(listHeader(ListKind::Employees, mode)), barsOf(employees)) << static_cast<int>(mode);
    EXPECT_EQ(employees.substr(employees.rfind('|') + 1), "75.00");
  }
  // The first four columns with their bars: 13 + 21 + 10 + 10 = 54. The amounts are right-aligned
  // in 9 places.
  EXPECT_EQ(orderLine(order, sampleCustomer(), "Rechnung gedruckt", ListMode::Compressed).substr(0, 54),
            "4711        |Rechnung gedruckt   |   100.00|    19.50|");
  EXPECT_EQ(utf8FromCp1252(orderLine(order, sampleCustomer(), "Rechnung gedruckt", ListMode::TrueLength)),
            "4711|Rechnung gedruckt|100.00|19.50|01.02.1995|10.02.1995|telefonisch|Post|Bäckerei Sonnenschein und "
            "Söhne Gesellschaft mit beschränkter|Müller|Anna|Hauptstraße 5|53111|Bonn");
  // The street was left blank and still takes its place between two bars.
  EXPECT_EQ(utf8FromCp1252(employeeLine(employee, ListMode::TrueLength)), "7|Schäfer|Eva||53111|Bonn|75.00");
  EXPECT_EQ(utf8FromCp1252(listHeader(ListKind::Employees, ListMode::TrueLength)),
            "Personalnummer|Name|Vorname|Straße|Plz|Ort|Provision");
  EXPECT_EQ(utf8FromCp1252(listHeader(ListKind::Employees, ListMode::Compressed)),
            "Personalnummer| Name               | Vorname    | Straße             | Plz   | Ort      |Provision");
}

} // namespace
} // namespace bilvano
