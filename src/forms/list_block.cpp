/*
 * Turns the entries of the print list into the text of a list form, one block per call of build().
 * The list file is read at the first call; then, entry by entry, load() fills the shared record
 * buffers and row() replaces the template's cells through the resolver, which reads those same
 * buffers, so load() must come before row(). The place in the list is kept in the print state as
 * listEntriesDone, so a further call goes on where the last one stopped. positionReference reports
 * the outcome: 0 while entries remain, -1 once the list has ended.
 */
#include "forms/list_block.h"

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "forms/document_records.h"
#include "forms/text_fit.h"
#include "masterdata/customer_records.h"
#include "masterdata/employee_records.h"
#include "orders/order_amounts.h"

namespace bilvano {
namespace {

const std::string kCrLf = "\r\n";

// A record of the list that is deleted or missing: blank, its key saying so, so the row
// shows "**gelöscht**" and empty columns.
void markGone(Record& record, const char* keyField) {
  // A layout without this key field leaves the record as it is.
  if (findField(record.layout(), keyField)) record.setText(keyField, deletedMarker());
}

} // namespace

// The first number is the kind, the rest are records: 2, 17, 5 gives kind 2 with records 17 and 5.
// A file that exists but holds no number gives kind -1 and no records, which is not the same as
// nullopt.
std::optional<PrintList> readPrintList(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  ListFileContent content = readListFile(path);
  PrintList list;
  if (!content.records.empty()) {
    list.kind = static_cast<int>(content.records.front());
    list.records.assign(content.records.begin() + 1, content.records.end());
  }
  return list;
}

ListBlock::ListBlock(RecordStore& store, const Settings& settings, FormRecordBuffers& buffers,
                     VariableResolver& variables, std::filesystem::path printList)
    : store_(store), settings_(settings), buffers_(buffers), variables_(variables), path_(std::move(printList)) {}

// The buffers are blanked before reading, so a failed read leaves nothing of the row before. A
// negative number means "no customer" and stays blank; a number from 0 up that cannot be read is
// marked as gone.
void ListBlock::loadCustomer(std::int64_t record, FormPrintState& state) {
  buffers_.customer = blankCustomer();
  buffers_.secondAddress = newSecondAddress(-1);
  buffers_.customerNumber = -1;
  if (!readExistingRecord(store_, RecordFileId::Customers, static_cast<double>(record), buffers_.customer)) {
    if (record >= 0) markGone(buffers_.customer, "NUMMER");
  } else {
    buffers_.customerNumber = static_cast<double>(record);
    readExistingRecord(store_, RecordFileId::SecondAddresses, static_cast<double>(secondAddressOf(buffers_.customer)),
                       buffers_.secondAddress);
  }
  // The supplementary record is read for the first two entries and whenever a variable of
  // this print asked for it; a customer without one then shows blank values, never those
  // of the row before.
  if (state.listEntriesDone < 2 || state.specialDataUsed) {
    buffers_.supplement = newSupplement(-1);
    // customerNumber is still -1 when the customer could not be read; a blank record's SPEZIAL_NR
    // is then not followed.
    if (buffers_.customerNumber >= 0)
      readExistingRecord(store_, RecordFileId::Supplements, buffers_.customer.integer("SPEZIAL_NR"),
                         buffers_.supplement);
  }
}

// Needs the order and its customer in the buffers. With 100 open and 40 paid, the sums of the list
// and of the block both grow by these amounts. If bit 0 of the customer's FLAGS is set, the 40
// also goes to exemptPaid and no VAT is added.
void ListBlock::addOrderSums(FormPrintState& state) {
  const double open = buffers_.order.number("OFFEN");
  const double paid = buffers_.order.number("BEGLICHEN");
  for (ListSums* sums : {&state.listSums, &state.listBlockSums}) {
    sums->open += open;
    sums->paid += paid;
  }
  const bool vatFree = (buffers_.customer.integer("FLAGS") & 1) != 0;
  if (vatFree) {
    state.listSums.exemptPaid += paid;
    state.listBlockSums.exemptPaid += paid;
    return;
  }
  OrderLines lines(store_, settings_);
  const double vat = vatAmount(lines.lines(buffers_.order.number("POSITION")), lines.rulesFor(false));
  state.listSums.vat += vat;
  state.listBlockSums.vat += vat;
}

void ListBlock::load(int kind, std::int64_t record, FormPrintState& state) {
  const auto n = static_cast<double>(record);
  switch (static_cast<PrintListKind>(kind)) {
  case PrintListKind::Customers: loadCustomer(record, state); return;
  case PrintListKind::ArticlesAndStock: {
    buffers_.article = blankArticle();
    buffers_.stock = gapStock();
    buffers_.articleNumber = -1;
    if (!readExistingRecord(store_, RecordFileId::Articles, n, buffers_.article)) {
      markGone(buffers_.article, "NUMMER");
      // Blanks the customer as well, or the row would show the supplier of an earlier article.
      loadCustomer(-1, state);
      return;
    }
    buffers_.articleNumber = n;
    readExistingRecord(store_, RecordFileId::Stock, n, buffers_.stock);
    loadCustomer(buffers_.stock.integer("LIEFERANT"), state);
    if (buffers_.customer.isDeleted()) buffers_.customer = blankCustomer(); // no supplier is not a deleted row
    return;
  }
  case PrintListKind::Orders: {
    buffers_.order = blankOrder();
    buffers_.orderExtension = freshOrderExtension();
    buffers_.employee = blankEmployee();
    if (!readExistingRecord(store_, RecordFileId::OrderMain, n, buffers_.order)) {
      markGone(buffers_.order, "NUMMER");
      loadCustomer(-1, state);
      return; // a deleted order adds nothing to the sums
    }
    readExistingRecord(store_, RecordFileId::OrderExtension, n, buffers_.orderExtension);
    // Read into a local record first: a free slot can be read too, and its contents must not reach
    // the buffer.
    Record employee = blankEmployee();
    if (readExistingRecord(store_, RecordFileId::Employees, buffers_.orderExtension.integer("MITARBEITER"), employee) &&
        !isFreeSlot(employee))
      buffers_.employee = std::move(employee);
    // Must come before addOrderSums(), which tests this customer's FLAGS.
    loadCustomer(buffers_.order.integer("KUNDE"), state);
    if (buffers_.customer.isDeleted()) buffers_.customer = blankCustomer();
    addOrderSums(state);
    return;
  }
  case PrintListKind::Employees: {
    buffers_.employee = blankEmployee();
    Record employee = blankEmployee();
    if (readExistingRecord(store_, RecordFileId::Employees, n, employee) && !isFreeSlot(employee))
      buffers_.employee = std::move(employee);
    else
      markGone(buffers_.employee, "NUMMER");
    return;
  }
  }
  // Any other kind loads nothing.
}

// Replaces the cells from left to right. A "[" without a closing "]" ends the search, and the rest
// stays as written.
std::string ListBlock::row(std::string_view rowTemplate, FormPrintState& state, PrintJob& job) {
  std::string text(rowTemplate.substr(0, rowTemplate.empty() ? 0 : rowTemplate.size() - 1)); // without "}"
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find('[', from);
    if (open == std::string::npos) break;
    const std::size_t close = text.find(']', open + 1);
    if (close == std::string::npos) break;
    job.poll();
    // Cleared for each cell, so that a cell which keeps its blanks does not pass this on to the
    // next.
    state.keepBlanks = false;
    const std::string cell = text.substr(open, close - open + 1);
    std::string value;
    // [POS4] is the entry's number in 4 columns: 7 becomes "7" and three blanks, 12345 is cut to
    // "1234". build() has already counted the entry, so numbering starts at 1. The cell holds at
    // least "[POS" and "]", so size() - 5 cannot wrap around.
    if (capitals(cell.substr(0, std::min<std::size_t>(4, cell.size()))) == "[POS") {
      const double w = std::trunc(numericValue(std::string_view(cell).substr(4, cell.size() - 5)));
      // Clamped while still a double, as a huge width would not fit the cast to int.
      const int width = static_cast<int>(std::clamp(w, double{-kMaxColumnWidth}, double{kMaxColumnWidth}));
      if (width > 0) {
        value = formatPlain(state.listEntriesDone) + std::string(static_cast<std::size_t>(width), ' ');
        value.resize(static_cast<std::size_t>(width));
      }
      state.keepBlanks = true;
    } else {
      value = variables_.resolve(cell, state, job);
    }
    if (!state.keepBlanks) value.resize(trimRight(value).size());
    text.replace(open, cell.size(), value);
    // What a value brought in is never scanned again: a name containing "[" stays text.
    from = open + value.size();
  }
  return text;
}

