/*
 * Walks the linked line items from the position reference in the print state and appends rows of
 * text until the row limit or the end of the chain is reached. For each item the article and stock
 * record go into the shared buffers first, then the row is filled from them, then the totals grow,
 * so this order has to stay. The reference, the position number and the running sums live in
 * FormPrintState, which lets the next page go on where this one stopped. The totals texts come
 * last, because they depend on whether items remain.
 */
#include "forms/position_table.h"

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "forms/document_records.h"
#include "forms/text_fit.h"
#include "masterdata/article_prices.h"
#include "store/position_chain.h"

namespace bilvano {

// One line item with what its row and its totals need.
struct PositionTable::Line {
  std::optional<std::int64_t> record; // none: a link outside the file
  // -1 ends the chain: build goes on only while the reference is above it.
  double next = -1;
  double quantity = 1;
  double price = 0;
  double discount = 0;
  bool direct = false; // a direct article (or none): no stock record
  double rate = 0;     // VAT rate of the article's class, percent
};

namespace {

constexpr int kDefaultRows = 15;
const std::string kCrLf = "\r\n";

// The column token's value fitted to its width: trimmed, then cut or padded on the right
// (w > 0) or on the left (w < 0).
std::string fitColumn(const std::string& value, int width) {
  // Width 0 keeps the padding buildRow gave the value. Any other width drops it first: "5" padded
  // to 7 characters and fitted to -5 becomes four blanks and "5".
  if (width == 0) return value;
  const std::string_view trimmed = trim(value);
  const auto n = static_cast<std::size_t>(std::min(std::abs(width), kMaxColumnWidth));
  return width > 0 ? fitLeftAligned(trimmed, n) : fitRightAligned(trimmed, n);
}

// The width written after the first "." of a column token ("[ANZAHL.-5]": -5), 0 without.
int columnWidth(std::string_view afterDot) {
  // The text handed in still ends in "]". The number is clamped while it is a double, because
  // casting a double outside the range of int is undefined; 200 becomes 150.
  const double w = std::trunc(numericValue(afterDot));
  return static_cast<int>(std::clamp(w, double{-kMaxColumnWidth}, double{kMaxColumnWidth}));
}

// Which of the three VAT totals a line's class text goes to: "1" and "2" to their own,
// everything else to class 0.
std::size_t vatTotalOf(std::string_view classText) {
  // Just the first character decides, so "1" and "19" both go to class 1. The test for empty comes
  // first because front() needs a character.
  if (!classText.empty() && classText.front() == '1') return 1;
  if (!classText.empty() && classText.front() == '2') return 2;
  return 0;
}

} // namespace

PositionTable::PositionTable(RecordStore& store, FormRecordBuffers& buffers, const Settings& settings)
    : store_(store), buffers_(buffers), settings_(settings) {}

// Leaves the line's article and stock record in buffers_, where buildRow and addUp look for them,
// so it has to run before both.
PositionTable::Line PositionTable::readLine(double reference) {
  Line line;
  // A link outside the file or a free record reads as a free line item: quantity 1, no
  // price, no article, the end of the chain.
  Record item = freePosition();
  line.record = wholeRecordNumber(reference);
  if (line.record) {
    Record read(layout::lineItem);
    // A failed read clears the record number, and build then ends the chain after this line. A
    // record with ARTIKEL -1 keeps its number but takes the values of the free item.
    if (store_.open(RecordFileId::LineItems).readRecords(*line.record, 1, read.bytes()) != 1) line.record.reset();
    else if (read.integer("ARTIKEL") != -1) item = std::move(read);
  }
  line.next = item.number("NAECHSTE");
  line.quantity = item.number("ANZAHL");
  line.price = item.number("PREIS");
  line.discount = item.number("RABATT");

  const double article = item.integer("ARTIKEL");
  // Both buffers are reset first, so that a line without an article or stock record does not show
  // the data of the line before.
  buffers_.article = blankArticle();
  buffers_.stock = gapStock();
  if (article >= 0) {
    if (readExistingRecord(store_, RecordFileId::Articles, article, buffers_.article))
      readExistingRecord(store_, RecordFileId::Stock, article, buffers_.stock);
  } else {
    line.direct = true;
    // Direct articles are stored as -10 and below, record = -article - 10: -10 is record 0, -13 is
    // record 3. From -1 to -9 there is no record, and the blank article just gets the VAT class
    // set for direct articles.
    if (article <= -10) readExistingRecord(store_, RecordFileId::DirectArticles, -article - 10, buffers_.article);
    else buffers_.article.setText("UMSATZSTEUERSATZ", settings_.directVatClass);
  }
  // The rate depends on the article's VAT class, so it is looked up after the buffer has its final
  // content.
  line.rate = vatRate(settings_, buffers_.article);
  return line;
}

std::optional<std::string> PositionTable::build(const BlockRequest& request, FormPrintState& state, PrintJob& job) {
  // The set is kept while the position number is above 0, so a circle is noticed even when it runs
  // over several pages.
  if (state.positionNumber == 0) printed_.clear(); // a new form print
  // 0 asks for the default, and a negative count is taken by its size: -20 gives 20 rows.
  const int n = request.rows == 0 ? kDefaultRows : std::abs(request.rows);
  std::string_view rowTemplate = request.rowTemplate;
  if (!rowTemplate.empty()) rowTemplate.remove_suffix(1); // the closing "}"

  std::string table;
  int rows = 0;
  // The limit is tested before a new item and not between its descriptions, so an item and its
  // descriptions stay in one table even if they take it past n.
  while (rows < n && state.positionReference > -1) {
    job.poll();
    const Line line = readLine(state.positionReference);
    // insert returns false for a number already in the set. The test stands before the counters,
    // so a repeated item is neither numbered nor added up.
    if (line.record && !printed_.insert(*line.record).second) {
      state.positionReference = -1; // back at a line item printed before: the chain ends
      break;
    }
    // An item without a record is still printed once as a free item, then the chain ends. finish
    // reads this reference to tell whether items remain.
    state.positionReference = line.record ? line.next : -1;
    state.positionNumber += 1;
    rows += 1;

    std::optional<std::size_t> descriptionColumn;
    if (rows > 1) table += kCrLf;
    table += buildRow(rowTemplate, line, state, descriptionColumn);
    // Set when the template has a [BEZEICHNUNG] column. The further descriptions then start under
    // it: a column at offset 16 puts 16 blanks in front of each.
    if (descriptionColumn) {
      for (const char* field : {"BEZEICHNUNG2", "BEZEICHNUNG3", "BEZEICHNUNG4"}) {
        const std::string text = buffers_.article.untrimmedText(field);
        if (trim(text).empty()) continue;
        table += kCrLf + std::string(*descriptionColumn, ' ') + text;
        rows += 1;
      }
    }
    addUp(line, state);
  }
  finish(state);
  // Fills up with empty lines so that the text below the table keeps its place. With n = 15 and 4
  // rows, the 3 breaks between them and 11 more make the 14 of a full table.
  for (; rows < n; ++rows) table += kCrLf;
  state.subtotalShown = state.subtotal;
  return table;
}

// Replaces the tokens from left to right in a copy of the template. Names are compared in capitals
// and without their width: "[anzahl.-5]" is looked up as "[ANZAHL]" with width -5.
std::string PositionTable::buildRow(std::string_view rowTemplate, const Line& line, FormPrintState& state,
                                    std::optional<std::size_t>& descriptionColumn) {
  const int decimals = settings_.decimals;
  const bool grossPrices = pricesIncludeVat(settings_);
  const bool exempt = buffers_.customer.integer("FLAGS") & 1;
  // Dividing by this takes the VAT out of a gross amount: at 19 percent, 119 / 1.19 = 100.
  const double divisor = 1 + line.rate / 100;
  // Quantity 2 at price 50 with 10 percent discount gives a total of 90 and a discount of 10.
  const double lineTotal = line.quantity * line.price - line.discount * (line.quantity * line.price) / 100;
  const double lineDiscount = line.discount * line.quantity * line.price / 100;
  const bool textLine = line.direct && line.price == 0;

  std::string row(rowTemplate);
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = row.find('[', from);
    if (open == std::string::npos) break;
    const std::size_t close = row.find(']', open + 1);
    // A "[" without a closing "]" ends the replacing, and the rest of the row stays as written.
    if (close == std::string::npos) break;
    const std::string token = capitals(std::string_view(row).substr(open, close - open + 1));
    const std::size_t dot = token.find('.');
    const std::string name = dot == std::string::npos ? token : token.substr(0, dot) + "]";
    const int width = dot == std::string::npos ? 0 : columnWidth(std::string_view(token).substr(dot + 1));

    std::string value;
    if (name == "[POS]") {
      value = padRight(formatPlain(state.positionNumber), 3);
    } else if (name == "[ARTIKELNUMMER]") {
      value = padRight(buffers_.article.untrimmedText("NUMMER"), 12);
    } else if (name == "[BESTELLNUMMER]") {
      value = padRight(line.direct ? std::string() : buffers_.stock.untrimmedText("BESTELLNUMMER"), 12);
    } else if (name == "[ANZAHL]") {
      value = padRight(formatPlain(line.quantity), 7);
    } else if (name == "[EINHEIT]") {
      value = padRight(buffers_.article.untrimmedText("EINHEIT"), 7);
    } else if (name == "[RABATT]") {
      value = formatNumber(line.discount, 3, 0);
    } else if (name == "[BEZEICHNUNG]") {
      value = padRight(buffers_.article.untrimmedText("BEZEICHNUNG1"), 30);
      // The tokens to the left are already replaced, so this is the column in the finished row.
      // With several such tokens the first one counts.
      if (!descriptionColumn) descriptionColumn = open;
    } else if (name == "[WAEHRUNG]") {
      value = std::string(trim(settings_.forms[slot::Currency]));
    } else if (name == "[EPREIS]") {
      // An exempt customer gets gross prices with the VAT taken out; otherwise the stored price is
      // printed.
      value = formatNumber(grossPrices && exempt ? line.price / divisor : line.price, 12, decimals);
    } else if (name == "[EPREISNETTO]") {
      value = formatNumber(grossPrices ? line.price / divisor : line.price, 12, decimals);
    } else if (name == "[GESAMTPREIS]") {
      value = formatNumber(grossPrices && exempt ? lineTotal / divisor : lineTotal, 14, decimals);
      // The discount total grows here and not in addUp, at the moment a total column is filled.
      state.discountTotal += grossPrices && exempt ? lineDiscount / divisor : lineDiscount;
    } else if (name == "[GESAMTPREISNETTO]") {
      value = formatNumber(grossPrices ? lineTotal / divisor : lineTotal, 14, decimals);
      state.discountTotal += grossPrices ? lineDiscount / divisor : lineDiscount;
    } else {
      // An unknown name is printed as text in capitals without its brackets: "[x.5]" gives "X" and
      // four blanks.
      value = name.substr(1, name.size() - 2);
    }
    value = fitColumn(value, width);
    // Blanked after fitting, so the columns to the right keep their places.
    if (textLine && name != "[BEZEICHNUNG]") value.assign(value.size(), ' ');

    row.replace(open, close - open + 1, value);
    from = open + value.size(); // a value is not scanned again: "Kabel [3m]" stays as it is
  }
  return row;
}

