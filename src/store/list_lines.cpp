/*
 * Turns records into the bar-separated lines of the list windows and builds the headers above
 * them. Column tables hold the widths for the fixed and compressed modes, and one shared path fits
 * each value to its column and joins the results. The header texts are spelled out separately, so
 * a width changed in a table must be changed in the header too, or the bars no longer line up.
 * Order lines add their first columns by hand and take the rest from tables. No state is kept
 * between calls.
 */
#include "store/list_lines.h"

#include "base/cp1252.h"
#include "base/number_format.h"

namespace bilvano {
namespace {

// One column: a text field or a number, with its widths in the fixed and compressed modes
// (0 = the rest of the line, never padded).
struct Column {
  // The same name can stand in two tables, as NUMMER does for articles and stock, so a table fits
  // only records of its own kind.
  const char* field;
  // Widths count bytes, which are characters in Windows-1252, and leave out the bar.
  int fixed;
  int compressed;
  bool number = false; // doubles, right-aligned with 2 decimals
  // The last column of an article or stock part: unpadded where it ends the line, padded
  // to its header's width where the other part follows, so that part stands under its
  // header too.
  bool endOfPart = false;
};

// Each width equals its header segment: " Firma" with 54 blanks makes 6 + 54 = 60.
constexpr Column kCustomerColumns[] = {
    {"NUMMER", 12, 12}, {"FIRMA", 60, 20}, {"NAME", 60, 20}, {"VORNAME", 25, 12},
    {"STRASSE", 60, 20}, {"PLZ", 9, 7},    {"ORT", 0, 0},
};

// The prices are taken as text here, so they are cut or padded on the right like names and not
// formatted as amounts.
constexpr Column kArticleColumns[] = {
    {"NUMMER", 13, 13},       {"WARENGRUPPE", 12, 11},  {"BEZEICHNUNG1", 30, 20}, {"BEZEICHNUNG2", 30, 20},
    {"BEZEICHNUNG3", 30, 20}, {"BEZEICHNUNG4", 30, 20}, {"EINHEIT", 7, 7},        {"EK", 10, 6},
    {"VK", 10, 6},            {"VK2", 10, 6},           {"VK3", 10, 6, false, true},
};

constexpr Column kStockColumns[] = {
    {"NUMMER", 12, 12}, {"BESTAND", 20, 14, true}, {"MINDESTBESTAND", 20, 14, true},
    {"ORT1", 50, 15},   {"ORT2", 50, 15, false, true},
};

// No width is 0, because the customer's columns follow: the last value stays padded although
// joined() is told that the part ends the line.
constexpr Column kOrderColumns[] = {
    {"BESTELLDATUM", 15, 10}, {"DATUM", 15, 10}, {"BESTELLART", 28, 11}, {"VERSANDART", 28, 11},
};

// The customer's columns of an order line: those of the customer list without its number.
constexpr Column kOrderCustomerColumns[] = {
    {"FIRMA", 60, 20}, {"NAME", 60, 20}, {"VORNAME", 25, 12}, {"STRASSE", 60, 20}, {"PLZ", 9, 7}, {"ORT", 0, 0},
};

// ORT is padded here, unlike in the customer list, because PROVISION follows it and takes the rest
// of the line.
constexpr Column kEmployeeColumns[] = {
    {"NUMMER", 14, 14}, {"NAME1", 60, 20}, {"NAME2", 25, 12}, {"STRASSE", 60, 20},
    {"PLZ", 9, 7},      {"ORT", 40, 10},   {"PROVISION", 0, 0},
};

// Fits a value that no column table describes, such as the status name, which does not come from a
// record.
std::string padded(std::string text, int width, ListMode mode) {
  if (mode == ListMode::TrueLength) return std::string(trim(text));
  // The resize cuts as well as pads: at width 12 a 15-byte text loses its last 3 bytes and an
  // 8-byte text gains 4 blanks.
  if (width > 0) text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string cell(const Record& record, const Column& column, ListMode mode, bool endsLine) {
  // The end of the line wins over the mode: VK3 gets width 0 in a stock line, which it ends, but
  // 10 or 6 in an article line. TrueLength falls through to the fixed width, which is then not
  // used below.
  const int width = column.endOfPart && endsLine ? 0 : mode == ListMode::Compressed ? column.compressed : column.fixed;
  if (column.number) {
    const double value = record.number(column.field);
    return mode == ListMode::TrueLength ? formatTrimmed(value, 20, 2) : formatNumber(value, width, 2);
  }
  std::string text = record.text(column.field);
  if (mode == ListMode::TrueLength) return std::string(trim(text));
  // This must come before the resize, which at width 0 would empty the text.
  if (width == 0) return text;
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// The array length comes from the table's type, so a column added to a table is picked up without
// changing the callers. endsLine only affects a column marked endOfPart.
template <std::size_t N>
std::string joined(const Record& record, const Column (&columns)[N], ListMode mode, bool endsLine = true) {
  std::string line;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) line += '|';
    line += cell(record, columns[i], mode, endsLine);
  }
  return line;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The blanks fill each title to its column: "1.Bezeichnung" has 13 characters, so 17 blanks make
// 30 and 7 make 20.
std::string articleHeader(ListMode mode) {
  switch (mode) {
  case ListMode::Fixed:
    return "Artikelnummer|Warengruppe |1.Bezeichnung" + blanks(17) + "|2.Bezeichnung" + blanks(17) +
           "|3.Bezeichnung" + blanks(17) + "|4.Bezeichnung" + blanks(17) +
           "|Einheit|EK        |1.VK      |2.VK      |3.VK      ";
  case ListMode::Compressed:
    return "Artikelnummer|Warengruppe|1.Bezeichnung" + blanks(7) + "|2.Bezeichnung" + blanks(7) +
           "|3.Bezeichnung" + blanks(7) + "|4.Bezeichnung" + blanks(7) + "|Einheit|EK    |1.VK  |2.VK  |3.VK  ";
  case ListMode::TrueLength:
    return "Artikelnummer|Warengruppe|1.Bezeichnung|2.Bezeichnung|3.Bezeichnung|4.Bezeichnung|Einheit|EK|1.VK|2.VK|3.VK";
  }
  // Reached only by a value outside the enumeration, which gets an empty header.
  return {};
}

std::string stockHeader(ListMode mode) {
  switch (mode) {
  case ListMode::Fixed:
    return "Lagernummer |Bestand" + blanks(13) + "|Mindestbestand      |1.Lagerort" + blanks(40) + "|2.Lagerort" +
           blanks(40);
  case ListMode::Compressed:
    return "Lagernummer |Bestand" + blanks(7) + "|Mindestbestand|1.Lagerort" + blanks(5) + "|2.Lagerort" + blanks(5);
  case ListMode::TrueLength:
    return "Lagernummer|Bestand|Mindestbestand|1.Lagerort|2.Lagerort";
  }
  return {};
}

// The first four widths (12, 20, then 15 or 9 twice) have no table; they must match the numbers
// written in orderLine().
std::string orderHeader(ListMode mode) {
  switch (mode) {
  case ListMode::Fixed:
    return "Auftragsnr. |Status              |Beglichen      |Offen          |Bestelldatum   |Auftragsdatum  |Bestellart" +
           blanks(18) + "|Versandart" + blanks(18);
  case ListMode::Compressed:
    return "Auftragsnr. |Status              |Beglichen|Offen    |Bestellda.|Auftragda.|Bestellart |Versandart ";
  case ListMode::TrueLength:
    return "Auftragsnr.|Status|Beglichen|Offen|Bestelldatum|Auftragsdatum|Bestellart|Versandart";
  }
  return {};
}

std::string employeeHeader(ListMode mode) {
  switch (mode) {
  case ListMode::Fixed:
    // The conversion makes "ß" a single byte, so " Straße" is 7 bytes and with 53 blanks fills the
    // 60 of its column.
    return cp1252("Personalnummer| Name" + std::string(55, ' ') + "| Vorname" + std::string(17, ' ') + "| Straße" +
                  std::string(53, ' ') + "| Plz     | Ort" + std::string(36, ' ') + "|Provision");
  case ListMode::Compressed:
    return cp1252("Personalnummer| Name" + std::string(15, ' ') + "| Vorname" + std::string(4, ' ') + "| Straße" +
                  std::string(13, ' ') + "| Plz   | Ort      |Provision");
  case ListMode::TrueLength:
    return cp1252("Personalnummer|Name|Vorname|Straße|Plz|Ort|Provision");
  }
  return {};
}

std::string customerHeader(ListMode mode) {
  switch (mode) {
  case ListMode::Fixed:
    return cp1252("Kundennummer| Firma" + std::string(54, ' ') + "| Name" + std::string(55, ' ') + "| Vorname" +
                  std::string(17, ' ') + "| Straße" + std::string(53, ' ') + "| Plz     | Ort");
  case ListMode::Compressed:
    return cp1252("Kundennummer| Firma" + std::string(14, ' ') + "| Name" + std::string(15, ' ') + "| Vorname" +
                  std::string(4, ' ') + "| Straße" + std::string(13, ' ') + "| Plz   | Ort");
  case ListMode::TrueLength:
    return cp1252("Kundennummer|Firma|Name|Vorname|Straße|Plz|Ort");
  }
  return {};
}

} // namespace

std::string listHeader(ListKind kind, ListMode mode) {
  switch (kind) {
  case ListKind::Customers: return customerHeader(mode);
  case ListKind::Articles: return articleHeader(mode) + "|" + stockHeader(mode);
  case ListKind::Stock: return stockHeader(mode) + "|" + articleHeader(mode);
  // The customer's part without the customer number, as the order lines show it.
  case ListKind::Orders: {
    // The cut starts at the first bar and keeps it, so "Kundennummer| Firma" gives "| Firma" and
    // no separator has to be added between the two parts.
    const std::string customer = customerHeader(mode);
    return orderHeader(mode) + customer.substr(customer.find('|'));
  }
  case ListKind::Employees: return employeeHeader(mode);
  }
  return {};
}

std::string customerLine(const Record& customer, ListMode mode) { return joined(customer, kCustomerColumns, mode); }

// Passing false pads the article's last price to its header's width, so that the stock part starts
// under its own titles. The stock part ends the line and keeps the default.
std::string articleLine(const Record& article, const Record& stock, ListMode mode) {
  return joined(article, kArticleColumns, mode, false) + "|" + joined(stock, kStockColumns, mode);
}

std::string stockLine(const Record& article, const Record& stock, ListMode mode) {
  return joined(stock, kStockColumns, mode, false) + "|" + joined(article, kArticleColumns, mode);
}

std::string orderLine(const Record& order, const Record& customer, const std::string& statusName, ListMode mode) {
  // Both amounts use the widths of orderHeader(): 9 in compressed mode, 15 in fixed mode.
  const auto amount = [&](const char* field) {
    const double value = order.number(field);
    return mode == ListMode::TrueLength ? formatTrimmed(value, 15, 2)
                                        : formatNumber(value, mode == ListMode::Compressed ? 9 : 15, 2);
  };
  return padded(order.text("NUMMER"), 12, mode) + "|" + padded(statusName, 20, mode) + "|" + amount("BEGLICHEN") +
         "|" + amount("OFFEN") + "|" + joined(order, kOrderColumns, mode) + "|" +
         joined(customer, kOrderCustomerColumns, mode);
}

std::string employeeLine(const Record& employee, ListMode mode) { return joined(employee, kEmployeeColumns, mode); }

std::string listRule() { return std::string(111, '-'); }

} // namespace bilvano