std::optional<std::string> ListBlock::build(const BlockRequest& request, FormPrintState& state, PrintJob& job) {
  // The block sums start again with each call, while listSums run on over the blocks.
  state.listBlockSums = ListSums{};
  // The outer optional says whether reading was tried, the inner one whether the file exists; a
  // missing file is thus not looked for again.
  if (!list_) list_ = readPrintList(path_);
  if (!*list_) {
    state.positionReference = -1;
    return std::string();
  }
  const PrintList& list = **list_;
  const auto total = static_cast<double>(list.records.size());
  // A negative row count gives no rows and ends the list: another pass would list nothing
  // either.
  if (request.rows < 0) {
    state.positionReference = -1;
    return std::string();
  }
  std::string text;
  int rows = 0;
  const bool exporting = exportProgress_ && request.mode != FillMode::Render;
  bool lastRow = false;
  // The length is tested before a row is made, so the last row may carry the text past the limit.
  while ((request.rows == 0 || rows < request.rows) && state.listEntriesDone < total && text.size() < kListTextLimit &&
         !job.cancelled && !lastRow) {
    const std::int64_t record = list.records[static_cast<std::size_t>(state.listEntriesDone)];
    if (exporting) {
      exportProgress_->show(state.listEntriesDone, total);
      // "Abbruch": this row is still made, then the list ends.
      if (exportProgress_->cancelRequested()) lastRow = true;
    }
    load(list.kind, record, state);
    ++rows;
    // Counted after load(), which tests for the first two entries, and before row(), which prints
    // the number.
    state.listEntriesDone += 1;
    if (rows > 1) text += kCrLf;
    text += row(request.rowTemplate, state, job);
  }
  // Fills a short block up to its fixed height: with 5 rows asked for and 12 entries, the third
  // pass has 2 rows and 3 added line breaks, again 5 lines.
  for (; rows < request.rows; ++rows) text += kCrLf;
  state.positionReference = state.listEntriesDone < total && !lastRow ? 0 : -1;
  // Set only now, because the loop and the cells of the last row work with the job while it is
  // still running.
  if (lastRow) job.cancelled = true;
  return text;
}

} // namespace bilvano