// Uses the VAT class of the article still in the buffer, so it has to run before the next
// readLine.
void PositionTable::addUp(const Line& line, FormPrintState& state) {
  const bool grossPrices = pricesIncludeVat(settings_);
  const bool exempt = buffers_.customer.integer("FLAGS") & 1;
  double lineTotal = line.quantity * line.price - line.discount * (line.quantity * line.price) / 100;
  if (grossPrices && exempt) lineTotal /= 1 + line.rate / 100;
  const std::size_t total = vatTotalOf(buffers_.article.text("UMSATZSTEUERSATZ"));
  if (!exempt) {
    const double rate = numericValue(settings_.vatRates[total]);
    // At 19 percent a gross total of 119 splits into 19 VAT and 100 net; a net total of 100 adds
    // 19 VAT and 100 net.
    state.vatTotals[total] += grossPrices ? lineTotal - lineTotal / (1 + rate / 100) : rate * lineTotal / 100;
    state.netTotals[total] += grossPrices ? lineTotal / (1 + rate / 100) : lineTotal;
  } else {
    state.netTotals[total] += lineTotal;
  }
  // Holds gross amounts when prices include VAT and the customer is not exempt, otherwise net
  // amounts. finish relies on this.
  state.subtotal += lineTotal;
}

void PositionTable::finish(FormPrintState& state) {
  if (state.positionReference > -1) {
    state.netSum = "-----------.--";
    state.vatSum = "-----------.--";
    state.grossSum = "s. Fortsetzung";
    return;
  }
  const int decimals = settings_.decimals;
  const std::string gross = formatNumber(state.subtotal, 14, decimals);
  // The third sum is worked out from the formatted texts, not from the exact values, so that the
  // printed amounts add up. With 2 decimals, 100.004 and 19.004 print as 100.00, 19.00 and 119.00,
  // while the exact sum would round to 119.01.
  const std::string vat =
      formatNumber(state.vatTotals[0] + state.vatTotals[1] + state.vatTotals[2], 14, decimals);
  state.vatSum = vat;
  if (pricesIncludeVat(settings_)) {
    state.netSum = formatNumber(numericValue(gross) - numericValue(vat), 14, decimals);
    state.grossSum = gross;
  } else {
    state.netSum = gross;
    state.grossSum = formatNumber(numericValue(gross) + numericValue(vat), 14, decimals);
  }
}

} // namespace bilvano
